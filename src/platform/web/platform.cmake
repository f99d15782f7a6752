# The web: a page in a browser, built with Emscripten. The browser's GLUT (Emscripten's) runs the
# window, its keys and its timers; the GL 1.1 that the game draws with is ours, on WebGL, with
# freeglut's solids built from freeglut's own source. Included by src/CMakeLists.txt.
list(APPEND PELLORIA_CORE_SOURCES
    platform/web/DesktopWindow.cpp
    platform/web/GlutAdditions.cpp
    platform/web/PageCalls.cpp
    platform/web/ParentConsole.cpp
    platform/web/SwapControl.cpp
    platform/web/WebTimeSource.cpp
)
set(PELLORIA_SYSTEM_LIBRARIES pelloria_freeglut_solids)

# freeglut's solids, from its sources copied beside nothing of freeglut's internals, so that our
# stand-in for fg_internal.h is the one they find.
set(freeglut ${PELLORIA_FREEGLUT_SOURCE}/src)
set(solids "")
foreach(file fg_geometry.c fg_teapot.c)
    configure_file(${freeglut}/${file} ${CMAKE_CURRENT_BINARY_DIR}/freeglut/${file} COPYONLY)
    list(APPEND solids ${CMAKE_CURRENT_BINARY_DIR}/freeglut/${file})
endforeach()
enable_language(C)
add_library(pelloria_freeglut_solids STATIC ${solids} platform/web/freeglut/FreeglutState.c)
target_include_directories(pelloria_freeglut_solids PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/freeglut
    ${freeglut} ${PELLORIA_FREEGLUT_SOURCE}/include)

# The game as its page runs it: in a browser, on WebGL 1, with the game's end that leaves the page
# and its last frame as they are, and the calls that the page makes (PageCalls.cpp). Every GL call
# that our GL does not define fails the link. Cached, so that the tests' games, made in folders
# of their own, are linked as the game is.
set(PELLORIA_GAME_LINK_OPTIONS -sENVIRONMENT=web -sMAX_WEBGL_VERSION=1 -sDYNAMIC_EXECUTION=0
    --js-library=${CMAKE_CURRENT_SOURCE_DIR}/platform/web/GameEnd.js
    -sEXPORTED_FUNCTIONS=_main,_pelloriaResizeWindow,_pelloriaOutcome CACHE INTERNAL "How the web's games link")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/app/main.cpp APPEND PROPERTY OBJECT_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/GameEnd.js)
# The GL 1.1 subset that the game and the solids draw with, on WebGL 1.
if(NOT TARGET pelloria_webgl_arithmetic)
    add_subdirectory(platform/web/gl ${CMAKE_BINARY_DIR}/src/platform/web/gl)
endif()
target_link_libraries(pelloria_freeglut_solids PUBLIC pelloria_webgl)
