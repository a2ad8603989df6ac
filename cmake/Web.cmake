# The web page's build (configured by scripts/web through emcmake). The libraries the native
# build finds on the machine come from scripts/web's WebAssembly builds in RAGFLING_WEB_DEPS;
# the header-only ones are the machine's own headers, used as they are. Each is given the
# target name the native build uses, so the rest of the build is the same on both.
set(RAGFLING_WEB_DEPS "" CACHE PATH "The WebAssembly libraries scripts/web built")
if(NOT EXISTS "${RAGFLING_WEB_DEPS}/lib/libbullet.a")
  message(FATAL_ERROR "RAGFLING_WEB_DEPS does not hold the WebAssembly libraries; build the page with scripts/web")
endif()

# Only the header-only libraries' folders: the rest of /usr/include (the machine's C library)
# would shadow emscripten's own.
set(web_headers "${CMAKE_BINARY_DIR}/machine-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir glm nlohmann fmt stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing; run scripts/setup")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
endforeach()

function(web_library name)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} INTERFACE ${ARGN})
endfunction()

web_library(glm::glm "${web_headers}")
web_library(nlohmann_json::nlohmann_json "${web_headers}")
web_library(fmt::fmt "${web_headers}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
web_library(PkgConfig::STB "${web_headers}/stb")
# Headers that stand in for the machine's where the browser's differ: the GL calls are WebGL
# 2's (epoxy/gl.h), and the coroutine types come from where emscripten keeps them.
include_directories(SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web-include")
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
web_library(SQLite::SQLite3 "${RAGFLING_WEB_DEPS}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${RAGFLING_WEB_DEPS}/lib/libsqlite3.a")
web_library(PkgConfig::PCRE2 "${RAGFLING_WEB_DEPS}/include")
target_compile_definitions(PkgConfig::PCRE2 INTERFACE PCRE2_STATIC)
target_link_libraries(PkgConfig::PCRE2 INTERFACE "${RAGFLING_WEB_DEPS}/lib/libpcre2-8.a")
set(BULLET_INCLUDE_DIRS "${RAGFLING_WEB_DEPS}/include/bullet")
set(BULLET_LIBRARIES "${RAGFLING_WEB_DEPS}/lib/libbullet.a")
# Ordering text asks the browser (engine/app/web/Collation.cpp), and the window is the page's
# canvas (app/web/Window.cpp): nothing to link for either.
add_library(ICU::uc INTERFACE IMPORTED)
add_library(ICU::i18n INTERFACE IMPORTED)
add_library(SDL2::SDL2 INTERFACE IMPORTED)
# The page writes PNGs with the stb encoder (engine/render/web/PngEncoder.cpp).
add_library(PNG::PNG INTERFACE IMPORTED)
# Sound is emscripten's own OpenAL, over the browser's Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_libraries(OpenAL::OpenAL INTERFACE -lopenal)

# The game throws and catches (content errors, render errors): on for every file and the link.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A routine awaiting another hands over to it with a tail call (wasm's tail-call feature,
# in every current browser).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# What only the native program has; each has a web counterpart under a web/ folder (the loader
# of the window library goes with the native window, which alone uses it).
set(RAGFLING_NATIVE_ONLY "engine/app/Collation.cpp|engine/app/RuntimeLibrary.cpp|engine/render/PngEncoder.cpp|engine/render/gl/EglContext.cpp|app/Window.cpp|app/SdlLibrary.cpp|app/main.cpp")
