# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the help2man include of velnor-cli's manual page that describes every
# command: the commands come from "velnor-cli help", each one's text and options
# from "velnor-cli COMMAND --help", so the page follows the program. Options
# that every command takes are listed once under OPTIONS. Headings are not
# matched by their words: an unindented line ending in ':' starts a list.
#
#   cmake -DCLI=path/to/velnor-cli -DOUT=file.h2m -P clicommands.cmake
# Run with English settings (the build sets LANG, LANGUAGE and an empty HOME).
cmake_minimum_required(VERSION 3.25)

function(run_cli out)
  execute_process(COMMAND ${CLI} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE text
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "velnor-cli ${ARGN} failed (${rc}): ${err}")
  endif()
  # Lists would split at semicolons: they travel as the unit separator.
  string(ASCII 31 us)
  string(REPLACE ";" "${us}" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text for roff: semicolons back, backslashes shown, no line taken for a request.
function(roff text out)
  string(ASCII 31 us)
  string(REPLACE "${us}" ";" text "${text}")
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# An option's or argument's name in bold, its value words in italics.
function(roff_term term out)
  roff("${term}" term)
  string(REPLACE "-" "\\-" term "${term}")
  string(REGEX REPLACE "<([^>]+)>" "\\\\fI\\1\\\\fB" term "${term}")
  set(${out} "\\fB${term}\\fR" PARENT_SCOPE)
endfunction()

run_cli(usage help)
set(commands)
foreach(line IN LISTS usage)
  if(line MATCHES "^  ([a-z][a-z-]*)  ")
    list(APPEND commands ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT commands)
  message(FATAL_ERROR "velnor-cli help lists no commands")
endif()

# Per command: the usage line, the description and the entries "term|text".
set(all_entries)
foreach(command IN LISTS commands)
  run_cli(help ${command} --help)
  set(synopsis_${command})
  set(about_${command})
  set(entries_${command})
  set(in_list FALSE)
  set(entry)
  foreach(line IN LISTS help)
    if(line MATCHES "^[^ ].*: [^ ]+(.*)$" AND NOT synopsis_${command})
      # The usage line names the program by the path it was started with.
      set(synopsis_${command} "velnor-cli ${command}${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[^ ].*:$")
      set(in_list TRUE)
    elseif(in_list AND line MATCHES "^  ([^ ].*[^ ]|[^ ])  +(.*)$")
      list(APPEND entries_${command} "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
    elseif(in_list AND line MATCHES "^   +(.+)$" AND entries_${command})
      list(POP_BACK entries_${command} last)
      list(APPEND entries_${command} "${last} ${CMAKE_MATCH_1}")
    elseif(NOT in_list AND NOT line STREQUAL "")
      list(APPEND about_${command} "${line}")
    endif()
  endforeach()
  list(APPEND all_entries ${entries_${command}})
endforeach()

# The entries in every command's help are the common options.
set(common)
list(REMOVE_DUPLICATES all_entries)
foreach(entry IN LISTS all_entries)
  set(everywhere TRUE)
  foreach(command IN LISTS commands)
    if(NOT entry IN_LIST entries_${command})
      set(everywhere FALSE)
    endif()
  endforeach()
  if(everywhere)
    list(APPEND common "${entry}")
  endif()
endforeach()

function(write_entry entry)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} term)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${entry}" ${bar} -1 text)
  roff_term("${term}" term)
  roff("${text}" text)
  file(APPEND ${OUT} ".TP\n${term}\n${text}\n")
endfunction()

file(WRITE ${OUT} "[OPTIONS]\nEvery command takes these options:\n")
foreach(entry IN LISTS common)
  write_entry("${entry}")
endforeach()
file(APPEND ${OUT} "\n[COMMANDS]\n")
foreach(command IN LISTS commands)
  roff("${synopsis_${command}}" synopsis)
  string(REPLACE "-" "\\-" synopsis "${synopsis}")
  file(APPEND ${OUT} ".SS \"${command}\"\n.B ${synopsis}\n.PP\n")
  # The text as the program lays it out (some indent continued lines,
  # some columns): unfilled.
  if(about_${command})
    file(APPEND ${OUT} ".nf\n")
    foreach(line IN LISTS about_${command})
      roff("${line}" line)
      file(APPEND ${OUT} "${line}\n")
    endforeach()
    file(APPEND ${OUT} ".fi\n")
  endif()
  foreach(entry IN LISTS entries_${command})
    if(NOT entry IN_LIST common)
      write_entry("${entry}")
    endif()
  endforeach()
endforeach()
