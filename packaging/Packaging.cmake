# Installs both programs with their man pages, the command line's shell
# completions, and the window's desktop entry, file types, icons and AppStream
# metadata in their standard places, and makes a Debian package of them with
# CPack (cpack -G DEB in the build folder). A Windows build lays out and packs
# a zip instead (PackagingWindows.cmake).
set(installed_files)  # below the prefix, for the install check

# What every package says of itself (the Windows programs' version
# information too).
set(CPACK_PACKAGE_NAME nelkor-disk)
set(CPACK_PACKAGE_VENDOR "Nelkor disk investigator developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Look inside Nelkor DFS and ADFS disk images and copy files out")
set(CPACK_PACKAGE_DESCRIPTION
    "A window program, nelkor-disk-investigator, and a command line, nelkor-disk, that read DFS and ADFS floppy-disk images of the Nelkor 8-bit computer: they show the disk's title and catalogue, walk the ADFS directory tree, and write a file's bytes to the host.")

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
elseif(TARGET nelkor-disk)
  install(TARGETS nelkor-disk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/nelkor-disk.1.in ${PROJECT_BINARY_DIR}/packaging/nelkor-disk.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/nelkor-disk.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(completion ${NELKOR_COMPLETION_FOLDER})  # made from the table of commands (cli/CMakeLists.txt)
  install(FILES ${completion}/nelkor-disk.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME nelkor-disk)
  install(FILES ${completion}/_nelkor-disk DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
  install(FILES ${completion}/nelkor-disk.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
  list(APPEND installed_files ${CMAKE_INSTALL_BINDIR}/nelkor-disk ${CMAKE_INSTALL_MANDIR}/man1/nelkor-disk.1
       ${CMAKE_INSTALL_DATADIR}/bash-completion/completions/nelkor-disk
       ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions/_nelkor-disk
       ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d/nelkor-disk.fish)
endif()

if(TARGET nelkor-disk-investigator AND NOT WIN32)
  set(metainfo org.example.nelkor_disk.investigator.metainfo.xml)
  install(TARGETS nelkor-disk-investigator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/nelkor-disk-investigator.1.in
                 ${PROJECT_BINARY_DIR}/packaging/nelkor-disk-investigator.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/nelkor-disk-investigator.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/nelkor-disk-investigator.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/nelkor-disk.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  list(APPEND installed_files ${CMAKE_INSTALL_BINDIR}/nelkor-disk-investigator
       ${CMAKE_INSTALL_MANDIR}/man1/nelkor-disk-investigator.1
       ${CMAKE_INSTALL_DATADIR}/applications/nelkor-disk-investigator.desktop
       ${CMAKE_INSTALL_DATADIR}/metainfo/${metainfo}
       ${CMAKE_INSTALL_DATADIR}/mime/packages/nelkor-disk.xml)

  # The icon under the name the desktop entry gives, as the window's build
  # draws it (packaging/icons/Icons.cmake).
  foreach(variable NELKOR_ICON_SVG NELKOR_ICON_SIZES NELKOR_ICON_FOLDER)
    get_directory_property(${variable} DIRECTORY ${PROJECT_SOURCE_DIR}/ui DEFINITION ${variable})
  endforeach()
  set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${NELKOR_ICON_SVG} DESTINATION ${hicolor}/scalable/apps RENAME nelkor-disk-investigator.svg)
  list(APPEND installed_files ${hicolor}/scalable/apps/nelkor-disk-investigator.svg)
  foreach(size IN LISTS NELKOR_ICON_SIZES)
    install(FILES ${NELKOR_ICON_FOLDER}/${size}/nelkor-disk.png DESTINATION ${hicolor}/${size}x${size}/apps
            RENAME nelkor-disk-investigator.png)
    list(APPEND installed_files ${hicolor}/${size}x${size}/apps/nelkor-disk-investigator.png)
  endforeach()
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
  add_test(NAME windows_icon COMMAND ${CMAKE_COMMAND} -DICO=${CMAKE_CURRENT_LIST_DIR}/icons/nelkor-disk.ico
                                     -P ${CMAKE_CURRENT_LIST_DIR}/icons/CheckIco.cmake)
  set_tests_properties(install_layout PROPERTIES TIMEOUT 300)
  if(NOT WIN32)
    add_test(NAME debian_package
             COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBUILD=${PROJECT_BINARY_DIR}
                     -DOUTPUT=${PROJECT_BINARY_DIR}/package-check
                     "-DEXPECTED=${installed_files}" -P ${CMAKE_CURRENT_LIST_DIR}/CheckPackage.cmake)
    set_tests_properties(debian_package PROPERTIES TIMEOUT 300)
  endif()
endif()

# The desktop's caches (file types, icons, the desktop entries' file types,
# man pages) are brought up to date by the triggers that Debian's
# shared-mime-info, hicolor-icon-theme, desktop-file-utils and man-db
# packages hold on the folders these files go to, so the package needs no
# maintainer scripts of its own.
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
