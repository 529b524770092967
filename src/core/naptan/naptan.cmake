# The NaPTAN 2.x StopPoint reader and the grid converter (geo/): part of corvane_core, with the
# libraries only they need (global, so that the fuzz build of the engine links them too).
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET GLOBAL libxml-2.0)
pkg_check_modules(PROJ REQUIRED IMPORTED_TARGET GLOBAL proj)

target_sources(corvane_core PRIVATE
    naptan/attribute_bound.cpp
    naptan/decoding_source.cpp
    naptan/document_head.cpp
    geo/grid_converter.cpp
    naptan/packed_stops.cpp
    naptan/piece_reader.cpp
    naptan/root_element_scan.cpp
    naptan/stop_marker_scan.cpp
    naptan/stop_point_classifier.cpp
    naptan/stop_point_messages.cpp
    naptan/stop_point_parser.cpp
    naptan/stop_point_reader.cpp
    naptan/stop_point_start.cpp
    naptan/stream_source.cpp
    naptan/stop_table_filler.cpp
    naptan/xml_error_text.cpp
)
find_package(Threads REQUIRED GLOBAL)
# libxml2 and PROJ are the reader's own business: their headers stay out of the engine's
# interface, and a target that reaches into the reader's inner parts names them itself.
target_link_libraries(corvane_core PRIVATE PkgConfig::LIBXML2 PkgConfig::PROJ)
target_link_libraries(corvane_core PUBLIC Threads::Threads)
