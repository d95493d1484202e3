# What `cmake --install` puts under the prefix: the game, its assets where
# the game looks for them (VERDANELL_INSTALLED_ASSETS beside bin), the
# launcher entry, the icon in the hicolor sizes and the AppStream metainfo.
# The folders are fixed, not GNUInstallDirs', because the installed game
# finds its assets from its own place.
set(VERDANELL_APP_ID org.verdanell.verdanell)
set(VERDANELL_RELEASE_DATE 2026-12-24)
set(VERDANELL_ICON_SIZES 16 24 32 48 64 128 256 512)
set(desktop_dir ${PROJECT_SOURCE_DIR}/assets/desktop)

configure_file(${desktop_dir}/${VERDANELL_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/desktop/${VERDANELL_APP_ID}.metainfo.xml @ONLY)

# Earlier installs put the assets in share/verdanell, among the player's
# files under a prefix of ~/.local; what they left there goes first.
install(CODE "set(VERDANELL_BUILT_ASSETS [==[${VERDANELL_ASSETS_DIR}]==])")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_remove_old_assets.cmake)

install(TARGETS verdanell RUNTIME DESTINATION bin)
install(DIRECTORY ${VERDANELL_ASSETS_DIR}/ DESTINATION ${VERDANELL_INSTALLED_ASSETS})
# The launcher entry names the installed binary, whose place is known only
# at install time (--prefix).
install(CODE "set(VERDANELL_DESKTOP_ENTRY [==[${desktop_dir}/${VERDANELL_APP_ID}.desktop.in]==])
set(VERDANELL_DESKTOP_ENTRY_OUT [==[${CMAKE_BINARY_DIR}/desktop/${VERDANELL_APP_ID}.desktop]==])")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_desktop_entry.cmake)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${VERDANELL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS VERDANELL_ICON_SIZES)
  install(FILES ${VERDANELL_ASSETS_DIR}/icons/verdanell-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${VERDANELL_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NOTICE DESTINATION share/doc/verdanell)
