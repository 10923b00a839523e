# Writes the launcher at install time, when the prefix is known, straight into its
# destination (under DESTDIR when one is set). The launcher names the installed
# program by its full path.
#
# Expects: VELMOR_APP_ID, VELMOR_BINDIR and VELMOR_DATADIR (relative to the prefix, or
# absolute), VELMOR_LAUNCHER_TEMPLATE (the .desktop.in file, with @VELMOR_EXEC@ and
# @VELMOR_TRYEXEC@), and the install script's CMAKE_INSTALL_PREFIX.
foreach(dir BINDIR DATADIR)
  if(NOT IS_ABSOLUTE "${VELMOR_${dir}}")
    set(VELMOR_${dir} "${CMAKE_INSTALL_PREFIX}/${VELMOR_${dir}}")
  endif()
endforeach()
set(program "${VELMOR_BINDIR}/velmor")

# Exec is a command line: a path with a blank or another reserved character goes in
# double quotes, inside which ", `, $ and \ take a backslash. Exec and TryExec are
# also string values, whose own escaping doubles every backslash.
set(VELMOR_EXEC "${program}")
if(VELMOR_EXEC MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" VELMOR_EXEC "${VELMOR_EXEC}")
  string(REPLACE "\"" "\\\"" VELMOR_EXEC "${VELMOR_EXEC}")
  string(REPLACE "`" "\\`" VELMOR_EXEC "${VELMOR_EXEC}")
  string(REPLACE "$" "\\$" VELMOR_EXEC "${VELMOR_EXEC}")
  set(VELMOR_EXEC "\"${VELMOR_EXEC}\"")
endif()
string(REPLACE "\\" "\\\\" VELMOR_EXEC "${VELMOR_EXEC}")
string(REPLACE "\\" "\\\\" VELMOR_TRYEXEC "${program}")

set(entry "$ENV{DESTDIR}${VELMOR_DATADIR}/applications/${VELMOR_APP_ID}.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${VELMOR_LAUNCHER_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
