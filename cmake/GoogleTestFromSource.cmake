# GoogleTest built from Debian's source (libgtest-dev ships it in
# /usr/src/googletest) with the build's own compiler: a cross build finds no
# GoogleTest library made for its target system. Gives the targets that
# find_package(GTest) would: GTest::gtest and GTest::gtest_main (the source
# defines both).
set(googletest_source /usr/src/googletest)
if(NOT EXISTS ${googletest_source}/CMakeLists.txt)
  message(FATAL_ERROR "${googletest_source} is missing: install libgtest-dev")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${googletest_source} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
