# data/help.txt is written once for every system the game is built for. A line that starts with
# a mark, the names of rooms with commas between them and a bar ("x11|", "x11,windows|"), holds
# only in those rooms (x11, windows, web): they print it without the mark, the others leave it
# out. Writes the help of PLATFORM's room to FILE, touching it only when it changes.
#   pelloria_help_text(PLATFORM FILE)
function(pelloria_help_text platform file)
    set(source ${PROJECT_SOURCE_DIR}/data/help.txt)
    file(READ ${source} text)
    # Every line, the first too, after a line end: a mark is a line end, rooms and a bar.
    set(text "\n${text}")
    while(text MATCHES "\n([a-z0-9]+(,[a-z0-9]+)*)\\|([^\n]*)")
        set(marked "${CMAKE_MATCH_0}")
        set(line "${CMAKE_MATCH_3}")
        string(REPLACE "," ";" rooms "${CMAKE_MATCH_1}")
        if(platform IN_LIST rooms)
            string(REPLACE "${marked}" "\n${line}" text "${text}")
        else()
            string(REPLACE "${marked}" "" text "${text}")
        endif()
    endwhile()
    string(SUBSTRING "${text}" 1 -1 text)
    file(WRITE ${file}.new "${text}")
    configure_file(${file}.new ${file} COPYONLY)
    file(REMOVE ${file}.new)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
