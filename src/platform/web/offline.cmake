# The page as an installable app that plays without a network: its manifest, its icons (the
# package's icon, drawn by the same program at the sizes phones ask for) and its service
# worker, written last from every file in the page's folder.
set(PLIMSAW_HOST_ICON_TOOL "" CACHE FILEPATH "plimsaw_draw_icon built for the build machine")
if(NOT EXISTS "${PLIMSAW_HOST_ICON_TOOL}")
  message(FATAL_ERROR "The web build needs PLIMSAW_HOST_ICON_TOOL, the icon program built for this machine")
endif()

set(offline_dir ${CMAKE_CURRENT_LIST_DIR})
configure_file(${offline_dir}/manifest.webmanifest ${plimsaw_game_folder}/manifest.webmanifest COPYONLY)

# The icon's board has eight cells a side.
set(icon_files)
foreach(size 192 512)
  math(EXPR tile_size "${size} / 8")
  add_custom_command(OUTPUT ${plimsaw_game_folder}/icon-${size}.png
    COMMAND ${PLIMSAW_HOST_ICON_TOOL} ${CMAKE_SOURCE_DIR}/packaging/icon.lvl ${tile_size} ${plimsaw_game_folder}/icon-${size}.png
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/icon.lvl ${PLIMSAW_HOST_ICON_TOOL}
    VERBATIM)
  list(APPEND icon_files ${plimsaw_game_folder}/icon-${size}.png)
endforeach()

# Runs at every build, after the page's other files are in place; the worker is rewritten
# only when a file changed.
add_custom_target(plimsaw_offline ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE=${plimsaw_game_folder} -DTEMPLATE=${offline_dir}/sw.js.in
          -P ${offline_dir}/offline_worker.cmake
  DEPENDS ${icon_files} ${offline_dir}/sw.js.in ${offline_dir}/offline_worker.cmake
  VERBATIM)
add_dependencies(plimsaw_offline plimsaw plimsaw_maps plimsaw_designer)

# The browser suite's fault probe is served with the game's manifest and icons beside it.
add_dependencies(plimsaw_web_fault_probe plimsaw_offline)
foreach(file manifest.webmanifest icon-192.png icon-512.png)
  add_custom_command(TARGET plimsaw_web_fault_probe POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${plimsaw_game_folder}/${file} ${CMAKE_BINARY_DIR}/fault-probe/${file}
    VERBATIM)
endforeach()
