# Installs the build into a fresh prefix (with a space in it) over what an
# earlier install left among a player's files, starts the installed game
# headless from another folder and validates its launcher entry and metainfo
# with Debian's validators; then stages an install with DESTDIR.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P install_test.cmake
cmake_minimum_required(VERSION 3.25)

set(prefix "${WORK_DIR}/prefix dir")
set(elsewhere ${WORK_DIR}/elsewhere)
set(app_id org.verdanell.verdanell)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${elsewhere})

# Fails the test with message unless the if() condition, given as text, holds.
function(check condition message)
  cmake_language(EVAL CODE "if(NOT (${condition}))\n message(FATAL_ERROR [==[${message}]==])\nendif()")
endfunction()

# What an earlier install left in share/verdanell, the player's own folder
# under ~/.local: assets, and the player's files among them.
set(old "${prefix}/share/verdanell")
set(player_files currentGame settings.json RANDOM_DRAW_ONE_savedata)
foreach(file menu.plist solvable dnsound/a_sound.sdt ${player_files})
  file(WRITE "${old}/${file}" "old ${file}")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
check("rc EQUAL 0" "cmake --install failed: ${err}")

foreach(file bin/verdanell share/games/verdanell/menu.plist share/games/verdanell/solvable
             share/games/verdanell/dnsound/a_sound.sdt share/applications/${app_id}.desktop
             share/metainfo/${app_id}.metainfo.xml)
  check("EXISTS \"${prefix}/${file}\"" "not installed: ${file}")
endforeach()
# The player's files stay, alone.
file(GLOB left RELATIVE "${old}" "${old}/*")
list(SORT left)
set(expected ${player_files})
list(SORT expected)
check("left STREQUAL expected" "left in ${old}: ${left}")
foreach(file ${player_files})
  file(READ "${old}/${file}" content)
  check("content STREQUAL \"old ${file}\"" "${file} changed: ${content}")
endforeach()

file(STRINGS "${prefix}/share/applications/${app_id}.desktop" exec REGEX "^Exec=")
check("exec STREQUAL [[Exec=\"${prefix}/bin/verdanell\"]]" "the launcher entry starts '${exec}'")
foreach(size 16 24 32 48 64 128 256 512)
  check("EXISTS \"${prefix}/share/icons/hicolor/${size}x${size}/apps/${app_id}.png\"" "no ${size}x${size} icon")
endforeach()

# No build path leads the installed game to its assets.
file(STRINGS "${prefix}/bin/verdanell" built_paths REGEX "${BUILD_DIR}/assets")
check("NOT built_paths" "the installed game carries the build's assets path: ${built_paths}")

execute_process(COMMAND "${prefix}/bin/verdanell" --version RESULT_VARIABLE rc OUTPUT_VARIABLE version)
check("rc EQUAL 0 AND version MATCHES \"^verdanell [0-9]+\\\\.[0-9]+\\\\.[0-9]+\\n$\"" "--version printed '${version}'")

execute_process(COMMAND "${prefix}/bin/verdanell" --headless --data-dir ${WORK_DIR}/data --new-deal --frames 3
                        --dump-state dump.json
  WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("rc EQUAL 0" "the installed game failed (${rc}): ${out}${err}")
check("err STREQUAL \"\"" "the installed game complained: ${err}")
file(READ ${elsewhere}/dump.json dump)
string(JSON state GET "${dump}" state)
string(JSON card_width GET "${dump}" layout cardWidth)
check("state EQUAL 1 AND card_width GREATER 0" "no table laid out from the installed assets (state ${state}, card width ${card_width})")

find_program(desktop_file_validate desktop-file-validate REQUIRED)
execute_process(COMMAND ${desktop_file_validate} "${prefix}/share/applications/${app_id}.desktop"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")
check("rc EQUAL 0 AND said STREQUAL \"\"" "desktop-file-validate: ${said}")

find_program(appstreamcli appstreamcli REQUIRED)
execute_process(COMMAND ${appstreamcli} validate --no-net --pedantic "${prefix}/share/metainfo/${app_id}.metainfo.xml"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")
check("rc EQUAL 0 AND NOT said MATCHES \"(^|\n)[EWIP]:\"" "appstreamcli validate: ${said}")
# Staged for a package: the entry names the final place, and an old install
# that held nothing else goes whole.
set(stage ${WORK_DIR}/stage)
file(WRITE ${stage}/usr/share/verdanell/menu.plist "old")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
check("rc EQUAL 0" "cmake --install with DESTDIR failed: ${err}")
check("EXISTS ${stage}/usr/share/games/verdanell/menu.plist AND NOT EXISTS ${stage}/usr/share/verdanell"
  "the staged install is not laid out apart from the old one")
file(STRINGS ${stage}/usr/share/applications/${app_id}.desktop exec REGEX "^Exec=")
check("exec STREQUAL \"Exec=/usr/bin/verdanell\"" "the staged launcher entry starts '${exec}'")
message(STATUS "installed into ${prefix}, ran from ${elsewhere}, both validators clean")
