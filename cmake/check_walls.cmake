# Fails when product code reaches into the host stand-in's test API: its
# headers, its namespace, or the state the stand-in keeps for its objects.
# Code that compiles against that here would not compile against the real SDK.
# Also fails when a folder includes another folder's internals (<folder>/internal/).
# Usage: cmake -DROOT=<src folder> -DSTAMP=<file written on success> -P check_walls.cmake
if(NOT ROOT OR NOT STAMP)
  message(FATAL_ERROR "check_walls.cmake needs -DROOT=<folder> -DSTAMP=<file>")
endif()

set(code_rules
  "#[ \t]*include[ \t]*[<\"]hostsim/"   # the test API's headers
  "hostsim::"                           # its functions and types
  "(\\.|->)sim([^a-z]|$)")              # stand-in state as members: .sim, ->simRefs
set(build_rules "testapi")              # linking or including the test API

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/*)
set(breaches "")
foreach(file IN LISTS files)
  get_filename_component(name ${file} NAME)
  if(name STREQUAL "CMakeLists.txt" OR name MATCHES "\\.cmake$")
    set(rules ${build_rules})
  elseif(name MATCHES "\\.(h|hpp|c|cpp|inl|in|rc)$")
    set(rules ${code_rules})
  else()
    continue()
  endif()
  string(REGEX REPLACE "/.*" "" folder "${file}")
  # One list entry per line: characters that would split or join entries go first.
  file(READ ${ROOT}/${file} content)
  string(REGEX REPLACE "[][;]" "_" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "#[ \t]*include[ \t]*[<\"]([A-Za-z0-9_]+)/internal/" AND NOT CMAKE_MATCH_1 STREQUAL folder)
      string(STRIP "${line}" shown)
      string(APPEND breaches "  ${file}:${number}: ${shown} (internal to ${CMAKE_MATCH_1}/)\n")
      continue()
    endif()
    foreach(rule IN LISTS rules)
      if(line MATCHES "${rule}")
        string(STRIP "${line}" shown)
        string(APPEND breaches "  ${file}:${number}: ${shown}\n")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(breaches)
  file(REMOVE ${STAMP})
  message(FATAL_ERROR "src/ must not use the host stand-in's test API or its state, "
                      "nor another folder's internals:\n${breaches}")
endif()
file(WRITE ${STAMP} "")
