# The browser build's libraries (emscripten): the ones scripts/web-deps built from Debian's
# sources into NIGHTFALL_WEB_DEPS, under the names the desktop build gets from pkg-config, so
# the module list below them is the same for both targets.
set(NIGHTFALL_WEB_DEPS "" CACHE PATH "scripts/web-deps' folder (prefix/, imgui/)")
if(NOT EXISTS "${NIGHTFALL_WEB_DEPS}/prefix/lib/libSDL2.a")
  message(FATAL_ERROR "NIGHTFALL_WEB_DEPS (${NIGHTFALL_WEB_DEPS}) has no libraries: run scripts/web")
endif()
set(NF_WEB_PREFIX ${NIGHTFALL_WEB_DEPS}/prefix)
set(NF_WEB_LIB ${NF_WEB_PREFIX}/lib)

function(nf_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
                        INTERFACE_LINK_LIBRARIES "${L_LIBS}")
  if(L_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_OPTIONS "${L_OPTIONS}")
  endif()
endfunction()

nf_web_library(nlohmann_json::nlohmann_json INCLUDES ${NF_WEB_PREFIX}/include)
nf_web_library(PkgConfig::SDL2 INCLUDES ${NF_WEB_PREFIX}/include/SDL2 LIBS ${NF_WEB_LIB}/libSDL2.a)
# WebGL 2 through emscripten's own GL library; no loader.
nf_web_library(PkgConfig::EPOXY OPTIONS "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
nf_web_library(PkgConfig::BULLET INCLUDES ${NF_WEB_PREFIX}/include/bullet
  LIBS "${NF_WEB_LIB}/libBulletDynamics.a;${NF_WEB_LIB}/libBulletCollision.a;${NF_WEB_LIB}/libLinearMath.a")
nf_web_library(PkgConfig::OPENAL OPTIONS "-lopenal")
# No fontconfig in the browser: the fonts ship in assets (platform/ui/FontLookup).
nf_web_library(PkgConfig::FONTCONFIG)
nf_web_library(nf_recast INCLUDES "${NF_WEB_PREFIX}/include/recastnavigation;${NF_WEB_PREFIX}/include"
  LIBS "${NF_WEB_LIB}/libDetourCrowd.a;${NF_WEB_LIB}/libDetour.a;${NF_WEB_LIB}/libRecast.a")

# Dear ImGui and stb have no library of their own here: their sources are compiled once.
set(NF_IMGUI ${NIGHTFALL_WEB_DEPS}/imgui)
add_library(nf_web_imgui STATIC ${NF_IMGUI}/imgui.cpp ${NF_IMGUI}/imgui_draw.cpp
            ${NF_IMGUI}/imgui_tables.cpp ${NF_IMGUI}/imgui_widgets.cpp
            ${NF_IMGUI}/backends/imgui_impl_sdl.cpp ${NF_IMGUI}/backends/imgui_impl_opengl3.cpp)
target_include_directories(nf_web_imgui PUBLIC ${NF_IMGUI} ${NF_WEB_PREFIX}/include/stb
                           PRIVATE ${NF_WEB_PREFIX}/include/SDL2)
target_compile_definitions(nf_web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
add_library(PkgConfig::IMGUI ALIAS nf_web_imgui)
file(WRITE ${CMAKE_BINARY_DIR}/generated/StbImage.c
     "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n")
add_library(stb STATIC ${CMAKE_BINARY_DIR}/generated/StbImage.c)
target_include_directories(stb PUBLIC ${NF_WEB_PREFIX}/include/stb)
