# Makes a gzipped manual page from a program's --help and --version with help2man, with the
# sections of an include file (EXAMPLES, FILES, ENVIRONMENT, SEE ALSO...):
#   cmake -DHELP2MAN=... -DPROGRAM=... -DNAME=... -DINCLUDE=page.h2m -DOUTPUT=page.1.gz
#         -P ManPage.cmake
# The line of --help that names the program folder in use says where this build runs, not
# where an installed program keeps its files, so the page leaves it out.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C QT_QPA_PLATFORM=offscreen
            ${HELP2MAN} --no-info --section=1 --name=${NAME} --include=${INCLUDE} ${PROGRAM}
    OUTPUT_VARIABLE page
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR page STREQUAL "")
    message(FATAL_ERROR "help2man failed on ${PROGRAM}: ${status}")
endif()
string(REGEX REPLACE "\\.PP\nProgram folder in use:[^\n]*\n" "" page "${page}")
# The exit status, the last paragraph of a --help, is a section of its own.
string(REPLACE ".SS \"Exit status:\"" ".SH \"EXIT STATUS\"" page "${page}")
get_filename_component(plain ${OUTPUT} NAME_WLE)
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(WRITE ${folder}/${plain} "${page}")
execute_process(COMMAND gzip -n -9 -f ${folder}/${plain} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${folder}/${plain}")
endif()
