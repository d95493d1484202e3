# libFuzzer targets (clang, VERDANELL_FUZZERS=ON).
#
# verdanell_fuzzer(<name> SOURCES <files...> [UNDER_TEST <libraries...>]
#                  [HEADERS_OF <libraries...>] [LINK <libraries...>])
#   Builds the fuzz entry point SOURCES together with the sources of the
#   libraries UNDER_TEST, all with libFuzzer's coverage and the address and
#   undefined sanitizers, so the fuzzer sees every branch of the code it
#   tests; linking the plain library instead would leave it blind. The
#   fuzzer takes the include roots and dependencies of those libraries;
#   HEADERS_OF gives only the include roots of libraries whose files are
#   named in SOURCES one by one; LINK adds further libraries as they are.
function(verdanell_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;UNDER_TEST;HEADERS_OF;LINK")
  add_executable(${name} ${arg_SOURCES})
  foreach(library IN LISTS arg_HEADERS_OF)
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  foreach(library IN LISTS arg_UNDER_TEST)
    get_target_property(library_sources ${library} SOURCES)
    get_target_property(library_dir ${library} SOURCE_DIR)
    foreach(source IN LISTS library_sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${library_dir})
      if(source MATCHES "\\.(c|cc|cpp)$")
        target_sources(${name} PRIVATE ${source})
      endif()
    endforeach()
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_link_libraries(${name} PRIVATE $<TARGET_PROPERTY:${library},LINK_LIBRARIES>)
  endforeach()
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  set(sanitizers -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(${name} PRIVATE ${sanitizers})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()
