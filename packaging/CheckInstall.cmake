# Installs a build into a fresh prefix and checks that each file lands in its
# standard place, that the desktop entry is valid and that the installed
# command line runs. Run by CTest as
#   cmake -DBUILD=... -DPREFIX=... -DVERSION=... "-DEXPECTED=a;b" -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install into ${PREFIX} failed")
endif()

foreach(file IN LISTS EXPECTED)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

set(desktop_entry ${PREFIX}/share/applications/nelkor-disk-investigator.desktop)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(EXISTS ${desktop_entry} AND DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop_entry}
                  RESULT_VARIABLE invalid OUTPUT_VARIABLE why ERROR_VARIABLE why)
  if(invalid OR why)
    message(FATAL_ERROR "the desktop entry is not valid: ${why}")
  endif()
endif()

if(EXISTS ${PREFIX}/bin/nelkor-disk)
  execute_process(COMMAND ${PREFIX}/bin/nelkor-disk --version OUTPUT_VARIABLE said RESULT_VARIABLE failed)
  if(failed OR NOT said STREQUAL "nelkor-disk ${VERSION}\n")
    message(FATAL_ERROR "the installed nelkor-disk --version said: ${said}")
  endif()
endif()
