# The introduction that quillmate-intro shows, Intro.rtf in the program folder.
add_custom_command(
  OUTPUT ${QM_SHARE_DIR}/Intro.rtf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/Intro.rtf
          ${QM_SHARE_DIR}/Intro.rtf
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Intro.rtf
  VERBATIM)
add_custom_target(intro_document ALL DEPENDS ${QM_SHARE_DIR}/Intro.rtf)

function(_qm_intro_consumers)
  foreach(_t quillmate-intro test_intro test_app)
    if(TARGET ${_t})
      add_dependencies(${_t} intro_document)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _qm_intro_consumers)
