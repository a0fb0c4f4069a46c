# Every public header compiles alone as C99 with the public include folders only, so a
# C program needs nothing from a module's internal/ to include it.
function(kelvo_public_header_tests)
    if(NOT KELVO_TESTS)
        return()
    endif()
    file(GLOB _dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/*/include)
    set(_flags)
    foreach(_d ${_dirs})
        list(APPEND _flags -I${_d})
    endforeach()
    file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/*/include/*.h)
    foreach(_h ${_headers})
        get_filename_component(_name ${_h} NAME_WE)
        add_test(NAME PublicHeaderC99.${_name}
            COMMAND ${CMAKE_C_COMPILER} -std=c99 -Wall -Wextra -Werror -pedantic -fsyntax-only
                ${_flags} -x c ${_h})
    endforeach()
endfunction()
