# Writes the version script of one shared module (run with cmake -P):
#   OWN        file listing the module's object files
#   CONSUMERS  file listing the object files of the other modules and of the tests
#   NM         the nm program
#   OUT        the version script to write
# Exported: the public C functions (lower-case module prefix) the module defines, and every
# other symbol it defines that a consumer leaves undefined. The rest stays local.
file(STRINGS ${OWN} _own)
file(STRINGS ${CONSUMERS} _consumers)

function(_kelvo_nm out_var mode)
    set(_syms)
    foreach(_o ${ARGN})
        if(mode STREQUAL "defined")
            execute_process(COMMAND ${NM} -P -g --defined-only ${_o} OUTPUT_VARIABLE _txt
                RESULT_VARIABLE _rc)
        else()
            execute_process(COMMAND ${NM} -P -u ${_o} OUTPUT_VARIABLE _txt RESULT_VARIABLE _rc)
        endif()
        if(NOT _rc EQUAL 0)
            message(FATAL_ERROR "${NM} failed on ${_o}")
        endif()
        string(REGEX MATCHALL "(^|\n)[^ \n]+" _names "${_txt}")
        foreach(_n ${_names})
            string(STRIP "${_n}" _n)
            list(APPEND _syms ${_n})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES _syms)
    set(${out_var} ${_syms} PARENT_SCOPE)
endfunction()

_kelvo_nm(_defined defined ${_own})
_kelvo_nm(_needed undefined ${_consumers})
# One variable a needed name: a hash look-up, not a list search, for each defined one.
foreach(_s ${_needed})
    set("_need_${_s}" 1)
endforeach()
set(_export)
foreach(_s ${_defined})
    if(_s MATCHES "^(kl|ko|kd|kf|kp|kv)_" OR DEFINED "_need_${_s}")
        list(APPEND _export ${_s})
    endif()
endforeach()
list(SORT _export)
set(_text "/* Generated at build time: the symbols this module exports. */\n{\n  global:\n")
foreach(_s ${_export})
    string(APPEND _text "    ${_s};\n")
endforeach()
string(APPEND _text "  local:\n    *;\n};\n")
file(WRITE ${OUT} "${_text}")
