# The program icon: data/corvane.svg rendered at the hicolor sizes at build time, for the
# menus (installed) and for the windows (compiled in as Qt resources).
find_program(CORVANE_RSVG_CONVERT rsvg-convert REQUIRED)

set(CORVANE_ICON_SOURCE ${PROJECT_SOURCE_DIR}/data/corvane.svg)
set(CORVANE_ICON_SIZES 16 22 24 32 48 64 128 256)
set(CORVANE_ICON_ROOT ${PROJECT_BINARY_DIR}/data/icons)

# The rendered file of one size, relative to CORVANE_ICON_ROOT.
function(corvane_icon_file size out_var)
    set(${out_var} hicolor/${size}x${size}/apps/corvane.png PARENT_SCOPE)
endfunction()

# Renders the sizes in the calling directory and compiles them into target's resources as
# :/icons/hicolor/NxN/apps/corvane.png.
function(corvane_add_program_icon target)
    set(files)
    foreach(size ${CORVANE_ICON_SIZES})
        corvane_icon_file(${size} file)
        add_custom_command(OUTPUT ${CORVANE_ICON_ROOT}/${file}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVANE_ICON_ROOT}/hicolor/${size}x${size}/apps
            COMMAND ${CORVANE_RSVG_CONVERT} -w ${size} -h ${size} -o ${CORVANE_ICON_ROOT}/${file}
                    ${CORVANE_ICON_SOURCE}
            DEPENDS ${CORVANE_ICON_SOURCE}
            COMMENT "Rendering the ${size}x${size} program icon"
            VERBATIM)
        list(APPEND files ${CORVANE_ICON_ROOT}/${file})
    endforeach()
    qt_add_resources(${target} corvane_program_icon PREFIX /icons BASE ${CORVANE_ICON_ROOT}
        FILES ${files})
endfunction()
