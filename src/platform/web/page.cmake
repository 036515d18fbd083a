# The game as a web page: plimsaw.js and plimsaw.wasm beside the page index.html in the build
# folder, with the levels in maps/ as the level tool builds them.
target_link_libraries(plimsaw PRIVATE plimsaw_game plimsaw_platform_web)
# The game's loop blocks; ASYNCIFY lets it sleep so the browser runs meanwhile. Only the
# functions on a path from main to a sleep or a fetch are rewritten for it.
set(plimsaw_web_link_options
  -sASYNCIFY
  -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_plimsaw_report_trap
)
target_link_options(plimsaw PRIVATE ${plimsaw_web_link_options})
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
