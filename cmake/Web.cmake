# The browser build (emscripten): the game and its page in build/web, plus a command-line build
# of the same code for node (replays, measurements). Included from the top-level file with the
# core's source list; the libraries come from the folder scripts/web builds them into.

if(NOT GV_WEB_PREFIX)
  message(FATAL_ERROR "GV_WEB_PREFIX must name the folder of the browser's libraries (scripts/web sets it)")
endif()

# Adapters of the desktop that the browser replaces: libcurl (fetch instead).
list(FILTER GV_CORE_SOURCES EXCLUDE REGEX "/src/platform/curl/")
file(GLOB GV_SDL_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp)

# Exceptions are wasm's own: a throw without them aborts the page. The release type's -O3 and
# emscripten's default allocator stay: measured on the replay benchmark, -Os played at less
# than half the speed; -O2, emmalloc, bulk memory and non-trapping float conversions made no
# difference, nor did linking at -O1 or -O2; inlining less (threshold 40) cut the replay's own
# work by a few per cent (less code for the engine to optimise) but made the optimised code a
# third slower once warm.
set(GV_WEB_COMPILE -fwasm-exceptions)
set(GV_WEB_LIBS
    ${GV_WEB_PREFIX}/lib/libSDL2_ttf.a ${GV_WEB_PREFIX}/lib/libfreetype.a
    ${GV_WEB_PREFIX}/lib/libSDL2.a
    ${GV_WEB_PREFIX}/lib/libpng16.a ${GV_WEB_PREFIX}/lib/libz.a ${GV_WEB_PREFIX}/lib/libcrypto.a)

add_library(gloomvault_web_code STATIC ${GV_CORE_SOURCES} ${GV_SDL_SOURCES})
target_include_directories(gloomvault_web_code PUBLIC src)
target_include_directories(gloomvault_web_code SYSTEM PUBLIC
                           ${GV_WEB_PREFIX}/include ${GV_WEB_PREFIX}/include/SDL2)
target_compile_options(gloomvault_web_code PUBLIC ${GV_WEB_COMPILE} PRIVATE ${GV_WARNINGS})
# The authored data and the font are packed into the page at these paths.
target_compile_definitions(gloomvault_web_code PUBLIC GV_SOURCE_DATA_DIR="/assets")

set(GV_WEB_LINK
    -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    "SHELL:-s EXPORTED_RUNTIME_METHODS=[FS,ENV,ccall]"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js")

# The page's game: its data packed beside it, saves on IndexedDB, the service over fetch.
add_executable(gloomvault src/app/main.cpp)
target_compile_options(gloomvault PRIVATE ${GV_WARNINGS})
target_link_libraries(gloomvault PRIVATE -Wl,--whole-archive gloomvault_web_code -Wl,--no-whole-archive ${GV_WEB_LIBS})
target_link_options(gloomvault PRIVATE ${GV_WEB_LINK}
    -lidbfs.js -sENVIRONMENT=web
    # SDL's renderer draws with OpenGL ES 2's core alone; turning on every extension the browser
    # has, one request each, was a fifth of the page's time to its first frame.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/loading.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js")
set_target_properties(gloomvault PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/loading.js;${CMAKE_SOURCE_DIR}/web/storage.js;${CMAKE_SOURCE_DIR}/web/library.js")

# The data folder and the fonts in one package, which the page fetches while the wasm compiles
# and web/loading.js writes into the file system before main (the fonts at the system paths the
# game opens them by).
set(GV_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(GV_FONTS ${GV_FONT_DIR}/DejaVuSans.ttf ${GV_FONT_DIR}/DejaVuSans-Bold.ttf)
find_program(GV_NODE NAMES node nodejs REQUIRED)
file(GLOB_RECURSE GV_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/gloomvault.data
    COMMAND ${GV_NODE} ${CMAKE_SOURCE_DIR}/tools/web/pack_data.mjs ${CMAKE_BINARY_DIR}/gloomvault.data
            ${CMAKE_SOURCE_DIR}/data@/assets
            ${GV_FONT_DIR}/DejaVuSans.ttf@${GV_FONT_DIR}/DejaVuSans.ttf
            ${GV_FONT_DIR}/DejaVuSans-Bold.ttf@${GV_FONT_DIR}/DejaVuSans-Bold.ttf
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/pack_data.mjs ${GV_DATA_FILES} ${GV_FONTS}
    COMMENT "Packing the game's data for the page")
add_custom_target(gloomvault_data ALL DEPENDS ${CMAKE_BINARY_DIR}/gloomvault.data)

# The same game for node, reading the real file system: replays and the autoplay's figures.
add_executable(gloomvault_node src/app/main.cpp)
target_compile_options(gloomvault_node PRIVATE ${GV_WARNINGS})
target_link_libraries(gloomvault_node PRIVATE -Wl,--whole-archive gloomvault_web_code -Wl,--no-whole-archive ${GV_WEB_LIBS})
target_link_options(gloomvault_node PRIVATE ${GV_WEB_LINK} -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
set_target_properties(gloomvault_node PROPERTIES SUFFIX ".js")

# The page itself, its manifest and icon sit beside the game.
foreach(page_file index.html manifest.webmanifest icon.svg icon-192.png icon-512.png)
  configure_file(${CMAKE_SOURCE_DIR}/web/${page_file} ${CMAKE_BINARY_DIR}/${page_file} COPYONLY)
endforeach()

# The load floor of bench/web: SDL2 alone, linked with the same flags, on a bare page.
add_executable(bench_bare_window bench/floors/bare_window.cpp)
target_include_directories(bench_bare_window SYSTEM PRIVATE ${GV_WEB_PREFIX}/include/SDL2)
target_compile_options(bench_bare_window PRIVATE ${GV_WEB_COMPILE} ${GV_WARNINGS})
target_link_libraries(bench_bare_window PRIVATE ${GV_WEB_PREFIX}/lib/libSDL2.a)
target_link_options(bench_bare_window PRIVATE ${GV_WEB_LINK} -sENVIRONMENT=web)
set_target_properties(bench_bare_window PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
configure_file(${CMAKE_SOURCE_DIR}/bench/web/bare.html ${CMAKE_BINARY_DIR}/bench/bare.html COPYONLY)
