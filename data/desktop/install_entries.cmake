# Run by `cmake --install`: writes each program's .desktop entry with the path it is installed
# at, so the menu starts it whether or not the prefix's bin/ is on the PATH, and lets the
# desktop know of the new entries and document type. Expects QM_DESKTOP_ENTRIES (pairs of
# template and program name) and QM_DESKTOP_STAGE (a folder in the build tree).

# Desktop entry quoting: an argument with reserved characters goes inside double quotes, where
# the quote, backtick, dollar and backslash take a backslash before them; the key file then
# doubles every backslash again, and a literal percent sign is written twice.
function(qm_desktop_exec program out)
  set(q "${program}")
  if(q MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" q "${q}")
    string(REPLACE "\"" "\\\"" q "${q}")
    string(REPLACE "`" "\\`" q "${q}")
    string(REPLACE "$" "\\$" q "${q}")
    set(q "\"${q}\"")
  endif()
  string(REPLACE "\\" "\\\\" q "${q}")
  string(REPLACE "%" "%%" q "${q}")
  set(${out} "${q}" PARENT_SCOPE)
endfunction()

get_filename_component(_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(_entries ${QM_DESKTOP_ENTRIES})
while(_entries)
  list(POP_FRONT _entries _template _program)
  qm_desktop_exec("${_prefix}/bin/${_program}" QM_EXEC)
  get_filename_component(_name "${_template}" NAME_WLE)
  configure_file("${_template}" "${QM_DESKTOP_STAGE}/${_name}" @ONLY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
       FILES "${QM_DESKTOP_STAGE}/${_name}")
endwhile()

# A package's install hooks do this for the system; an install straight into a prefix does it
# here. Without the tools the desktop catches up at its next refresh.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(_qm_update_mime update-mime-database)
  find_program(_qm_update_desktop update-desktop-database)
  if(_qm_update_mime)
    execute_process(COMMAND "${_qm_update_mime}" "${CMAKE_INSTALL_PREFIX}/share/mime")
  endif()
  if(_qm_update_desktop)
    execute_process(COMMAND "${_qm_update_desktop}" "${CMAKE_INSTALL_PREFIX}/share/applications")
  endif()
endif()
