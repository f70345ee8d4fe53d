# Installs a build into a fresh prefix and checks what lands there: exactly
# the files expected, each in its standard place; the window's desktop files
# (CheckDesktop.cmake); the man pages free of mark-up faults; and the
# installed command line runs. Everything it writes stays in PREFIX and
# PREFIX.scratch. Run by CTest as
#   cmake -DBUILD=... -DPREFIX=... -DVERSION=... "-DEXPECTED=a;b" -P CheckInstall.cmake
set(scratch ${PREFIX}.scratch)
file(REMOVE_RECURSE ${PREFIX} ${scratch})
file(MAKE_DIRECTORY ${scratch}/home ${scratch}/files)

find_program(found_groff groff)
if(NOT found_groff)
  message(FATAL_ERROR "groff is needed for the install check: install Debian's groff-base")
endif()

# Runs a command that must succeed and say nothing.
function(run_quietly what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(failed OR NOT said STREQUAL "")
    message(FATAL_ERROR "${what}: ${said}")
  endif()
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install into ${PREFIX} failed")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
list(SORT EXPECTED)
if(NOT installed STREQUAL EXPECTED)
  set(missing ${EXPECTED})
  list(REMOVE_ITEM missing ${installed})
  set(unexpected ${installed})
  list(REMOVE_ITEM unexpected ${EXPECTED})
  message(FATAL_ERROR "not installed: ${missing}\ninstalled but not expected: ${unexpected}")
endif()

set(share ${PREFIX}/share)
if(EXISTS ${share}/applications/nelkor-disk-investigator.desktop)
  include(${CMAKE_CURRENT_LIST_DIR}/CheckDesktop.cmake)
endif()

file(GLOB pages ${share}/man/man1/*.1)
foreach(page IN LISTS pages)
  run_quietly("${page} has mark-up faults" ${found_groff} -man -ww -z ${page})
endforeach()

if(EXISTS ${PREFIX}/bin/nelkor-disk)
  execute_process(COMMAND ${PREFIX}/bin/nelkor-disk --version OUTPUT_VARIABLE said RESULT_VARIABLE failed)
  if(failed OR NOT said STREQUAL "nelkor-disk ${VERSION}\n")
    message(FATAL_ERROR "the installed nelkor-disk --version said: ${said}")
  endif()
endif()
