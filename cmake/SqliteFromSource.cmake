# SQLite for a cross build, compiled from the amalgamation that
# scripts/setup.sh (nelkor_sqlite_amalgamation) makes from Debian's source
# package: Debian builds no SQLite for MinGW. Gives the target that the
# collection room links, nelkor_sqlite.
set(NELKOR_SQLITE_AMALGAMATION "" CACHE PATH "The folder of sqlite3.c and sqlite3.h made from Debian's source")
if(NOT EXISTS ${NELKOR_SQLITE_AMALGAMATION}/sqlite3.c)
  message(FATAL_ERROR "no sqlite3.c in '${NELKOR_SQLITE_AMALGAMATION}': run scripts/test windows, which makes it")
endif()
enable_language(C)
add_library(nelkor_sqlite STATIC ${NELKOR_SQLITE_AMALGAMATION}/sqlite3.c)
target_include_directories(nelkor_sqlite SYSTEM PUBLIC ${NELKOR_SQLITE_AMALGAMATION})
# Threads for the scan's readers; no extensions loaded, none of the
# deprecated interfaces.
target_compile_definitions(nelkor_sqlite PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_DEPRECATED
                                                 SQLITE_DQS=0)
target_compile_options(nelkor_sqlite PRIVATE -w)
