# SPDX-License-Identifier: MIT
# Writes the page's service worker: its version is a hash of every file it keeps, so any change to any of them
# is a new version. Run as cmake -DSITE=dir -DTEMPLATE=sw.js.in -DOUT=sw.js -DFILES=a,b -P worker.cmake;
# index.html is kept as the folder's own address, "./".
string(REPLACE "," ";" FILES "${FILES}")
set(_hashes)
set(_names)
foreach(_file IN LISTS FILES)
  file(SHA256 ${SITE}/${_file} _hash)
  string(APPEND _hashes "${_file} ${_hash}\n")
  if(_file STREQUAL "index.html")
    list(APPEND _names "'./'")
  else()
    list(APPEND _names "'${_file}'")
  endif()
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING ${_version} 0 16 ZELLIK_VERSION)
list(JOIN _names ", " ZELLIK_FILES)
configure_file(${TEMPLATE} ${OUT} @ONLY)
