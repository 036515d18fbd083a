# The floor program beside the game, on the game's own backend for each system; built only
# when asked for by name. The page's floor is plimsaw.js and plimsaw.wasm in floor/, beside
# the game's page, so the page's own index.html starts it.
add_executable(plimsaw_floor EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/floor_main.cpp)
if(WIN32)
  target_link_libraries(plimsaw_floor PRIVATE plimsaw_platform plimsaw_platform_win32)
elseif(EMSCRIPTEN)
  target_link_libraries(plimsaw_floor PRIVATE plimsaw_platform plimsaw_platform_web)
  target_link_options(plimsaw_floor PRIVATE ${plimsaw_web_link_options})
  set_target_properties(plimsaw_floor PROPERTIES OUTPUT_NAME plimsaw RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/floor)
  configure_file(${CMAKE_SOURCE_DIR}/src/platform/web/index.html ${CMAKE_BINARY_DIR}/floor/index.html COPYONLY)
else()
  target_link_libraries(plimsaw_floor PRIVATE plimsaw_platform plimsaw_platform_sdl)
endif()
