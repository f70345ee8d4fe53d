# The Windows release, a zip to be unpacked anywhere: nelkor-disk.exe, the
# window program nelkor-disk-investigator.exe when it is built, the README
# and the sample disks. Included by Packaging.cmake, which adds the
# install check and the package's name.
list(APPEND installed_files nelkor-disk.exe README.md examples/sample-dfs.img examples/sample-adfs.adf)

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
