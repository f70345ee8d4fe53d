# The Windows release: a zip to be unpacked anywhere, of nelkor-disk.exe, the
# window program nelkor-disk-investigator.exe when it is built, the README
# and the sample disks; and, with the window program, an installer of the
# same files (windows/nelkor-disk.wxs). cpack in the build folder makes both.
# Included by Packaging.cmake, which adds the install check and the
# package's name; the programs' resources are windows/Resources.cmake's.
include(${CMAKE_CURRENT_LIST_DIR}/windows/Resources.cmake)
list(APPEND installed_files nelkor-disk.exe README.md examples/sample-dfs.img examples/sample-adfs.adf)

# Stripping a Windows program (cpack strips them) writes the time into its
# header: one time for every strip of this build keeps the zip's programs and
# the installer's the same, byte for byte. string(TIMESTAMP) takes
# SOURCE_DATE_EPOCH when it is set, as reproducible builds set it.
string(TIMESTAMP strip_time "%s" UTC)
install(CODE "set(ENV{SOURCE_DATE_EPOCH} ${strip_time})")
install(TARGETS nelkor-disk RUNTIME DESTINATION .)
if(TARGET nelkor-disk-investigator)
  install(TARGETS nelkor-disk-investigator RUNTIME DESTINATION .)
  list(APPEND installed_files nelkor-disk-investigator.exe)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/examples/sample-dfs.img ${PROJECT_SOURCE_DIR}/examples/sample-adfs.adf
        DESTINATION examples)

set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

if(TARGET nelkor-disk-investigator)
  find_program(NELKOR_WIXL wixl)
  find_program(NELKOR_MSIBUILD msibuild)
  find_program(NELKOR_MSIINFO msiinfo)
  list(APPEND CPACK_GENERATOR External)
  set(CPACK_EXTERNAL_ENABLE_STAGING ON)
  set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/windows/MakeInstaller.cmake)
  set(CPACK_NELKOR_WXS ${CMAKE_CURRENT_LIST_DIR}/windows/nelkor-disk.wxs)
  set(CPACK_NELKOR_ICO ${NELKOR_ICO})
  set(CPACK_NELKOR_WIXL ${NELKOR_WIXL})
  set(CPACK_NELKOR_MSIBUILD ${NELKOR_MSIBUILD})
  set(CPACK_NELKOR_MSIINFO ${NELKOR_MSIINFO})

  # The release made afresh and the installer read back with msitools; the
  # package it leaves is the one tests/packaging installs under Wine.
  if(NELKOR_BUILD_TESTS)
    set(output ${PROJECT_BINARY_DIR}/installer-check)
    set(NELKOR_WINDOWS_INSTALLER ${output}/${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}.msi)
    add_test(NAME windows_installer
             COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DOUTPUT=${output}
                     -DVERSION=${PROJECT_VERSION} "-DEXPECTED=${installed_files}"
                     -P ${CMAKE_CURRENT_LIST_DIR}/windows/CheckInstaller.cmake)
    set_tests_properties(windows_installer PROPERTIES FIXTURES_SETUP windows_installer TIMEOUT 300)
  endif()
endif()
