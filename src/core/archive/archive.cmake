# The unpacking inputs: zip, xz and bzip2 over libarchive, gzip over zlib: part of corvane_core,
# with the libraries only they need (global, so that the fuzz build of the engine links them too).
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET GLOBAL libarchive)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET GLOBAL zlib)

target_sources(corvane_core PRIVATE
    archive/archive_input.cpp
    archive/gzip_input.cpp
    archive/packed_input.cpp
    archive/packing.cpp
)
target_link_libraries(corvane_core PRIVATE PkgConfig::LIBARCHIVE PkgConfig::ZLIB)
