# Installation and the Debian package: cmake --install, cpack -G DEB.
include(GNUInstallDirs)

set(corvane_man_folder ${PROJECT_BINARY_DIR}/data/man)
# The manual pages are made by help2man from the programs' --help; only builds that install
# or package the programs need them, so the benchmark and fuzz builds go without help2man.
option(CORVANE_MAN_PAGES "Make the manual pages (needs help2man)" ON)
if(CORVANE_MAN_PAGES)
    find_program(CORVANE_HELP2MAN help2man REQUIRED)
endif()

# A manual page made from the program's --help at build time and data/man/TARGET.h2m.
function(corvane_man_page target name)
    if(NOT CORVANE_MAN_PAGES)
        return()
    endif()
    set(page ${corvane_man_folder}/${target}.1.gz)
    set(include ${PROJECT_SOURCE_DIR}/data/man/${target}.h2m)
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${corvane_man_folder}
        COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${CORVANE_HELP2MAN} -DPROGRAM=$<TARGET_FILE:${target}>
                "-DNAME=${name}" -DINCLUDE=${include} -DOUTPUT=${page}
                -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
        DEPENDS ${target} ${include} ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
        COMMENT "Making the manual page of ${target}"
        VERBATIM)
    add_custom_target(${target}_man_page ALL DEPENDS ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

install(TARGETS corvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The stop symbols are built into both programs; the text is installed for those who want to
# build a map of their own with them, or compare one with a TYP editor.
install(FILES ${PROJECT_SOURCE_DIR}/data/typ/corvane-stops.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane/typ)
corvane_man_page(corvane-cli "turn a NaPTAN stop export into a Garmin map from the command line")

if(CORVANE_BUILD_APP)
    install(TARGETS corvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    corvane_man_page(corvane "turn a NaPTAN stop export into a Garmin map")
    install(FILES ${PROJECT_SOURCE_DIR}/data/${CORVANE_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/data/${CORVANE_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # The type of a NaPTAN export, the one type the desktop entry claims.
    install(FILES ${PROJECT_SOURCE_DIR}/data/${CORVANE_APP_ID}.mime.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${CORVANE_APP_ID}.xml)
    foreach(size ${CORVANE_ICON_SIZES})
        corvane_icon_file(${size} file)
        install(FILES ${CORVANE_ICON_ROOT}/${file}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    install(FILES ${CORVANE_ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    # The program finds its manual, and knows it is installed, by share/corvane beside bin.
    install(FILES ${PROJECT_SOURCE_DIR}/docs/manual/index.html
            DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane/manual)
    install(FILES ${PROJECT_SOURCE_DIR}/docs/screenshot.png ${PROJECT_SOURCE_DIR}/docs/qmapshack.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane)
endif()

# The package's copyright file (machine-readable, with the NaPTAN data's licence) and its
# changelog, gzipped as Debian wants it, in share/doc/corvane.
set(corvane_doc_folder ${CMAKE_INSTALL_DATADIR}/doc/corvane)
set(corvane_changelog ${PROJECT_BINARY_DIR}/data/changelog.gz)
add_custom_command(OUTPUT ${corvane_changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/data
    COMMAND gzip -n -9 -c ${PROJECT_SOURCE_DIR}/data/package/changelog > ${corvane_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/package/changelog
    COMMENT "Compressing the changelog")
add_custom_target(corvane_changelog ALL DEPENDS ${corvane_changelog})
install(FILES ${PROJECT_SOURCE_DIR}/data/package/copyright ${corvane_changelog}
        DESTINATION ${corvane_doc_folder})

set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Corvane developers")
set(CPACK_PACKAGE_CONTACT "The Corvane developers <corvane@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${CORVANE_PROJECT_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn a NaPTAN stop export into a Garmin map")
# Lines of the extended description stay within 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Corvane reads a NaPTAN export, the UK register of public-transport stops,
lists its stops and has the map compiler mkgmap build a Garmin map of them.
It is a Qt desktop program, corvane, with a command-line front end,
corvane-cli.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt and C++ libraries come from dpkg-shlibdeps; mkgmap and Java are only run.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "mkgmap, default-jre-headless | java-runtime-headless")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-qpa-plugins")
include(CPack)
