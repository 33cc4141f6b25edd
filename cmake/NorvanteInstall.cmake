# The installed library: libnorvante, its headers, the shipped fluid files
# and the CMake package configuration, so that another project writes
#
#   find_package(NORVANTE 4.2 REQUIRED)
#   target_link_libraries(app PRIVATE NORVANTE::norvante)
#
# The tree is relocatable: the package files locate the library from their
# own folder, and the library finds the fluid files from its own file.

include(CMakePackageConfigHelpers)

set(NORVANTE_FLUIDS_INSTALL_DIR "share/norvante/fluids")
set(NORVANTE_CMAKE_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/NORVANTE")

# The fluid folder as seen from the library's folder ("../share/norvante/
# fluids" for lib/, one more "../" for a multiarch lib folder), for the
# reader's search beside the shared library that holds it.
file(RELATIVE_PATH NORVANTE_FLUIDS_FROM_LIBDIR
     "${CMAKE_INSTALL_FULL_LIBDIR}" "${CMAKE_INSTALL_PREFIX}/${NORVANTE_FLUIDS_INSTALL_DIR}")
target_compile_definitions(norvante_core PRIVATE NORVANTE_FLUIDS_FROM_LIBDIR="${NORVANTE_FLUIDS_FROM_LIBDIR}")
target_link_libraries(norvante_core PUBLIC ${CMAKE_DL_LIBS})

if(TARGET norvante_library)
  # In this build the examples and tests use the name another project uses.
  if(NOT TARGET NORVANTE::norvante)
    add_library(NORVANTE::norvante ALIAS norvante_library)
  endif()
  # The core goes into the shared library.
  set_target_properties(norvante_core PROPERTIES POSITION_INDEPENDENT_CODE ON)
  set_target_properties(norvante_library PROPERTIES
    EXPORT_NAME norvante
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  target_include_directories(norvante_library INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  if(NORVANTE_SANITIZE)
    # A library built with the sanitizers needs their run-time libraries
    # loaded first: a program using it must be linked with them.
    target_link_options(norvante_library INTERFACE -fsanitize=address,undefined)
  endif()

  install(TARGETS norvante_library EXPORT NORVANTETargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/norvante DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT NORVANTETargets NAMESPACE NORVANTE:: DESTINATION ${NORVANTE_CMAKE_INSTALL_DIR})

  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/NORVANTEConfig.cmake.in
    ${PROJECT_BINARY_DIR}/NORVANTEConfig.cmake
    INSTALL_DESTINATION ${NORVANTE_CMAKE_INSTALL_DIR}
    PATH_VARS NORVANTE_FLUIDS_INSTALL_DIR)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/NORVANTEConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/NORVANTEConfig.cmake ${PROJECT_BINARY_DIR}/NORVANTEConfigVersion.cmake
    DESTINATION ${NORVANTE_CMAKE_INSTALL_DIR})
endif()
