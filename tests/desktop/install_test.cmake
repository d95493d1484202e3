# Installs the build into a fresh prefix, starts the installed game headless
# from another folder and validates its launcher entry and metainfo with
# Debian's validators.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P install_test.cmake
cmake_minimum_required(VERSION 3.25)

set(prefix ${WORK_DIR}/prefix)
set(elsewhere ${WORK_DIR}/elsewhere)
set(app_id org.verdanell.verdanell)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${elsewhere})

# Fails the test with message unless the if() condition, given as text, holds.
function(check condition message)
  cmake_language(EVAL CODE "if(NOT (${condition}))\n message(FATAL_ERROR [==[${message}]==])\nendif()")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
check("rc EQUAL 0" "cmake --install failed: ${err}")

foreach(file bin/verdanell share/verdanell/menu.plist share/verdanell/solvable share/verdanell/dnsound/a_sound.sdt
             share/applications/${app_id}.desktop share/metainfo/${app_id}.metainfo.xml)
  check("EXISTS ${prefix}/${file}" "not installed: ${file}")
endforeach()
foreach(size 16 24 32 48 64 128 256 512)
  check("EXISTS ${prefix}/share/icons/hicolor/${size}x${size}/apps/${app_id}.png" "no ${size}x${size} icon")
endforeach()

# No build path leads the installed game to its assets.
file(STRINGS ${prefix}/bin/verdanell built_paths REGEX "${BUILD_DIR}/assets")
check("NOT built_paths" "the installed game carries the build's assets path: ${built_paths}")

execute_process(COMMAND ${prefix}/bin/verdanell --version RESULT_VARIABLE rc OUTPUT_VARIABLE version)
check("rc EQUAL 0 AND version MATCHES \"^verdanell [0-9]+\\\\.[0-9]+\\\\.[0-9]+\\n$\"" "--version printed '${version}'")

execute_process(COMMAND ${prefix}/bin/verdanell --headless --data-dir ${WORK_DIR}/data --new-deal --frames 3
                        --dump-state dump.json
  WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("rc EQUAL 0" "the installed game failed (${rc}): ${out}${err}")
check("err STREQUAL \"\"" "the installed game complained: ${err}")
file(READ ${elsewhere}/dump.json dump)
string(JSON state GET "${dump}" state)
string(JSON card_width GET "${dump}" layout cardWidth)
check("state EQUAL 1 AND card_width GREATER 0" "no table laid out from the installed assets (state ${state}, card width ${card_width})")

find_program(desktop_file_validate desktop-file-validate REQUIRED)
execute_process(COMMAND ${desktop_file_validate} ${prefix}/share/applications/${app_id}.desktop
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")
check("rc EQUAL 0 AND said STREQUAL \"\"" "desktop-file-validate: ${said}")

find_program(appstreamcli appstreamcli REQUIRED)
execute_process(COMMAND ${appstreamcli} validate --no-net --pedantic ${prefix}/share/metainfo/${app_id}.metainfo.xml
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")
check("rc EQUAL 0 AND NOT said MATCHES \"(^|\n)[EWIP]:\"" "appstreamcli validate: ${said}")
message(STATUS "installed into ${prefix}, ran from ${elsewhere}, both validators clean")
