# Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature on:
# the fortified C library functions (-D_FORTIFY_SOURCE=2), the stack protector, format string
# checks, and a read-only relocation table bound at start (-Wl,-z,relro -Wl,-z,now). The
# build type keeps its own optimisation and debug options; the sanitizer and fuzz builds,
# which instrument the code their own way, go without.
option(CORVANE_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
if(NOT CORVANE_HARDENING OR CORVANE_SANITIZE OR CORVANE_FUZZ)
    return()
endif()
find_program(CORVANE_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

# The flags of one kind (CPPFLAGS, CXXFLAGS, LDFLAGS) as a list.
function(corvane_debian_flags kind out_var)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${CORVANE_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed: ${status}")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Optimisation and debug information are the build type's; the path map would name the
    # folder CMake ran in.
    list(FILTER flags EXCLUDE REGEX "^-g[0-9]*$|^-O[0-9sgz]?$|^-ffile-prefix-map=")
    set(${out_var} ${flags} PARENT_SCOPE)
endfunction()

corvane_debian_flags(CPPFLAGS corvane_cppflags)
corvane_debian_flags(CXXFLAGS corvane_cxxflags)
corvane_debian_flags(LDFLAGS corvane_ldflags)
add_compile_options(${corvane_cppflags} ${corvane_cxxflags})
add_link_options(${corvane_ldflags})
message(STATUS "Hardening: ${corvane_cppflags} ${corvane_cxxflags} ${corvane_ldflags}")
