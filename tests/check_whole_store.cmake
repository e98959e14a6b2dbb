cmake_minimum_required(VERSION 3.25)
# Keeps the engine's and core's functions off the whole store: in the headers of those folders, a
# declaration taking `Store&` or `const Store&` needs a one-line reason in the comment block right
# above it, on a line of its own that starts with "// Takes the store:", or its name on the list
# below. Any other one fails with its file:line. The check ends by telling how many declarations
# still take the whole store.
# Run as: cmake -DROOT=<source dir> -P check_whole_store.cmake

set(engine core files import reduction plots sequence)

# The declarations that still take the whole store without a reason, as "folder/Header.h|name" (one
# entry covers the name's overloads in that header). Each one converted to the areas it uses, or
# given its reason, leaves this list; it is empty now and should stay so.
set(whole_store)

set(ident "[A-Za-z_][A-Za-z0-9_]*")

# The name a declaration declares: the member of a std::function type, the pointer of a function
# pointer, or else the first name followed by its parameter list.
function(declared_name stmt out)
    if(stmt MATCHES "std::function<.*>[ \t]*(${ident})[ \t]*(<sc>|=|{)")
    elseif(stmt MATCHES "\\([ \t]*\\*[ \t]*(${ident})[ \t]*\\)")
    elseif(stmt MATCHES "(${ident})[ \t]*\\(")
    else()
        set(CMAKE_MATCH_1 "?")
    endif()
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

function(count_of char text out)
    string(REGEX MATCHALL "${char}" found "${text}")
    list(LENGTH found n)
    set(${out} ${n} PARENT_SCOPE)
endfunction()

# A relative ROOT is taken from the folder the check runs in, as the globs below need it whole.
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(headers "")
foreach(folder ${engine})
    file(GLOB_RECURSE found RELATIVE ${ROOT}/src ${ROOT}/src/${folder}/*.h)
    list(APPEND headers ${found})
endforeach()
list(SORT headers)
# A check that read no header checked nothing: a wrong ROOT must not pass.
if(NOT headers)
    message(FATAL_ERROR "No header of the engine's folders found under ${ROOT}/src.")
endif()

set(bad "")
set(taking 0)
set(with_reason 0)
set(on_list 0)
set(seen "")
foreach(h ${headers})
    file(READ ${ROOT}/src/${h} content)
    # Characters that CMake lists would take apart stand in as placeholders.
    string(REPLACE "\\" "<bs>" content "${content}")
    string(REPLACE ";" "<sc>" content "${content}")
    string(REPLACE "[" "<lb>" content "${content}")
    string(REPLACE "]" "<rb>" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")

    set(n 0)
    set(body 0)  # brace depth inside a function body, which is skipped
    set(stmt "")
    set(stmt_line 0)
    set(comments "")  # the comment block right above the statement being read
    set(stmt_comments "")
    foreach(line IN LISTS lines)
        math(EXPR n "${n} + 1")
        if(body GREATER 0)
            count_of("{" "${line}" open)
            count_of("}" "${line}" close)
            math(EXPR body "${body} + ${open} - ${close}")
            continue()
        endif()
        string(REGEX REPLACE "//.*$" "" code "${line}")
        string(STRIP "${code}" code)
        if(code STREQUAL "")
            string(STRIP "${line}" bare)
            if(bare STREQUAL "")
                set(comments "")
            elseif(stmt STREQUAL "")
                string(APPEND comments "\n${bare}")
            endif()
            continue()
        endif()
        if(code MATCHES "^#")
            set(comments "")
            continue()
        endif()
        if(stmt STREQUAL "")
            set(stmt_line ${n})
            set(stmt_comments "${comments}")
        endif()
        string(APPEND stmt " ${code}")
        if(NOT code MATCHES "(<sc>|{|}|[^:]:)$")
            continue()
        endif()

        if(stmt MATCHES "Store[ \t]*&" AND NOT stmt MATCHES "Store[ \t]*&&")
            math(EXPR taking "${taking} + 1")
            declared_name("${stmt}" name)
            list(APPEND seen "${h}|${name}")
            if(stmt_comments MATCHES "\n// Takes the store: *[^ \n]")
                math(EXPR with_reason "${with_reason} + 1")
            elseif("${h}|${name}" IN_LIST whole_store)
                math(EXPR on_list "${on_list} + 1")
            else()
                list(APPEND bad "src/${h}:${stmt_line}: ${name} takes the whole Store")
            endif()
        endif()
        if(code MATCHES "{$" AND stmt MATCHES "\\(")
            count_of("{" "${stmt}" open)
            count_of("}" "${stmt}" close)
            math(EXPR body "${open} - ${close}")
        endif()
        set(stmt "")
        set(comments "")
    endforeach()
endforeach()

set(gone "")
foreach(entry ${whole_store})
    string(REGEX REPLACE "[|].*" "" h "${entry}")
    if(h IN_LIST headers AND NOT entry IN_LIST seen)
        list(APPEND gone "${entry}")
    endif()
endforeach()
list(LENGTH bad without)
message("${taking} declarations in the engine's headers take the whole Store: ${with_reason} with "
        "their reason, ${on_list} on the list of those still to convert, ${without} with neither.")
if(gone)
    list(JOIN gone "\n  " text)
    message("Listed but no longer taking the whole Store (take them off the list):\n  ${text}")
endif()
if(bad)
    list(JOIN bad "\n" text)
    message(FATAL_ERROR "Declarations taking the whole Store without a reason; give each the areas "
                        "it uses, or a line above it starting \"// Takes the store:\" with why:\n"
                        "${text}")
endif()
