# nlohmann-json for the Windows build: the header-only library's headers,
# copied from the host's package into the build tree (see CLI11Config.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/HeaderOnly.cmake)
nelkor_header_only(nlohmann_json::nlohmann_json /usr/include/nlohmann nlohmann)
