# The start-path file holds one quoted item: the defaults directory, ending in the path separator.
file(WRITE ${OUT} "\"${DIR}/\"\r\n")
