# Warnings are errors in the project's own code; third-party headers come in as SYSTEM.
function(kelvo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A module: every .cpp under src/ (adding a family is adding a file), its public include/
# and its internal/ headers, linked to the modules it calls. The internal/ headers serve
# the other modules of this build only: an installed module carries its include/ alone.
#
# In a shared build (BUILD_SHARED_LIBS) a module is compiled once as an object library and
# linked into its shared library through a version script that exports its public
# functions and the internal symbols other modules and the tests call (see
# kelvo_shared_exports); the object libraries link only each other, so every object of the
# build exists before the first export list is made.
function(kelvo_module target)
    cmake_parse_arguments(M "" "" "DEPS;INCLUDES" ${ARGN})
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
    set(_public_inc $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
        $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/internal>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/kelvo>)
    foreach(_i ${M_INCLUDES})
        list(APPEND _public_inc $<BUILD_INTERFACE:${_i}>)
    endforeach()
    set_property(GLOBAL APPEND PROPERTY KELVO_MODULES ${target})
    set_property(GLOBAL APPEND PROPERTY KELVO_HEADER_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    if(NOT _srcs)
        # A module with no code yet carries only its public header.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${_public_inc})
        target_link_libraries(${target} INTERFACE ${M_DEPS})
        return()
    endif()
    if(BUILD_SHARED_LIBS)
        set(_obj_deps)
        foreach(_d ${M_DEPS})
            if(_d MATCHES "^kelvo_" AND NOT _d STREQUAL "kelvo_err_engine")
                list(APPEND _obj_deps ${_d}_objects)
            else()
                list(APPEND _obj_deps ${_d})
            endif()
        endforeach()
        add_library(${target}_objects OBJECT ${_srcs})
        target_include_directories(${target}_objects PUBLIC ${_public_inc}
            PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
        target_link_libraries(${target}_objects PUBLIC ${_obj_deps})
        kelvo_warnings(${target}_objects)
        add_library(${target} SHARED $<TARGET_OBJECTS:${target}_objects>)
        set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION}
            SOVERSION ${PROJECT_VERSION_MAJOR})
        set_property(GLOBAL APPEND PROPERTY KELVO_OBJECT_LIBS ${target}_objects)
    else()
        add_library(${target} STATIC ${_srcs})
        target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
        kelvo_warnings(${target})
    endif()
    target_include_directories(${target} PUBLIC ${_public_inc})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
endfunction()

# One GoogleTest binary per module, from every .cpp under tests/. In a shared build the
# sources are an object library first, so the export lists know what the tests call.
function(kelvo_tests target lib)
    if(NOT KELVO_TESTS)
        return()
    endif()
    file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(NOT _tests)
        return()
    endif()
    set(_deps GTest::gmock GTest::gtest Threads::Threads kelvo_oracle_erfa
        kelvo_oracle_geographiclib)
    if(BUILD_SHARED_LIBS AND TARGET ${lib}_objects)
        add_library(${target}_objects OBJECT ${_tests})
        target_link_libraries(${target}_objects PRIVATE ${lib}_objects ${_deps})
        set(_unit ${target}_objects)
        set_property(GLOBAL APPEND PROPERTY KELVO_OBJECT_LIBS ${target}_objects)
        add_executable(${target} $<TARGET_OBJECTS:${target}_objects>)
    else()
        add_executable(${target} ${_tests})
        set(_unit ${target})
    endif()
    target_link_libraries(${target} PRIVATE ${lib} ${_deps} GTest::gtest_main)
    target_include_directories(${_unit} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
        ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_compile_definitions(${_unit}
        PRIVATE KELVO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    kelvo_warnings(${_unit})
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
