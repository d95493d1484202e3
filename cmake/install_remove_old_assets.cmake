# Part of `cmake --install`: earlier installs put the assets in
# PREFIX/share/verdanell, which under a prefix of ~/.local is the player's own
# folder. The entries named as this build's assets are taken out of it; every
# other file there (the player's saved game, statistics, settings) stays.
set(old "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/verdanell")
if(EXISTS "${old}/menu.plist" AND NOT IS_SYMLINK "${old}")
  file(GLOB entries RELATIVE "${VERDANELL_BUILT_ASSETS}" "${VERDANELL_BUILT_ASSETS}/*")
  foreach(entry IN LISTS entries)
    file(REMOVE_RECURSE "${old}/${entry}")
  endforeach()
  message(STATUS "Removed the assets an earlier install left in ${old}; anything else there stays")
  # Only an empty folder goes.
  execute_process(COMMAND rmdir "${old}" OUTPUT_QUIET ERROR_QUIET)
endif()
