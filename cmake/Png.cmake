# libpng as the target PNG::PNG, linked statically as the programs are:
# Debian's archive and zlib's on Linux; on Windows, built from Debian's
# source with the cross compiler (cmake/PngFromSource.cmake), over the
# MinGW-w64 zlib of libz-mingw-w64-dev.
if(TARGET PNG::PNG)
  return()
endif()
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PngFromSource.cmake)
  return()
endif()
find_library(NELKOR_PNG_ARCHIVE NAMES libpng16.a libpng.a REQUIRED)
find_path(NELKOR_PNG_HEADERS png.h REQUIRED)
find_library(NELKOR_MATH_LIBRARY m)
add_library(PNG::PNG STATIC IMPORTED GLOBAL)
set_target_properties(PNG::PNG PROPERTIES IMPORTED_LOCATION ${NELKOR_PNG_ARCHIVE})
target_include_directories(PNG::PNG SYSTEM INTERFACE ${NELKOR_PNG_HEADERS})
target_link_libraries(PNG::PNG INTERFACE ZLIB::ZLIB $<$<BOOL:${NELKOR_MATH_LIBRARY}>:${NELKOR_MATH_LIBRARY}>)
