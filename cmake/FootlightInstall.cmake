# What an application outside this tree uses: `cmake --install` puts the public headers, the
# application tables, the static libraries and the modules under a prefix, with a CMake package
# (find_package(Footlight)) and a pkg-config file per public library.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(FL_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/Footlight)
set(FL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Footlight)
set(FL_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/Footlight)

# Where each header folder of the tree lands below include/Footlight: the folders of Include keep
# their names, the application tables become GUIConfig, the lower layers get their library's name.
set(fl_header_roots
  "${CMAKE_SOURCE_DIR}/Include|"
  "${FL_GUICONFIG_DIR}|GUIConfig"
  "${CMAKE_SOURCE_DIR}/Share/CustomExtension|CustomExtension"
  "${CMAKE_SOURCE_DIR}/uKet/comps/uB/code|uB"
  "${CMAKE_SOURCE_DIR}/uKet/comps/uDrw/code|uDrw"
  "${CMAKE_SOURCE_DIR}/uKet/comps/uPic/code|uPic")

# The installed form of a header folder of the tree, relative to the prefix; empty when the folder
# is none of the public ones.
function(fl_installed_include_dir dir out)
  set(result "")
  foreach(entry ${fl_header_roots})
    string(REPLACE "|" ";" pair "${entry}")
    list(GET pair 0 root)
    list(LENGTH pair n)
    set(name "")
    if(n GREATER 1)
      list(GET pair 1 name)
    endif()
    if(dir STREQUAL root OR dir MATCHES "^${root}/")
      file(RELATIVE_PATH rel "${root}" "${dir}")
      set(result "${FL_INSTALL_INCLUDEDIR}")
      if(name)
        string(APPEND result "/${name}")
      endif()
      if(rel)
        string(APPEND result "/${rel}")
      endif()
      break()
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The layers name their header folders by absolute path in the tree, which an installed package
# cannot carry: each becomes a build-tree path beside its installed twin.
function(fl_export_includes target)
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT dirs)
    return()
  endif()
  set(mapped "")
  foreach(dir ${dirs})
    if(dir MATCHES "^\\$<" OR NOT IS_ABSOLUTE "${dir}")
      list(APPEND mapped "${dir}")
      continue()
    endif()
    fl_installed_include_dir("${dir}" installed)
    if(NOT installed)
      message(FATAL_ERROR "${target}: the header folder ${dir} has no installed place")
    endif()
    list(APPEND mapped "$<BUILD_INTERFACE:${dir}>" "$<INSTALL_INTERFACE:${installed}>")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${mapped}")
endfunction()

# The layers, lowest first, and the modules an application links only when it uses them.
set(fl_layer_targets uB uDrw uPic FLCore FLPlatform FLCustomExtension)
set(fl_module_targets FLImageDecoder FLSoundLinux FLSoundALSA)
foreach(target ${fl_layer_targets} ${fl_module_targets} FLAllocOperators)
  fl_export_includes(${target})
endforeach()

# The top target: the framework with its SDL2 back ends, which the demo links as well.
add_library(Footlight INTERFACE)
target_link_libraries(Footlight INTERFACE FLPlatform)
add_library(Footlight::Footlight ALIAS Footlight)

install(TARGETS ${fl_layer_targets} ${fl_module_targets} Footlight EXPORT FootlightTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${FL_INSTALL_INCLUDEDIR})
# The counting allocation operators stay an object module: the linker must take them whole, never
# pick them from an archive only when something happens to ask.
install(TARGETS FLAllocOperators EXPORT FootlightTargets OBJECTS DESTINATION ${FL_INSTALL_MODULEDIR})
install(FILES $<TARGET_OBJECTS:FLAllocOperators> DESTINATION ${FL_INSTALL_MODULEDIR}
  RENAME AllocationOperators.o)
install(EXPORT FootlightTargets NAMESPACE Footlight:: DESTINATION ${FL_INSTALL_CMAKEDIR})

# Headers: every public folder with its sub-folders; the application tables and the example
# extension factory (header and source, for an application to copy and change).
install(DIRECTORY Include/ DESTINATION ${FL_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${FL_GUICONFIG_DIR}/ DESTINATION ${FL_INSTALL_INCLUDEDIR}/GUIConfig FILES_MATCHING PATTERN "*.h")
install(FILES Share/CustomExtension/CustomExtensionFactory.h DESTINATION ${FL_INSTALL_INCLUDEDIR}/CustomExtension)
install(FILES Share/CustomExtension/CustomExtensionFactory.cpp Share/CustomExtension/AllocationOperators.cpp
  DESTINATION ${CMAKE_INSTALL_DATADIR}/Footlight/CustomExtension)
install(DIRECTORY uKet/comps/uB/code/ DESTINATION ${FL_INSTALL_INCLUDEDIR}/uB FILES_MATCHING PATTERN "*.h")
install(DIRECTORY uKet/comps/uDrw/code/ DESTINATION ${FL_INSTALL_INCLUDEDIR}/uDrw FILES_MATCHING PATTERN "*.h")
install(DIRECTORY uKet/comps/uPic/code/ DESTINATION ${FL_INSTALL_INCLUDEDIR}/uPic FILES_MATCHING PATTERN "*.h")

configure_package_config_file(cmake/FootlightConfig.cmake.in ${CMAKE_BINARY_DIR}/FootlightConfig.cmake
  INSTALL_DESTINATION ${FL_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/FootlightConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/FootlightConfig.cmake ${CMAKE_BINARY_DIR}/FootlightConfigVersion.cmake
  DESTINATION ${FL_INSTALL_CMAKEDIR})

# pkg-config: one file per public library. Static libraries bring their outside libraries along in
# Requires and Libs, so that `pkg-config --libs` alone links.
function(fl_pkg_config name description requires libs)
  set(PC_NAME ${name})
  set(PC_DESCRIPTION "${description}")
  set(PC_REQUIRES "${requires}")
  set(PC_LIBS "${libs}")
  # Every folder a header of the framework may be included from, as the CMake targets give them.
  set(PC_CFLAGS "")
  foreach(dir ${fl_pc_include_dirs})
    string(APPEND PC_CFLAGS " -I\${includedir}/${dir}")
  endforeach()
  configure_file(${CMAKE_SOURCE_DIR}/cmake/footlight.pc.in ${CMAKE_BINARY_DIR}/pkgconfig/${name}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# The .pc files find the prefix from their own place, so that the install can move.
file(RELATIVE_PATH FL_PC_TO_PREFIX "/p/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/p")

# The include folders of the layers, relative to include/Footlight.
set(fl_pc_include_dirs "")
foreach(target ${fl_layer_targets} ${fl_module_targets})
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  foreach(dir ${dirs})
    if(dir MATCHES "^\\$<INSTALL_INTERFACE:${FL_INSTALL_INCLUDEDIR}(.*)>$")
      string(REGEX REPLACE "^/" "" rel "${CMAKE_MATCH_1}")
      list(APPEND fl_pc_include_dirs "${rel}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES fl_pc_include_dirs)

set(fl_pc_core_requires "freetype2, libjpeg, x11, xmu")
fl_pkg_config(footlight-core "Footlight framework core: object tree, events, resources, streaming, controls"
  "${fl_pc_core_requires}, libpng, libhwy"
  "-lFLCore -luPic -luDrw -luB -pthread")
fl_pkg_config(footlight "Footlight GUI framework with its SDL2, SDL2_mixer and FreeType back ends"
  "sdl2, SDL2_mixer, ${fl_pc_core_requires}, libpng, libhwy"
  "-lFLPlatform -lFLCore -luPic -luDrw -luB -pthread")
fl_pkg_config(footlight-imagedecoder "Footlight image decoder modules (SVG, BMP, RLE, JPEG, WebP, BLU)"
  "footlight, libwebp, cairo, libxml-2.0" "-lFLImageDecoder")
fl_pkg_config(footlight-sound-linux "Footlight Linux sound-wrapper base and OSS sound wrapper"
  "footlight-core" "-lFLSoundLinux")
fl_pkg_config(footlight-sound-alsa "Footlight ALSA sound wrapper" "footlight-sound-linux, alsa" "-lFLSoundALSA")
fl_pkg_config(footlight-customextension "Footlight example extension factory, for an application to replace"
  "footlight-core" "-lFLCustomExtension")
fl_pkg_config(footlight-allocoperators "Footlight counting allocation operators (an object module)"
  "footlight-core" "\${libdir}/Footlight/AllocationOperators.o")
