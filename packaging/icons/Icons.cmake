# Draws the program's picture, nelkor-disk.svg, as a PNG at each size of the
# desktop icon theme, with rsvg-convert (Debian's librsvg2-bin). Leaves
#   NELKOR_ICON_SVG      the picture itself
#   NELKOR_ICON_SIZES    the sizes drawn, in pixels
#   NELKOR_ICON_WINDOW_SIZES  those the window carries, for its frame and
#                        the task switcher; the larger ones, the icon theme's,
#                        would be sent to the display at every start
#   NELKOR_ICON_FOLDER   the folder that holds SIZE/nelkor-disk.png
#   NELKOR_ICON_PNGS     every PNG drawn
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert draws the icons: install Debian's librsvg2-bin")
endif()

set(NELKOR_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/nelkor-disk.svg)
set(NELKOR_ICON_SIZES 16 24 32 48 64 128 256)
set(NELKOR_ICON_WINDOW_SIZES 16 24 32 48 64)
set(NELKOR_ICON_FOLDER ${PROJECT_BINARY_DIR}/icons)
set(NELKOR_ICON_PNGS)
foreach(size IN LISTS NELKOR_ICON_SIZES)
  set(png ${NELKOR_ICON_FOLDER}/${size}/nelkor-disk.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${NELKOR_ICON_FOLDER}/${size}
                     COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${NELKOR_ICON_SVG}
                     DEPENDS ${NELKOR_ICON_SVG}
                     COMMENT "Drawing the ${size}x${size} icon" VERBATIM)
  list(APPEND NELKOR_ICON_PNGS ${png})
endforeach()
add_custom_target(nelkor_icons ALL DEPENDS ${NELKOR_ICON_PNGS})
