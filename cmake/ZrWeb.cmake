# The browser build's libraries and page. scripts/build-web configures it through emcmake with
# ZR_WASM_PREFIX (its cached SDL2, SDL2_mixer and Box2D for wasm) and ZR_WEB_CONTENT_DIR (the
# content the host build's tools made).

set(ZR_WASM_PREFIX "" CACHE PATH "SDL2, SDL2_mixer and Box2D built for wasm")
set(ZR_WEB_CONTENT_DIR "" CACHE PATH "The game's built content, packed into the page's data file")
if(NOT ZR_WASM_PREFIX OR NOT ZR_WEB_CONTENT_DIR)
  message(FATAL_ERROR "The web build is configured by scripts/build-web (ZR_WASM_PREFIX, ZR_WEB_CONTENT_DIR)")
endif()

# Emscripten's compiler is clang: GCC's warning spellings do not exist there. Its libc++ has
# only the experimental coroutines, which platform/scene/Coroutine.h chooses on purpose.
function(zr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast -Werror
                                           -Wno-deprecated-experimental-coroutine)
endfunction()

# The toolchain looks for packages inside emscripten's sysroot only; ours are named by path.
find_package(SDL2 REQUIRED CONFIG PATHS "${ZR_WASM_PREFIX}/lib/cmake/SDL2" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(SDL2_mixer REQUIRED CONFIG PATHS "${ZR_WASM_PREFIX}/lib/cmake/SDL2_mixer" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(box2d REQUIRED CONFIG PATHS "${ZR_WASM_PREFIX}/lib/cmake/box2d" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
foreach(pair "SDL2::SDL2;SDL2::SDL2-static" "SDL2_mixer::SDL2_mixer;SDL2_mixer::SDL2_mixer-static")
  list(GET pair 0 wanted)
  list(GET pair 1 static)
  if(NOT TARGET ${wanted})
    add_library(${wanted} INTERFACE IMPORTED)
    target_link_libraries(${wanted} INTERFACE ${static})
  endif()
endforeach()

# Header-only libraries come from the host's Debian packages. Only their own folders go on the
# include path, never /usr/include itself, whose C headers are not the wasm ones.
find_path(ZR_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(ZR_STB_INCLUDE stb_image.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(header_root "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${header_root}")
file(CREATE_LINK "${ZR_NLOHMANN_INCLUDE}/nlohmann" "${header_root}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${header_root}")
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE "${ZR_STB_INCLUDE}")

# zr_web_page(TARGET): links the game as zephyrun.js + .wasm + .data with the page's scripts.
function(zr_web_page target)
  set(web "${PROJECT_SOURCE_DIR}/src/platform/web")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -fexceptions
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sFETCH=1
    -lidbfs.js
    -sMAX_WEBGL_VERSION=2

    # helpers (a file: the names start with "$", which the shell would expand).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json"
    "-sEXPORTED_RUNTIME_METHODS=['FS']"
    "--pre-js=${web}/page.js"
    "--preload-file=${ZR_WEB_CONTENT_DIR}@/content")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/page.js" "${web}/library-funcs.json")
endfunction()
