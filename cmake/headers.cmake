# SPDX-License-Identifier: MIT
# Gives each library an include root that holds only its own headers, so a file can include only what its
# library links: an include of a layer it may not use fails to compile.

# zellik_headers(TARGET [PUBLIC path...] [PRIVATE path...] [INTERFACE path...])
# A path from the source root names a folder ("platform/windows": its *.h files, not its subfolders) or one
# header ("store/program_dir.h"). Each header is linked into the target's include root under the same path,
# so includes read "platform/windows/wnd.h" whoever includes them.
function(zellik_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC;PRIVATE;INTERFACE")
  get_target_property(_type ${target} TYPE)
  foreach(_scope PUBLIC PRIVATE INTERFACE)
    if(NOT arg_${_scope})
      continue()
    endif()
    set(_root ${CMAKE_BINARY_DIR}/include/${target}/${_scope})
    file(REMOVE_RECURSE ${_root})
    foreach(_path IN LISTS arg_${_scope})
      if(_path MATCHES "\\.h$")
        set(_headers ${CMAKE_SOURCE_DIR}/${_path})
        get_filename_component(_folder ${_path} DIRECTORY)
      else()
        file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_path}/*.h)
        set(_folder ${_path})
      endif()
      file(MAKE_DIRECTORY ${_root}/${_folder})
      foreach(_header IN LISTS _headers)
        get_filename_component(_name ${_header} NAME)
        file(CREATE_LINK ${_header} ${_root}/${_folder}/${_name} SYMBOLIC)
      endforeach()
    endforeach()
    set(_use ${_scope})
    if(_type STREQUAL "INTERFACE_LIBRARY")
      set(_use INTERFACE)
    endif()
    target_include_directories(${target} ${_use} ${_root})
  endforeach()
endfunction()
