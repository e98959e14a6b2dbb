# The start-path file holds one quoted item: the defaults directory, without a final separator
# (the program joins names to it with one).
file(WRITE ${OUT} "\"${DIR}\"\r\n")
