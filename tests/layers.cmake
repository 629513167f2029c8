# The layer test: every file under src/ belongs to one library of the build, and includes
# headers only of its own library and of the libraries below it, in quotes or in angle
# brackets.
#   cmake -DMAP=<build>/layers.txt -DSOURCE_DIR=<source> -P tests/layers.cmake
# The map has a line "library NAME BELOW1,BELOW2" per library and "file NAME PATH" per file.

cmake_minimum_required(VERSION 3.25)

file(STRINGS ${MAP} lines)
set(files "")
foreach(line IN LISTS lines)
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 0 kind)
  list(GET fields 1 name)
  if(kind STREQUAL "library")
    list(LENGTH fields count)
    set(below_${name} "")
    if(count GREATER 2)
      list(GET fields 2 below)
      string(REPLACE "," ";" below_${name} "${below}")
    endif()
  else()
    list(GET fields 2 path)
    set(library_${path} ${name})
    list(APPEND files ${path})
  endif()
endforeach()

# Every library a library builds on, directly or through others.
function(libraries_below name result)
  set(all "")
  set(pending ${below_${name}})
  while(pending)
    list(POP_FRONT pending next)
    if(NOT next IN_LIST all)
      list(APPEND all ${next})
      list(APPEND pending ${below_${next}})
    endif()
  endwhile()
  set(${result} ${all} PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB_RECURSE present RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
foreach(path IN LISTS present)
  if(NOT DEFINED library_${path})
    string(APPEND faults "src/${path} belongs to no library in CMakeLists.txt\n")
  endif()
endforeach()

foreach(path IN LISTS files)
  set(library ${library_${path}})
  libraries_below(${library} allowed)
  file(STRINGS ${SOURCE_DIR}/src/${path} includes REGEX "^#include [\"<][^\">]+[\">]")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^#include [\"<]([^\">]+)[\">].*" "\\1" header "${include}")
    # In angle brackets only a project header is checked; the rest are the system's.
    if(include MATCHES "^#include <" AND NOT EXISTS ${SOURCE_DIR}/src/${header})
      continue()
    endif()
    if(NOT DEFINED library_${header})
      string(APPEND faults "src/${path} includes ${header}, which no library lists\n")
    elseif(NOT library_${header} STREQUAL library AND NOT library_${header} IN_LIST allowed)
      string(APPEND faults
             "src/${path} (${library}) includes ${header} of ${library_${header}}, a library above it\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Layer faults:\n${faults}")
endif()
list(LENGTH files count)
message(STATUS "${count} files, every include from the same or a lower library")
