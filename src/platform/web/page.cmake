# The game as a web page: plimsaw.js and plimsaw.wasm beside the page index.html in the build
# folder's page/, with the levels in page/maps/ as the level tool builds them. Nothing else
# goes into page/, so any static server can serve it as it is.
target_link_libraries(plimsaw PRIVATE plimsaw_shell plimsaw_platform_web)
# The game's loop blocks; ASYNCIFY lets it sleep so the browser runs meanwhile. It rewrites
# every function on a path from main to a sleep or a fetch, the C++ library's own included:
# a level is loaded through a std::function when the square reaches the exit or R is
# pressed, and a call path left out of the rewrite cannot sleep.
set(plimsaw_web_link_options
  -sASYNCIFY
  -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_plimsaw_report_trap
  # The page holds the game back until the set in its address is built.
  -sEXPORTED_RUNTIME_METHODS=addRunDependency,removeRunDependency
  # A stack that runs over aborts instead of writing over the memory below it.
  -sSTACK_OVERFLOW_CHECK=2
)
target_link_options(plimsaw PRIVATE ${plimsaw_web_link_options})
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${plimsaw_game_folder}/index.html COPYONLY)

# The browser suite's stand-in for the game that commits traps, in the build folder's
# fault-probe/, outside the page's folder; built only when asked for.
add_executable(plimsaw_web_fault_probe EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/web/fault_probe_web.cpp)
target_link_libraries(plimsaw_web_fault_probe PRIVATE plimsaw_platform_web)
target_link_options(plimsaw_web_fault_probe PRIVATE ${plimsaw_web_link_options})
set_target_properties(plimsaw_web_fault_probe PROPERTIES
  OUTPUT_NAME plimsaw RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fault-probe)
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${CMAKE_BINARY_DIR}/fault-probe/index.html COPYONLY)
