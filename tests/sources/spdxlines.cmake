# SPDX-License-Identifier: GPL-3.0-or-later
# Every tracked source, build and script file starts with the licence line, in
# the comment form of its language (after a shebang), so a new file cannot miss it.
# Outside a git checkout there is no list of tracked files: the test is skipped.
#
#   cmake -DSOURCE_DIR=... -P spdxlines.cmake
cmake_minimum_required(VERSION 3.25)

set(licence "SPDX-License-Identifier: GPL-3.0-or-later")
find_package(Git QUIET)
if(NOT GIT_FOUND OR NOT EXISTS ${SOURCE_DIR}/.git)
  message("SKIPPED: not a git checkout, no list of tracked files")
  return()
endif()
execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} ls-files
                RESULT_VARIABLE rc OUTPUT_VARIABLE tracked ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "git ls-files failed: ${err}")
endif()
string(REPLACE "\n" ";" tracked "${tracked}")

# The comment form by the kind of file; a tracked file with a shebang is a
# script whatever its name.
set(bad)
set(checked 0)
foreach(path IN LISTS tracked)
  if(path STREQUAL "" OR NOT EXISTS ${SOURCE_DIR}/${path})
    continue()
  endif()
  get_filename_component(name ${path} NAME)
  file(STRINGS ${SOURCE_DIR}/${path} head LIMIT_COUNT 2 LIMIT_INPUT 400)
  list(LENGTH head lines)
  set(first "")
  if(lines GREATER 0)
    list(GET head 0 first)
  endif()
  if(first MATCHES "^#!")
    set(comment "#")
    set(line 1)
  elseif(name MATCHES "\\.(cpp|h|inc)$")
    set(comment "//")
    set(line 0)
  elseif(name STREQUAL "CMakeLists.txt" OR name MATCHES "\\.(cmake|py|sh|bash)$")
    set(comment "#")
    set(line 0)
  elseif(name MATCHES "\\.sql$")
    set(comment "--")
    set(line 0)
  else()
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  set(found "")
  if(lines GREATER line)
    list(GET head ${line} found)
  endif()
  if(NOT found STREQUAL "${comment} ${licence}")
    list(APPEND bad ${path})
  endif()
endforeach()

if(bad)
  list(JOIN bad "\n  " bad)
  message(FATAL_ERROR "these files do not start with '${licence}' as a comment "
                      "(// in C++, # in CMake and scripts, -- in SQL; after a shebang):\n  ${bad}")
endif()
message("${checked} files carry the licence line")
