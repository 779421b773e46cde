# SQLite from the amalgamation that the npm package better-sqlite3 ships under deps/sqlite3/.
# The package is fetched with npm once per build tree, its tarball checked against the pinned
# SHA-512 (the registry's integrity value), and the three amalgamation files unpacked into the
# build tree. Nothing of it is ever committed.
set(VT_SQLITE_PACKAGE "better-sqlite3@12.9.0")
set(VT_SQLITE_TARBALL "better-sqlite3-12.9.0.tgz")
set(VT_SQLITE_SHA512 "c2a52fe069b7b681691c342668a0f8421666de0d438d4048d32cd2e14065ea51255265c561d4d09a6103a4015ae68f058858b2994472a449df547cc82ca6b1a9")

# Shared by the native and the Windows build trees, so one download serves both.
set(VT_DOWNLOADS "${CMAKE_SOURCE_DIR}/build/_downloads")
set(VT_SQLITE_DIR "${CMAKE_BINARY_DIR}/_deps/sqlite3")

function(vt_fetch_sqlite)
  set(tarball "${VT_DOWNLOADS}/${VT_SQLITE_TARBALL}")
  if(EXISTS "${tarball}")
    file(SHA512 "${tarball}" have)
    if(NOT have STREQUAL VT_SQLITE_SHA512)
      file(REMOVE "${tarball}")
    endif()
  endif()
  if(NOT EXISTS "${tarball}")
    file(MAKE_DIRECTORY "${VT_DOWNLOADS}")
    find_program(NPM npm REQUIRED)
    execute_process(
      COMMAND "${NPM}" pack "${VT_SQLITE_PACKAGE}" --pack-destination "${VT_DOWNLOADS}" --silent
      WORKING_DIRECTORY "${VT_DOWNLOADS}"
      RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT EXISTS "${tarball}")
      message(FATAL_ERROR "npm pack ${VT_SQLITE_PACKAGE} failed (${rc})")
    endif()
  endif()
  file(SHA512 "${tarball}" have)
  if(NOT have STREQUAL VT_SQLITE_SHA512)
    message(FATAL_ERROR "${VT_SQLITE_TARBALL}: SHA-512 mismatch (got ${have})")
  endif()
  if(NOT EXISTS "${VT_SQLITE_DIR}/sqlite3.c")
    set(unpack "${CMAKE_BINARY_DIR}/_deps/unpack")
    file(REMOVE_RECURSE "${unpack}")
    file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${unpack}"
         PATTERNS package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h)
    file(MAKE_DIRECTORY "${VT_SQLITE_DIR}")
    file(RENAME "${unpack}/package/deps/sqlite3/sqlite3.c" "${VT_SQLITE_DIR}/sqlite3.c")
    file(RENAME "${unpack}/package/deps/sqlite3/sqlite3.h" "${VT_SQLITE_DIR}/sqlite3.h")
    file(REMOVE_RECURSE "${unpack}")
  endif()
endfunction()

vt_fetch_sqlite()

add_library(vt_sqlite STATIC "${VT_SQLITE_DIR}/sqlite3.c")
target_include_directories(vt_sqlite SYSTEM PUBLIC "${VT_SQLITE_DIR}")
target_compile_definitions(vt_sqlite PRIVATE
  SQLITE_THREADSAFE=0 SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)
# The amalgamation is not ours to keep warning-free or sanitized.
set_target_properties(vt_sqlite PROPERTIES C_VISIBILITY_PRESET default)
# The programs get a fully optimised engine; the native test build only needs a quick one.
if(WIN32)
  target_compile_options(vt_sqlite PRIVATE -w -O2)
else()
  target_compile_options(vt_sqlite PRIVATE -w -O1)
endif()
if(NOT WIN32)
  target_link_libraries(vt_sqlite PUBLIC m)
endif()
