# The browser build's two programs from the same objects:
#   nightfall            index.html + .js + .wasm + .data (the assets, preloaded), for the page
#   nightfall_headless   a Node program reading the disk directly (the seeded hash runs and the
#                        flood benchmark's twin)
set(NF_WEB_SHELL ${CMAKE_SOURCE_DIR}/src/platform/app/web)
set(NF_WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -fwasm-exceptions)
set_target_properties(nightfall PROPERTIES OUTPUT_NAME index SUFFIX ".html")
target_link_options(nightfall PRIVATE ${NF_WEB_COMMON_LINK} -sENVIRONMENT=web -sMINIFY_HTML=0
  --shell-file ${NF_WEB_SHELL}/shell.html --pre-js ${NF_WEB_SHELL}/storage.js -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${NIGHTFALL_WEB_FONTS}@/assets/fonts"
  "SHELL:--exclude-file *.py"
  -sEXPORTED_RUNTIME_METHODS=FS)
set_property(TARGET nightfall APPEND PROPERTY LINK_DEPENDS ${NF_WEB_SHELL}/shell.html
             ${NF_WEB_SHELL}/storage.js)

add_executable(nightfall_headless src/main.cpp)
target_compile_options(nightfall_headless PRIVATE ${NF_WARNINGS})
target_link_libraries(nightfall_headless PRIVATE ${NF_GAME_LIBS} nf_sandbox ${NF_ENGINE_LIBS})
target_link_options(nightfall_headless PRIVATE ${NF_WEB_COMMON_LINK} -sENVIRONMENT=node
  -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# The flood-game benchmark's WebAssembly twin, run under Node by scripts/bench web-flood.
add_executable(bench_flood_game_web bench/flood_game.cpp)
target_include_directories(bench_flood_game_web PRIVATE ${CMAKE_SOURCE_DIR}/bench)
target_compile_options(bench_flood_game_web PRIVATE ${NF_WARNINGS})
target_compile_definitions(bench_flood_game_web PRIVATE NIGHTFALL_ASSETS="${CMAKE_SOURCE_DIR}/assets")
target_link_libraries(bench_flood_game_web PRIVATE ${NF_GAME_LIBS} nf_sandbox ${NF_ENGINE_LIBS})
target_link_options(bench_flood_game_web PRIVATE ${NF_WEB_COMMON_LINK} -sENVIRONMENT=node
  -sNODERAWFS=1 -sEXIT_RUNTIME=1)
