# Part of `cmake --install`: writes the launcher entry with Exec naming the
# installed binary by its full path, so the entry works whether or not the
# prefix's bin is on PATH. DESTDIR is left out: it only stages the files.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/verdanell")
# Quoted as the entry format wants once the path holds more than plain
# characters; % is a field code there.
if(exec MATCHES "[^A-Za-z0-9/._+-]")
  string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
  foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\\\${special}" exec "${exec}")
  endforeach()
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
set(VERDANELL_EXEC "${exec}")
configure_file(${VERDANELL_DESKTOP_ENTRY} ${VERDANELL_DESKTOP_ENTRY_OUT} @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES ${VERDANELL_DESKTOP_ENTRY_OUT})
