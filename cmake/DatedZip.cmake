# A zip that the same tree always packs byte for byte: FILES, paths within the folder STAGE of
# the current binary folder, which is emptied and then filled by the PREPARE commands (each
# starting with COMMAND), every entry dated on the release day and without the extra fields of
# owners, access and change times, which differ from build to build, and without entries of the
# folders' own: their files name them. A target NAME, built by default, makes it.
#   pelloria_dated_zip(NAME ZIP STAGE FILES file... PREPARE COMMAND ... DEPENDS dependency...)
function(pelloria_dated_zip name zip stage)
    cmake_parse_arguments(PARSE_ARGV 3 ZIPPED "" "" "FILES;PREPARE;DEPENDS")
    find_program(ZIP_PROGRAM zip REQUIRED)
    add_custom_command(OUTPUT ${zip}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
        ${ZIPPED_PREPARE}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
        COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${CMAKE_COMMAND} -E env TZ=UTC
            touch -d "${PELLORIA_RELEASE_DATE} 12:00" ${ZIPPED_FILES}
        COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${CMAKE_COMMAND} -E env TZ=UTC
            ${ZIP_PROGRAM} -q -X -D ${zip} ${ZIPPED_FILES}
        DEPENDS ${ZIPPED_DEPENDS}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        COMMENT "Packing ${zip}")
    add_custom_target(${name} ALL DEPENDS ${zip})
endfunction()
