# The unpacking inputs (zip, gzip, xz, bzip2) over libarchive: part of corvane_core, with the
# library only they need (global, so that the fuzz build of the engine links it too).
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET GLOBAL libarchive)

target_sources(corvane_core PRIVATE
    archive/archive_input.cpp
    archive/packing.cpp
)
target_link_libraries(corvane_core PRIVATE PkgConfig::LIBARCHIVE)
