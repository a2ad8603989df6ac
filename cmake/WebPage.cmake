# The page's program: ragfling.js and ragfling.wasm, with the content (and the UI's font)
# packed into ragfling.data, which the page loads before the game starts.
# The page's save hooks the store's commits (app/web/BrowserSave.cpp).
target_link_libraries(ragfling_app PRIVATE SQLite::SQLite3)

add_executable(ragfling_web app/web/main.cpp)
target_link_libraries(ragfling_web PRIVATE ragfling::app)
target_compile_options(ragfling_web PRIVATE -Wall -Wextra)
set_target_properties(ragfling_web PROPERTIES OUTPUT_NAME ragfling SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")

set(web_font "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
if(NOT EXISTS "${web_font}")
  message(FATAL_ERROR "${web_font} is missing (Debian package fonts-dejavu-core); run scripts/setup")
endif()
target_link_options(ragfling_web PRIVATE
  -sENVIRONMENT=web
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=FS,ccall
  -lidbfs.js
  # The font goes where the renderer looks for it on Debian.
  "--preload-file=${RAGFLING_CONTENT_DIR}@/content"
  "--preload-file=${web_font}@${web_font}")
# A changed content file packs the data file again.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS "${RAGFLING_CONTENT_DIR}/*")
set_property(TARGET ragfling_web APPEND PROPERTY LINK_DEPENDS ${web_content})

option(RAGFLING_WEB_UNIT_TESTS "Build test programs for WebAssembly, run under node (scripts/web test)" OFF)
if(RAGFLING_WEB_UNIT_TESTS)
  include("${PROJECT_SOURCE_DIR}/cmake/WebUnitTests.cmake")
endif()
