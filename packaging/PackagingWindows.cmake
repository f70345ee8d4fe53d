# The Windows release: a .zip (cpack in the build folder) holding
# nelkor-disk.exe, the README and the sample disks, to be unpacked anywhere.
set(installed_files nelkor-disk.exe README.md examples/sample-dfs.img examples/sample-adfs.adf)

install(TARGETS nelkor-disk RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/examples/sample-dfs.img ${PROJECT_SOURCE_DIR}/examples/sample-adfs.adf
        DESTINATION examples)

if(NELKOR_BUILD_TESTS)
  add_test(NAME install_layout
           COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DPREFIX=${PROJECT_BINARY_DIR}/install-check
                   -DVERSION=${PROJECT_VERSION} "-DEXPECTED=${installed_files}"
                   -P ${CMAKE_CURRENT_LIST_DIR}/CheckInstall.cmake)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME nelkor-disk)
set(CPACK_PACKAGE_VENDOR "Nelkor disk investigator developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Look inside Nelkor DFS and ADFS disk images and copy files out")
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
