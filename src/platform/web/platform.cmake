# The web: a page in a browser, built with Emscripten. The browser's GLUT (Emscripten's) runs the
# window, its keys and its timers; the GL 1.1 that the game draws with is ours, on WebGL, with
# freeglut's solids built from freeglut's own source. Included by src/CMakeLists.txt.
list(APPEND PELLORIA_CORE_SOURCES
    platform/web/DesktopWindow.cpp
    platform/web/GlutAdditions.cpp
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

# The game's end, which leaves the page and its last frame as they are.
set(PELLORIA_WEB_LIBRARY ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/GameEnd.js)
