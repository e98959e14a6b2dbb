# Runs the defaults generator into a directory of its own and compares both files it writes with
# the delivered ones: the delivered defaults must be exactly what the generator makes.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed: ${rc}")
endif()
foreach(name Zelkor-defaults.def Zelkor-standards.txt)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${EXPECTED}/${name}
                    RESULT_VARIABLE diff)
    if(NOT diff EQUAL 0)
        message(FATAL_ERROR "${EXPECTED}/${name} differs from the output of ${GENERATOR}")
    endif()
endforeach()
