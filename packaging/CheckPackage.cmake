# Makes the Debian package of a build, in a folder of its own, and checks
# that it installs exactly the files the install rules put below the prefix,
# below /usr. Run by CTest as
#   cmake -DCPACK=... -DBUILD=... -DOUTPUT=... "-DEXPECTED=a;b" -P CheckPackage.cmake
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
  message(FATAL_ERROR "dpkg-deb is needed for the package check: install Debian's dpkg")
endif()
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -G DEB -B ${OUTPUT}
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
file(GLOB package ${OUTPUT}/*.deb)
if(failed OR NOT package)
  message(FATAL_ERROR "cpack made no Debian package: ${said}")
endif()

execute_process(COMMAND ${DPKG_DEB} --contents ${package} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "dpkg-deb cannot read ${package}")
endif()
# One line a member, its path last, as ./usr/...; folders end in "/".
string(REGEX MATCHALL "\\./[^\n]*[^/\n]\n" members "${listing}")
list(TRANSFORM members REPLACE "^\\./(.*)\n$" "\\1")
list(TRANSFORM EXPECTED PREPEND "usr/")
list(SORT members)
list(SORT EXPECTED)
if(NOT members STREQUAL EXPECTED)
  message(FATAL_ERROR "${package} holds\n  ${members}\nnot\n  ${EXPECTED}")
endif()
