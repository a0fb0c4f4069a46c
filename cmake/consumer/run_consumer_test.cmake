# Installs the build into a fresh prefix, then builds and runs the C99 consumer twice:
# with CMake's find_package and with pkg-config and the C compiler. Run with cmake -P:
#   BUILD_DIR  the kelvo build      SOURCE_DIR  this folder
#   WORK_DIR   a scratch folder     CC          the C compiler
#   FLAGS      extra compile and link flags (the sanitizers of the build)
#   DATA       the orbit scenario file the consumer reads
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out
        ERROR_VARIABLE _err)
    if(NOT _rc EQUAL 0)
        string(REPLACE ";" " " _cmd "${ARGN}")
        message(FATAL_ERROR "failed (${_rc}): ${_cmd}\n${_out}\n${_err}")
    endif()
    set(run_output "${_out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(_prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${_prefix})

# Nothing of the build tree may leak in: headers come from the prefix alone.
file(GLOB _internal ${_prefix}/include/kelvo/*_internal*.h ${_prefix}/include/kelvo/ko_*.h
    ${_prefix}/include/kelvo/kl_*.h)
if(_internal)
    message(FATAL_ERROR "internal headers installed: ${_internal}")
endif()

separate_arguments(_flags UNIX_COMMAND "${FLAGS}")
set(ENV{LD_LIBRARY_PATH} "${_prefix}/lib:$ENV{LD_LIBRARY_PATH}")

# 1. CMake package.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/cmake-build
    -DCMAKE_PREFIX_PATH=${_prefix} -DCMAKE_C_COMPILER=${CC} -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_C_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake-build)
run(${WORK_DIR}/cmake-build/kelvo_consumer ${DATA})
message(STATUS "find_package consumer: ${run_output}")

# 2. pkg-config and the compiler alone.
set(ENV{PKG_CONFIG_PATH} "")
file(GLOB_RECURSE _pc ${_prefix}/kelvo.pc)
get_filename_component(_pcdir "${_pc}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} "${_pcdir}")
run(pkg-config --cflags --libs kelvo)
separate_arguments(_pkg UNIX_COMMAND "${run_output}")
run(${CC} -std=c99 -Wall -Wextra -Werror -pedantic ${_flags}
    ${SOURCE_DIR}/kelvo_consumer.c -o ${WORK_DIR}/kelvo_consumer_pc ${_pkg} -lm)
run(${WORK_DIR}/kelvo_consumer_pc ${DATA})
message(STATUS "pkg-config consumer: ${run_output}")
