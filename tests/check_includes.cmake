cmake_minimum_required(VERSION 3.25)
# Keeps the layers: which folder of src/ may include which, and the few includes that run upward,
# each with its reason. Any other include of a project folder fails, as does Qt outside qt/ and app/.
# Run as: cmake -DROOT=<source dir> -P check_includes.cmake

set(lower_platform "")
set(lower_runtime platform)
set(lower_forms platform runtime)
set(lower_core platform runtime forms)
set(lower_files platform runtime forms core)
set(lower_import platform runtime forms core files)
set(lower_reduction platform runtime forms core files import)
set(lower_plots platform runtime forms core files import)
# The windows show each other (through Program), so the window folders may include each other.
set(windows timeselect sequence drift filelist settings)
foreach(w ${windows})
    set(lower_${w} platform runtime forms core files import reduction plots ${windows})
endforeach()
set(lower_qt platform runtime forms core)
set(lower_app platform runtime forms core files import reduction plots ${windows} qt)

# Upward includes: "file (relative to src/) | included header | why".
set(upward
    "core/StartUp.cpp|files/*|start-up loads the default file and the standards table"
    "core/StartUp.cpp|import/RawDataReaders.h|start-up reads the delivered example data file"
    "core/StartUp.cpp|import/IsotopeRecognition.h|start-up maps the user ratios of that example"
    "core/StatTables.cpp|files/*|the statistical tables are item files"
    "reduction/*|timeselect/frm2_UP.h|the reduction steps are methods of the time-selection window"
    "plots/*|timeselect/frm2_UP.h|the time-selection plots are methods of that window"
    "sequence/*|timeselect/frm2_UP.h|the sequence steps are methods of the time-selection window"
)

function(glob_match pattern text out)
    string(REPLACE "." "\\." re "${pattern}")
    string(REPLACE "*" ".*" re "${re}")
    if(text MATCHES "^${re}$")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT}/src ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
set(bad "")
foreach(f ${files})
    string(REGEX MATCH "^[^/]+" folder "${f}")
    file(STRINGS ${ROOT}/src/${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
        if(line MATCHES "#[ \t]*include[ \t]*<Q" AND NOT folder MATCHES "^(qt|app)$")
            list(APPEND bad "${f}: Qt outside the Qt host: ${line}")
            continue()
        endif()
        if(NOT line MATCHES "#[ \t]*include[ \t]*\"([a-z]+)/([^\"]+)\"")
            continue()
        endif()
        set(target "${CMAKE_MATCH_1}")
        set(header "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
        if(target STREQUAL folder OR target IN_LIST lower_${folder})
            continue()
        endif()
        set(allowed FALSE)
        foreach(entry ${upward})
            string(REPLACE "|" ";" parts "${entry}")
            list(GET parts 0 from)
            list(GET parts 1 to)
            glob_match("${from}" "${f}" m1)
            glob_match("${to}" "${header}" m2)
            if(m1 AND m2)
                set(allowed TRUE)
            endif()
        endforeach()
        if(NOT allowed)
            list(APPEND bad "${f}: ${header}")
        endif()
    endforeach()
endforeach()
if(bad)
    list(JOIN bad "\n  " text)
    message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
