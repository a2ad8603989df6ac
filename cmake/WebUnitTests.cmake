# Test programs of the engine and kit folders whose code the page builds its own way (text
# rules and float reading, regular expressions, ordering, the store, physics), compiled to
# WebAssembly and run under node with the real file system (scripts/web test).
set(gtest_src /usr/src/googletest)
if(NOT EXISTS "${gtest_src}/googletest/src/gtest-all.cc")
  message(FATAL_ERROR "${gtest_src} is missing (Debian package googletest); run scripts/setup test")
endif()
add_library(web_gtest STATIC "${gtest_src}/googletest/src/gtest-all.cc" "${gtest_src}/googlemock/src/gmock-all.cc")
target_include_directories(web_gtest SYSTEM PUBLIC "${gtest_src}/googletest/include" "${gtest_src}/googlemock/include"
                           PRIVATE "${gtest_src}/googletest" "${gtest_src}/googlemock")
target_compile_definitions(web_gtest PUBLIC GTEST_HAS_PTHREAD=0)

set(tests_dir "${PROJECT_SOURCE_DIR}/tests")
file(GLOB support_sources "${tests_dir}/support/*.cpp")
add_library(web_test_support STATIC ${support_sources})
target_include_directories(web_test_support PUBLIC "${tests_dir}")
# Some tests reach into SQLite and Bullet themselves, as the machine's headers let them natively.
target_link_libraries(web_test_support PUBLIC ragfling::app web_gtest SQLite::SQLite3 ${BULLET_LIBRARIES})
target_include_directories(web_test_support SYSTEM PUBLIC ${BULLET_INCLUDE_DIRS})
target_compile_definitions(web_test_support PUBLIC RAGFLING_CONTENT_DIR="${RAGFLING_CONTENT_DIR}")

set(RAGFLING_WEB_TEST_DIRS engine/app engine/store engine/physics kit/manager CACHE STRING
    "The test folders built for WebAssembly")
foreach(rel IN LISTS RAGFLING_WEB_TEST_DIRS)
  string(REPLACE "/" "_" target "${rel}")
  file(GLOB dir_sources "${tests_dir}/${rel}/*.cpp")
  add_executable(webtest_${target} ${dir_sources})
  target_link_libraries(webtest_${target} PRIVATE web_test_support)
  set_target_properties(webtest_${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests")
  target_link_options(webtest_${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
                      -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  add_custom_target(run_webtest_${target} COMMAND node "$<TARGET_FILE:webtest_${target}>" DEPENDS webtest_${target})
endforeach()
