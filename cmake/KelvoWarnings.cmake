# Warnings are errors in the project's own code; third-party headers come in as SYSTEM.
function(kelvo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A module: every .cpp under src/ (adding a family is adding a file), its public include/
# and its internal/ headers, linked to the modules it calls.
function(kelvo_module target)
    cmake_parse_arguments(M "" "" "DEPS;INCLUDES" ${ARGN})
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
    if(_srcs)
        add_library(${target} STATIC ${_srcs})
        target_include_directories(${target}
            PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include ${CMAKE_CURRENT_SOURCE_DIR}/internal
                   ${M_INCLUDES}
            PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
        target_link_libraries(${target} PUBLIC ${M_DEPS})
        kelvo_warnings(${target})
    else()
        # A module with no code yet carries only its public header.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include
            ${CMAKE_CURRENT_SOURCE_DIR}/internal ${M_INCLUDES})
        target_link_libraries(${target} INTERFACE ${M_DEPS})
    endif()
endfunction()

# One GoogleTest binary per module, from every .cpp under tests/.
function(kelvo_tests target lib)
    if(NOT KELVO_TESTS)
        return()
    endif()
    file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(_tests)
        add_executable(${target} ${_tests})
        target_link_libraries(${target} PRIVATE ${lib} GTest::gmock GTest::gtest GTest::gtest_main
            Threads::Threads kelvo_oracle_erfa kelvo_oracle_geographiclib)
        target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
            ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        target_compile_definitions(${target}
            PRIVATE KELVO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
        kelvo_warnings(${target})
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120
            WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
endfunction()
