# What the desktop reads about an installed Quillmate: the document type's shared-mime-info
# package, the AppStream description and the icons in the hicolor theme, made into the build
# tree's share/ in the layout of an install. The programs' .desktop entries name the installed
# programs by path, so they are written when installing (data/desktop/install_entries.cmake).
set(QM_APP_ID org.tallowby.Quillmate)
set(QM_DESKTOP_SHARE ${CMAKE_BINARY_DIR}/share)
set(_qm_desktop_src ${CMAKE_CURRENT_SOURCE_DIR}/desktop)

# The software centres show pictures of the program from the web only, over https. The project
# has no public web address yet: set this to the https address where docs/ is published to
# have the pictures listed (window-1280x800.png, homophones-there.png, word-picture-dogs.png).
set(QM_SCREENSHOT_URL "" CACHE STRING
    "https address of the published docs/ folder, for the screenshots in the AppStream data")
set(QM_METAINFO_SCREENSHOTS "")
if(QM_SCREENSHOT_URL)
  if(NOT QM_SCREENSHOT_URL MATCHES "^https://")
    message(FATAL_ERROR "QM_SCREENSHOT_URL must be an https address: ${QM_SCREENSHOT_URL}")
  endif()
  string(REGEX REPLACE "/+$" "" _qm_shots "${QM_SCREENSHOT_URL}")
  set(QM_METAINFO_SCREENSHOTS
"  <screenshots>
    <screenshot type=\"default\">
      <caption>A letter being written, with a spelling mistake marked</caption>
      <image>${_qm_shots}/window-1280x800.png</image>
    </screenshot>
    <screenshot>
      <caption>Words that sound alike, each with what it means</caption>
      <image>${_qm_shots}/homophones-there.png</image>
    </screenshot>
    <screenshot>
      <caption>A picture of the word being typed</caption>
      <image>${_qm_shots}/word-picture-dogs.png</image>
    </screenshot>
  </screenshots>
")
endif()
configure_file(${_qm_desktop_src}/${QM_APP_ID}.metainfo.xml.in
               ${QM_DESKTOP_SHARE}/metainfo/${QM_APP_ID}.metainfo.xml @ONLY)
configure_file(${_qm_desktop_src}/${QM_APP_ID}.xml
               ${QM_DESKTOP_SHARE}/mime/packages/${QM_APP_ID}.xml COPYONLY)

# The icons: the program's and the document's, as drawn and at the theme's fixed sizes.
set(_qm_hicolor ${QM_DESKTOP_SHARE}/icons/hicolor)
set(_qm_theme_icons)
foreach(_kind apps mimetypes)
  if(_kind STREQUAL "apps")
    set(_svg ${CMAKE_CURRENT_SOURCE_DIR}/icons/quillmate.svg)
    set(_name ${QM_APP_ID})
  else()
    set(_svg ${_qm_desktop_src}/quillmate-document.svg)
    set(_name application-x-quillmate-document)
  endif()
  set(_dst ${_qm_hicolor}/scalable/${_kind}/${_name}.svg)
  add_custom_command(
    OUTPUT ${_dst}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_svg} ${_dst}
    DEPENDS ${_svg}
    VERBATIM)
  list(APPEND _qm_theme_icons ${_dst})
  foreach(_size 16 24 32 48 64 128 256)
    set(_dir ${_qm_hicolor}/${_size}x${_size}/${_kind})
    set(_dst ${_dir}/${_name}.png)
    add_custom_command(
      OUTPUT ${_dst}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:qm-render-svg>
              ${_svg} ${_dst} ${_size}
      DEPENDS qm-render-svg ${_svg}
      VERBATIM)
    list(APPEND _qm_theme_icons ${_dst})
  endforeach()
endforeach()
add_custom_target(theme_icons ALL DEPENDS ${_qm_theme_icons})
