# The words never offered (never-suggest.txt), copied as they are to Files/ in the program
# folder. Without the list the build goes on: nothing is then kept out of the suggestions.
set(_qm_never_suggest_source ${CMAKE_CURRENT_LIST_DIR}/never-suggest.txt)
set(_qm_never_suggest_file ${QM_SHARE_DIR}/Files/never-suggest.txt)
# A list deleted or brought back is noticed at the next build: either changes the folder.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR})
if(EXISTS ${_qm_never_suggest_source})
  add_custom_command(
    OUTPUT ${_qm_never_suggest_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QM_SHARE_DIR}/Files
    COMMAND ${CMAKE_COMMAND} -E copy ${_qm_never_suggest_source} ${_qm_never_suggest_file}
    DEPENDS ${_qm_never_suggest_source}
    COMMENT "Copying the words never offered"
    VERBATIM)
  add_custom_target(never_suggest_data ALL DEPENDS ${_qm_never_suggest_file})

  function(_qm_never_suggest_consumers)
    foreach(_t quillmate quillmate-suggest test_spelling test_assistant test_app)
      if(TARGET ${_t})
        add_dependencies(${_t} never_suggest_data)
      endif()
    endforeach()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _qm_never_suggest_consumers)
else()
  message(WARNING "No ${_qm_never_suggest_source}: every word may be offered as a suggestion")
  # A copy left by an earlier build would still be read.
  file(REMOVE ${_qm_never_suggest_file})
endif()
