# Installs both programs with the desktop entry, the icon and the man page in
# their standard places, and makes a Debian package of them with CPack
# (cpack -G DEB in the build folder). A Windows build lays out and packs a
# zip instead (PackagingWindows.cmake).
set(installed_files)  # below the prefix, for the install check

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
elseif(TARGET nelkor-disk)
  install(TARGETS nelkor-disk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/nelkor-disk.1.in ${PROJECT_BINARY_DIR}/packaging/nelkor-disk.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/nelkor-disk.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  list(APPEND installed_files ${CMAKE_INSTALL_BINDIR}/nelkor-disk ${CMAKE_INSTALL_MANDIR}/man1/nelkor-disk.1)
endif()

if(TARGET nelkor-disk-investigator)
  set(icon_folder ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
  install(TARGETS nelkor-disk-investigator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/nelkor-disk-investigator.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/ui/MAINICON.xpm DESTINATION ${icon_folder}
          RENAME nelkor-disk-investigator.xpm)
  list(APPEND installed_files ${CMAKE_INSTALL_BINDIR}/nelkor-disk-investigator
       ${CMAKE_INSTALL_DATADIR}/applications/nelkor-disk-investigator.desktop
       ${icon_folder}/nelkor-disk-investigator.xpm)
endif()

# The sample disks, for a first try of both programs.
if(NOT WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/examples/sample-dfs.img ${PROJECT_SOURCE_DIR}/examples/sample-adfs.adf
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  list(APPEND installed_files ${CMAKE_INSTALL_DOCDIR}/examples/sample-dfs.img
       ${CMAKE_INSTALL_DOCDIR}/examples/sample-adfs.adf)
endif()

if(NELKOR_BUILD_TESTS)
  add_test(NAME install_layout
           COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DPREFIX=${PROJECT_BINARY_DIR}/install-check
                   -DVERSION=${PROJECT_VERSION} "-DEXPECTED=${installed_files}"
                   -P ${CMAKE_CURRENT_LIST_DIR}/CheckInstall.cmake)
endif()

set(CPACK_PACKAGE_NAME nelkor-disk)
set(CPACK_PACKAGE_VENDOR "Nelkor disk investigator developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Look inside Nelkor DFS and ADFS disk images and copy files out")
set(CPACK_PACKAGE_DESCRIPTION
    "A window program, nelkor-disk-investigator, and a command line, nelkor-disk, that read DFS and ADFS floppy-disk images of the Nelkor 8-bit computer: they show the disk's title and catalogue, walk the ADFS directory tree, and write a file's bytes to the host.")
if(NOT WIN32)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Nelkor disk investigator developers")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
