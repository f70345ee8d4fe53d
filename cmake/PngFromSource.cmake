# libpng for the Windows build, compiled from Debian's source package with
# the cross compiler: Debian builds it for Linux only. The source is
# unpacked into build/debian-source/ by scripts/setup.sh's
# nelkor_debian_source, run here when it is not there yet. Gives PNG::PNG,
# a static library over ZLIB::ZLIB (libz-mingw-w64-dev). The library's own
# build files are not used: its pnglibconf.h is the prebuilt one its
# source ships, and none of its programs, tests or install rules are wanted.
file(GLOB nelkor_png_found LIST_DIRECTORIES true ${CMAKE_CURRENT_LIST_DIR}/../build/debian-source/libpng1.6-*)
if(NOT nelkor_png_found)
  execute_process(COMMAND bash -c "source scripts/setup.sh && nelkor_debian_source libpng1.6"
                  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/.. OUTPUT_VARIABLE nelkor_png_found
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0)
    message(FATAL_ERROR "libpng's Debian source could not be unpacked into build/debian-source/")
  endif()
endif()
list(GET nelkor_png_found 0 png_source)
message(STATUS "libpng from ${png_source}")

enable_language(C)
set(png_files png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c
              pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c)
list(TRANSFORM png_files PREPEND ${png_source}/)
configure_file(${png_source}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/libpng/pnglibconf.h COPYONLY)
add_library(nelkor_png STATIC ${png_files})
target_include_directories(nelkor_png SYSTEM PUBLIC ${png_source} ${CMAKE_BINARY_DIR}/libpng)
target_link_libraries(nelkor_png PUBLIC ZLIB::ZLIB)
# Its own code, not ours: built as its authors build it, without our warnings.
target_compile_options(nelkor_png PRIVATE -w)
add_library(PNG::PNG ALIAS nelkor_png)
