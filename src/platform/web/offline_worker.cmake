# Writes the page's service worker from its template: the list of every file in the page's
# folder and the build's name, a digest of their contents, so any change of any file makes
# a new worker with a cache of its own. Run by the build after everything else is in place:
#   cmake -DPAGE=<page folder> -DTEMPLATE=<sw.js.in> -P offline_worker.cmake
file(GLOB_RECURSE page_files RELATIVE ${PAGE} ${PAGE}/*)
list(REMOVE_ITEM page_files sw.js)
list(SORT page_files)
set(digests "")
set(PLIMSAW_PAGE_FILES "")
foreach(file IN LISTS page_files)
  file(SHA256 ${PAGE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND PLIMSAW_PAGE_FILES "  '${file}',\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 PLIMSAW_PAGE_BUILD)
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
