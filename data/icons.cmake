# The icons in Gra/: toolbar pictures as <n>.svg, message-box pictures as box-<name>.svg, and the
# application icon both as quillmate.svg and as the 256-pixel quillmate.png the desktop uses.
set(_qm_gra_dir ${QM_SHARE_DIR}/Gra)
set(_qm_icon_src ${CMAKE_CURRENT_SOURCE_DIR}/icons)
set(_qm_icons)
file(MAKE_DIRECTORY ${_qm_gra_dir})

function(_qm_copy_icon src dst)
  add_custom_command(
    OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst}
    DEPENDS ${src}
    VERBATIM)
  set(_qm_icons ${_qm_icons} ${dst} PARENT_SCOPE)
endfunction()

foreach(_n RANGE 1 24)
  _qm_copy_icon(${_qm_icon_src}/toolbar/${_n}.svg ${_qm_gra_dir}/${_n}.svg)
endforeach()
foreach(_b question information warning critical)
  _qm_copy_icon(${_qm_icon_src}/box/${_b}.svg ${_qm_gra_dir}/box-${_b}.svg)
endforeach()
_qm_copy_icon(${_qm_icon_src}/quillmate.svg ${_qm_gra_dir}/quillmate.svg)

add_custom_command(
  OUTPUT ${_qm_gra_dir}/quillmate.png
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:qm-render-svg>
          ${_qm_icon_src}/quillmate.svg ${_qm_gra_dir}/quillmate.png 256
  DEPENDS qm-render-svg ${_qm_icon_src}/quillmate.svg
  COMMENT "Drawing the application icon"
  VERBATIM)
list(APPEND _qm_icons ${_qm_gra_dir}/quillmate.png)
add_custom_target(icons ALL DEPENDS ${_qm_icons})

function(_qm_icon_consumers)
  foreach(_t quillmate test_platform test_app)
    if(TARGET ${_t})
      add_dependencies(${_t} icons)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _qm_icon_consumers)
