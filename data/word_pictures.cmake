# The word pictures in Gra/: one enciphered card per word of pictures.tsv, drawn by
# qm-word-pictures from the colour emoji font. A stamp stands for the whole set.
set(_qm_word_pictures_stamp ${CMAKE_CURRENT_BINARY_DIR}/word_pictures.stamp)
add_custom_command(
  OUTPUT ${_qm_word_pictures_stamp}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:qm-word-pictures>
          ${CMAKE_CURRENT_SOURCE_DIR}/pictures.tsv ${QM_SHARE_DIR}/Gra
  COMMAND ${CMAKE_COMMAND} -E touch ${_qm_word_pictures_stamp}
  DEPENDS qm-word-pictures ${CMAKE_CURRENT_SOURCE_DIR}/pictures.tsv
  COMMENT "Drawing the word pictures"
  VERBATIM)
add_custom_target(word_pictures ALL DEPENDS ${_qm_word_pictures_stamp})

function(_qm_word_picture_consumers)
  foreach(_t quillmate test_assistant)
    if(TARGET ${_t})
      add_dependencies(${_t} word_pictures)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _qm_word_picture_consumers)
