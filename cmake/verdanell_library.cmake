# Libraries of the game, each with its own include root.
#
# A library's headers are linked one by one into
# ${CMAKE_BINARY_DIR}/include/<target>/, under the path they are included by
# ("engine/node.h"). That folder is the library's only public include
# directory, so a file sees the headers of its own library and of the
# libraries it links, and nothing else: an include against the layers fails
# to build instead of slipping through one shared src/ root.
#
# verdanell_library(<target> SOURCES <files...> [HEADERS <files...>]
#                   [PRIVATE_HEADERS <files...>] [PUBLIC <deps...>] [PRIVATE <deps...>])
#   Sources and headers are paths relative to the calling folder; headers are
#   included by their path below src/. PRIVATE_HEADERS are seen by the
#   library's own sources only. A listed file that does not exist is a
#   configure error, never a silently smaller library.
# verdanell_stage_headers(<target> BASE <dir> FILES <files...> [ROOT <dir>])
#   More headers, included by their path below BASE (platform stand-ins are
#   included by their platform names: <SLES/OpenSLES.h>, <android/log.h>).

set(VERDANELL_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

function(_verdanell_require_files target)
  foreach(file IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE path)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${target}: listed file ${file} does not exist in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
  endforeach()
endfunction()

function(verdanell_stage_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BASE;ROOT" "FILES")
  _verdanell_require_files(${target} ${arg_FILES})
  set(root ${VERDANELL_INCLUDE_ROOT}/${target})
  if(arg_ROOT)
    set(root ${arg_ROOT})
  endif()
  foreach(file IN LISTS arg_FILES)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${arg_BASE} OUTPUT_VARIABLE included_as)
    cmake_path(GET included_as PARENT_PATH folder)
    file(MAKE_DIRECTORY ${root}/${folder})
    file(CREATE_LINK ${path} ${root}/${included_as} SYMBOLIC)
  endforeach()
endfunction()

function(verdanell_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;HEADERS;PRIVATE_HEADERS;PUBLIC;PRIVATE")
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "${target}: no SOURCES listed")
  endif()
  _verdanell_require_files(${target} ${arg_SOURCES})
  add_library(${target} STATIC ${arg_SOURCES} ${arg_HEADERS} ${arg_PRIVATE_HEADERS})
  set(public_root ${VERDANELL_INCLUDE_ROOT}/${target})
  set(private_root ${VERDANELL_INCLUDE_ROOT}/private/${target})
  # Links left over from an earlier configure would keep a dropped header visible.
  file(REMOVE_RECURSE ${public_root} ${private_root})
  file(MAKE_DIRECTORY ${public_root} ${private_root})
  verdanell_stage_headers(${target} BASE ${PROJECT_SOURCE_DIR}/src FILES ${arg_HEADERS})
  verdanell_stage_headers(${target} BASE ${PROJECT_SOURCE_DIR}/src FILES ${arg_PRIVATE_HEADERS}
    ROOT ${private_root})
  target_include_directories(${target} PUBLIC ${public_root} PRIVATE ${private_root})
  target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()
