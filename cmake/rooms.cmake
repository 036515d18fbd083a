# The rooms of src and the direction of their doors: shell on player on board on platform.
# Each room's library shows its headers through a folder of its own that holds nothing but
# a link to the room, so code sees a room's headers only where its library links that room.
# An include against the direction then does not build.
function(plimsaw_room_headers target room)
  plimsaw_headers_view(${target} ${CMAKE_SOURCE_DIR}/src/${room} ${room})
endfunction()

# The same for any folder of sources: its headers are seen as name/... by what links target.
# The level tool's parts use it too.
function(plimsaw_headers_view target folder name)
  set(view ${CMAKE_BINARY_DIR}/room_headers/${name})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${folder} ${view}/${name} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${view})
endfunction()
