# What `cmake --install` puts under the prefix: the game, its assets where
# the game looks for them (share/verdanell beside bin), the launcher entry,
# the icon in the hicolor sizes and the AppStream metainfo. The folders are
# fixed, not GNUInstallDirs', because the installed game finds its assets
# from its own place.
set(VERDANELL_APP_ID org.verdanell.verdanell)
set(VERDANELL_RELEASE_DATE 2026-12-24)
set(VERDANELL_ICON_SIZES 16 24 32 48 64 128 256 512)
set(desktop_dir ${PROJECT_SOURCE_DIR}/assets/desktop)

configure_file(${desktop_dir}/${VERDANELL_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/desktop/${VERDANELL_APP_ID}.metainfo.xml @ONLY)

install(TARGETS verdanell RUNTIME DESTINATION bin)
install(DIRECTORY ${VERDANELL_ASSETS_DIR}/ DESTINATION share/verdanell)
install(FILES ${desktop_dir}/${VERDANELL_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${VERDANELL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS VERDANELL_ICON_SIZES)
  install(FILES ${VERDANELL_ASSETS_DIR}/icons/verdanell-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${VERDANELL_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NOTICE DESTINATION share/doc/verdanell)
