# Writes the page's service worker from its template: the list of every file in the page's
# folder and the build's name, a digest of their contents, so any change of any file makes
# a new worker with a cache of its own. The build's name is also written into the game's
# page, which asks for the game's code under it; the digest reads the page with its name
# left out, so the name does not change itself. Run by the build after everything else is
# in place:
#   cmake -DPAGE=<page folder> -DTEMPLATE=<sw.js.in> -P offline_worker.cmake
set(stamp "plimsawBuild: '[^']*'")
file(READ ${PAGE}/index.html page)
string(REGEX REPLACE "${stamp}" "plimsawBuild: ''" unstamped_page "${page}")

file(GLOB_RECURSE page_files RELATIVE ${PAGE} ${PAGE}/*)
list(REMOVE_ITEM page_files sw.js)
list(SORT page_files)
set(digests "")
set(PLIMSAW_PAGE_FILES "")
foreach(file IN LISTS page_files)
  if(file STREQUAL "index.html")
    string(SHA256 digest "${unstamped_page}")
  else()
    file(SHA256 ${PAGE}/${file} digest)
  endif()
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND PLIMSAW_PAGE_FILES "  '${file}',\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 PLIMSAW_PAGE_BUILD)
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)

string(REGEX REPLACE "${stamp}" "plimsawBuild: '${PLIMSAW_PAGE_BUILD}'" stamped_page "${page}")
if(NOT stamped_page STREQUAL page)
  file(WRITE ${PAGE}/index.html "${stamped_page}")
endif()
