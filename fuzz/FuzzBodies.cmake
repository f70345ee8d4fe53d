# The fuzz targets' bodies and seed images as plain libraries, shared by the
# fuzz build (fuzz/CMakeLists.txt) and the replay test (tests/fuzz); made
# once when both are built.
include_guard(GLOBAL)
add_library(nelkor_fuzz_bodies STATIC
  ${CMAKE_CURRENT_LIST_DIR}/bodies/FuzzTargets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bodies/Checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bodies/Scratch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bodies/ReaderTargets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bodies/WalkTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bodies/ExtractionTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bodies/LayoutTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bodies/CliTargets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bodies/ViewTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bodies/ContainerTargets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bodies/HfeTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bodies/HeldDisksTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bodies/PicturesTarget.cpp
)
target_include_directories(nelkor_fuzz_bodies PUBLIC ${CMAKE_CURRENT_LIST_DIR}/bodies)
# The gzip target checks against zlib's own reading, the pictures target
# reads its PNG files back with libpng.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/Png.cmake)
target_link_libraries(nelkor_fuzz_bodies PUBLIC nelkor_core PRIVATE nelkor_cli nelkor_fixtures ZLIB::ZLIB PNG::PNG)

add_library(nelkor_fuzz_seeds STATIC ${CMAKE_CURRENT_LIST_DIR}/seeds/SeedImages.cpp)
target_include_directories(nelkor_fuzz_seeds PUBLIC ${CMAKE_CURRENT_LIST_DIR}/seeds)
target_link_libraries(nelkor_fuzz_seeds PUBLIC nelkor_fixtures)
