include(CMakePackageConfigHelpers)

# Shared build: each module's version script, made from the objects of every module and
# test once they are compiled (called after the last module is defined).
function(kelvo_shared_exports)
    if(NOT BUILD_SHARED_LIBS)
        return()
    endif()
    get_property(_objlibs GLOBAL PROPERTY KELVO_OBJECT_LIBS)
    get_property(_modules GLOBAL PROPERTY KELVO_MODULES)
    set(_dir ${CMAKE_BINARY_DIR}/exports)
    foreach(_m ${_modules})
        if(NOT TARGET ${_m}_objects)
            continue()
        endif()
        set(_others ${_objlibs})
        list(REMOVE_ITEM _others ${_m}_objects)
        set(_own_objs $<TARGET_OBJECTS:${_m}_objects>)
        set(_other_objs)
        foreach(_o ${_others})
            list(APPEND _other_objs $<TARGET_OBJECTS:${_o}>)
        endforeach()
        file(GENERATE OUTPUT ${_dir}/${_m}.own CONTENT "$<JOIN:${_own_objs},\n>\n")
        file(GENERATE OUTPUT ${_dir}/${_m}.consumers CONTENT "$<JOIN:${_other_objs},\n>\n")
        add_custom_command(OUTPUT ${_dir}/${_m}.map
            COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOWN=${_dir}/${_m}.own
                -DCONSUMERS=${_dir}/${_m}.consumers -DOUT=${_dir}/${_m}.map
                -P ${PROJECT_SOURCE_DIR}/cmake/KelvoExports.cmake
            DEPENDS ${_objlibs} ${_own_objs} ${_other_objs}
                ${PROJECT_SOURCE_DIR}/cmake/KelvoExports.cmake
            COMMENT "Export list of ${_m}" VERBATIM)
        add_custom_target(${_m}_exports DEPENDS ${_dir}/${_m}.map)
        add_dependencies(${_m} ${_m}_exports)
        target_link_options(${_m} PRIVATE -Wl,--version-script=${_dir}/${_m}.map)
        set_property(TARGET ${_m} APPEND PROPERTY LINK_DEPENDS ${_dir}/${_m}.map)
    endforeach()
endfunction()

# cmake --install: the libraries, their public headers flat under include/kelvo/, a CMake
# package (find_package(kelvo CONFIG)) with kelvo:: targets, and kelvo.pc.
function(kelvo_install)
    get_property(_modules GLOBAL PROPERTY KELVO_MODULES)
    get_property(_header_dirs GLOBAL PROPERTY KELVO_HEADER_DIRS)
    set(_targets kelvo_err_engine)
    foreach(_m ${_modules})
        string(REGEX REPLACE "^kelvo_" "" _short ${_m})
        set_target_properties(${_m} PROPERTIES EXPORT_NAME ${_short})
        list(APPEND _targets ${_m})
    endforeach()
    set_target_properties(kelvo_err_engine PROPERTIES EXPORT_NAME err_engine)
    install(TARGETS ${_targets} EXPORT kelvoTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    foreach(_d ${_header_dirs} ${PROJECT_SOURCE_DIR}/err_engine/include)
        install(DIRECTORY ${_d}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelvo
            FILES_MATCHING PATTERN "*.h")
    endforeach()

    set(_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kelvo)
    install(EXPORT kelvoTargets NAMESPACE kelvo:: DESTINATION ${_cmake_dir})
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/kelvoConfig.cmake.in
        ${CMAKE_BINARY_DIR}/kelvoConfig.cmake INSTALL_DESTINATION ${_cmake_dir})
    write_basic_package_version_file(${CMAKE_BINARY_DIR}/kelvoConfigVersion.cmake
        VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
    install(FILES ${CMAKE_BINARY_DIR}/kelvoConfig.cmake
        ${CMAKE_BINARY_DIR}/kelvoConfigVersion.cmake DESTINATION ${_cmake_dir})

    # pkg-config: libraries in link order (callers first). Static archives need the
    # C++ runtime and libxml2 on every link line; shared libraries carry them.
    set(KELVO_PC_LIBS "")
    foreach(_m kelvo_visibility kelvo_pointing kelvo_orbit kelvo_lib kelvo_data_handling
            kelvo_file_handling)
        get_target_property(_type ${_m} TYPE)
        if(NOT _type STREQUAL "INTERFACE_LIBRARY")
            string(APPEND KELVO_PC_LIBS " -l${_m}")
        endif()
    endforeach()
    if(BUILD_SHARED_LIBS)
        set(KELVO_PC_REQUIRES "Requires.private: libxml-2.0")
        set(KELVO_PC_LIBS_PRIVATE "Libs.private: -lstdc++ -lm -pthread")
    else()
        string(APPEND KELVO_PC_LIBS " -lkelvo_err_engine -lstdc++ -lm -pthread")
        set(KELVO_PC_REQUIRES "Requires: libxml-2.0")
        set(KELVO_PC_LIBS_PRIVATE "")
    endif()
    # The prefix from the file's own place, so an installed tree can move.
    file(RELATIVE_PATH KELVO_PC_UP /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
    string(REGEX REPLACE "/$" "" KELVO_PC_UP "${KELVO_PC_UP}")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/kelvo.pc.in ${CMAKE_BINARY_DIR}/kelvo.pc @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/kelvo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
