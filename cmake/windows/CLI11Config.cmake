# CLI11 for the Windows build: the header-only library's headers, copied from
# the host's package into the build tree, so that no other header of the
# host's /usr/include can come before MinGW's own.
include(${CMAKE_CURRENT_LIST_DIR}/HeaderOnly.cmake)
nelkor_header_only(CLI11::CLI11 /usr/include/CLI CLI)
