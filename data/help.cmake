# The help pages in Help/ (the full help, the shorter reference in Help/trad and their
# pictures) and the quick tips, Files/Advice.txt.
set(_qm_help_src ${CMAKE_CURRENT_SOURCE_DIR}/help)
set(_qm_help_outputs)
file(GLOB_RECURSE _qm_help_files CONFIGURE_DEPENDS RELATIVE ${_qm_help_src}
  ${_qm_help_src}/*.html ${_qm_help_src}/*.svg ${_qm_help_src}/*.png)
foreach(_f ${_qm_help_files})
  set(_dst ${QM_SHARE_DIR}/Help/${_f})
  add_custom_command(
    OUTPUT ${_dst}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_qm_help_src}/${_f} ${_dst}
    DEPENDS ${_qm_help_src}/${_f}
    VERBATIM)
  list(APPEND _qm_help_outputs ${_dst})
endforeach()
add_custom_command(
  OUTPUT ${QM_SHARE_DIR}/Files/Advice.txt
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/advice.txt
          ${QM_SHARE_DIR}/Files/Advice.txt
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/advice.txt
  VERBATIM)
list(APPEND _qm_help_outputs ${QM_SHARE_DIR}/Files/Advice.txt)
add_custom_target(help_pages ALL DEPENDS ${_qm_help_outputs})

function(_qm_help_consumers)
  foreach(_t quillmate test_help test_app)
    if(TARGET ${_t})
      add_dependencies(${_t} help_pages)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _qm_help_consumers)
