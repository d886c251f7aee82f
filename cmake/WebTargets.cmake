# The browser build's programs from the same objects:
#   nightfall            index.html + .js + .wasm + .data (the assets, preloaded), for the page
#   nightfall_headless   a Node program reading the disk directly (the seeded hash runs)
#   bench_NAME_web       Node programs likewise: the benchmarks' twins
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

# The benchmarks' WebAssembly twins, run under Node by scripts/bench web-flood and web-night.
foreach(name flood_game night)
  add_executable(bench_${name}_web bench/${name}.cpp)
  target_include_directories(bench_${name}_web PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  target_compile_options(bench_${name}_web PRIVATE ${NF_WARNINGS})
  target_compile_definitions(bench_${name}_web PRIVATE NIGHTFALL_ASSETS="${CMAKE_SOURCE_DIR}/assets")
  target_link_libraries(bench_${name}_web PRIVATE ${NF_GAME_LIBS} nf_sandbox ${NF_ENGINE_LIBS})
  target_link_options(bench_${name}_web PRIVATE ${NF_WEB_COMMON_LINK} -sENVIRONMENT=node
    -sNODERAWFS=1 -sEXIT_RUNTIME=1)
endforeach()
