# data/help.txt is written once for every system the game is built for. A line that starts with
# "x11|" holds only where the window system is X11 (GLUT's options for X): that room prints it
# without the mark, the others leave it out. Writes the help of PLATFORM's room to FILE, touching
# it only when it changes.
#   pelloria_help_text(PLATFORM FILE)
function(pelloria_help_text platform file)
    set(source ${PROJECT_SOURCE_DIR}/data/help.txt)
    file(READ ${source} text)
    # Every line, the first too, after a line end: a mark is a line end and x11|.
    set(text "\n${text}")
    if(platform STREQUAL x11)
        string(REPLACE "\nx11|" "\n" text "${text}")
    else()
        string(REGEX REPLACE "\nx11\\|[^\n]*" "" text "${text}")
    endif()
    string(SUBSTRING "${text}" 1 -1 text)
    file(WRITE ${file}.new "${text}")
    configure_file(${file}.new ${file} COPYONLY)
    file(REMOVE ${file}.new)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
