# Compiles one layout's help file: stages the pages, the layout's style sheet and the pictures
# (drawn as SVG, rendered to PNG), writes the project file and the contents and index files in code
# page 936, runs chmcmd, clears its time stamps and writes the file's MD5 digest beside it.
# Variables: SOURCE_DIR STAGE_DIR LAYOUT CHMCMD RSVG_CONVERT NORMALISE CODEPAGE OUTPUT_FILE DIGEST_FILE.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${STAGE_DIR}/images")

file(GLOB pages RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.htm")
foreach(page IN LISTS pages)
    file(COPY_FILE "${SOURCE_DIR}/${page}" "${STAGE_DIR}/${page}")
endforeach()
file(COPY_FILE "${SOURCE_DIR}/layouts/${LAYOUT}.css" "${STAGE_DIR}/style.css")

set(pictures)
file(GLOB drawings RELATIVE "${SOURCE_DIR}/images" "${SOURCE_DIR}/images/*.svg")
foreach(drawing IN LISTS drawings)
    string(REGEX REPLACE "\\.svg$" ".png" picture "${drawing}")
    execute_process(COMMAND "${RSVG_CONVERT}" --format=png --output "${STAGE_DIR}/images/${picture}"
                            "${SOURCE_DIR}/images/${drawing}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "rsvg-convert failed on ${drawing}")
    endif()
    list(APPEND pictures "images/${picture}")
endforeach()

# One file name a line, sorted, so the container's layout never depends on the file system.
set(files ${pages} style.css ${pictures})
list(SORT files)
list(JOIN files "\n" HELP_FILES)
# The window a stand-alone viewer opens: the size of the main window of that layout.
if(LAYOUT STREQUAL "compact")
    set(HELP_WINDOW_RECT "0,0,994,687")
else()
    set(HELP_WINDOW_RECT "0,0,1270,822")
endif()
configure_file("${SOURCE_DIR}/help.hhp.in" "${STAGE_DIR}/help.utf8.hhp" @ONLY)

# The help file declares Simplified Chinese (0x804), so viewers decode its title, home page name,
# contents and index in code page 936; chmcmd stores those bytes as it reads them.
foreach(conversion "${STAGE_DIR}/help.utf8.hhp|help.hhp" "${SOURCE_DIR}/help.hhc|help.hhc"
                   "${SOURCE_DIR}/help.hhk|help.hhk")
    string(REPLACE "|" ";" conversion "${conversion}")
    list(GET conversion 0 from)
    list(GET conversion 1 to)
    execute_process(COMMAND "${CODEPAGE}" "${from}" "${STAGE_DIR}/${to}" RESULT_VARIABLE status
                    ERROR_VARIABLE codepage_error)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "could not store ${from} in code page 936: ${codepage_error}")
    endif()
endforeach()
file(REMOVE "${STAGE_DIR}/help.utf8.hhp")

# chmcmd reports success even when it fails: the file it writes is the proof.
set(compiled "${STAGE_DIR}/help.chm")
execute_process(COMMAND "${CHMCMD}" --no-html-scan help.hhp WORKING_DIRECTORY "${STAGE_DIR}"
                OUTPUT_VARIABLE chmcmd_output ERROR_VARIABLE chmcmd_output)
if(NOT EXISTS "${compiled}")
    message(FATAL_ERROR "chmcmd wrote no help file:\n${chmcmd_output}")
endif()
execute_process(COMMAND "${NORMALISE}" "${compiled}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not clear the time stamps of ${compiled}")
endif()

file(COPY_FILE "${compiled}" "${OUTPUT_FILE}")
file(MD5 "${OUTPUT_FILE}" digest)
file(WRITE "${DIGEST_FILE}" "${digest}")
