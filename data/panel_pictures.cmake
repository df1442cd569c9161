# The panels' own pictures in Gra/: the slot pictures "Mor", "Wot1" and "Ques", the sound
# picture "wav" and the What Now? choice pictures (enciphered .qms), and the type-your-word box
# icons M1..M4 (.ico), drawn by qm-panel-pictures.
set(_qm_gra_dir ${QM_SHARE_DIR}/Gra)
set(_qm_panel_pictures)
foreach(_p Mor Wot1 Ques wav What1 What3 WhatBack WhatDel WhatDeep)
  list(APPEND _qm_panel_pictures ${_qm_gra_dir}/${_p}.qms)
endforeach()
foreach(_i M1 M2 M3 M4)
  list(APPEND _qm_panel_pictures ${_qm_gra_dir}/${_i}.ico)
endforeach()

add_custom_command(
  OUTPUT ${_qm_panel_pictures}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:qm-panel-pictures> ${_qm_gra_dir}
  DEPENDS qm-panel-pictures
  COMMENT "Drawing the panel pictures"
  VERBATIM)
add_custom_target(panel_pictures ALL DEPENDS ${_qm_panel_pictures})

function(_qm_panel_picture_consumers)
  foreach(_t quillmate test_assistant)
    if(TARGET ${_t})
      add_dependencies(${_t} panel_pictures)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _qm_panel_picture_consumers)
