# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with scripts/package and a real-looking maintainer,
# then holds it to Debian's checkers: lintian with informational tags prints
# nothing, the desktop entry passes desktop-file-validate and the metainfo
# appstreamcli validate. Skipped where lintian is not installed.
#
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DWORK_DIR=... -P debianpackage.cmake
cmake_minimum_required(VERSION 3.25)

find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message("SKIPPED: lintian is not installed (scripts/setup installs it)")
  return()
endif()
foreach(tool IN ITEMS desktop-file-validate appstreamcli dpkg-deb)
  find_program(tool_path_${tool} ${tool})
  if(NOT tool_path_${tool})
    message(FATAL_ERROR "${tool} is missing (scripts/setup installs it)")
  endif()
endforeach()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run("scripts/package"
    ${CMAKE_COMMAND} -E env VELNOR_BUILD_DIR=${BUILD_DIR} VELNOR_PACKAGE_DIR=${WORK_DIR}
    VELNOR_SKIP_SETUP=1 "VELNOR_MAINTAINER=Velnor Packager <packager@velnor.org>"
    ${SOURCE_DIR}/scripts/package)
file(GLOB deb ${WORK_DIR}/velnor_*.deb)
list(LENGTH deb count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "scripts/package made ${count} packages: ${deb}")
endif()

execute_process(COMMAND ${LINTIAN} -I --no-cfg ${deb} RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
# Its one remark about the user, not the package.
string(REPLACE "running with root privileges is not recommended!\n" "" err "${err}")
if(NOT rc EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
  message(FATAL_ERROR "lintian -I objects to the package (${rc}):\n${out}${err}")
endif()

set(tree ${WORK_DIR}/tree)
run("dpkg-deb -x" dpkg-deb -x ${deb} ${tree})
run("desktop-file-validate" desktop-file-validate
    ${tree}/usr/share/applications/org.velnor.Velnor.desktop)
if(NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate objects to the desktop entry:\n${output}")
endif()
run("appstreamcli validate" appstreamcli validate --no-net
    ${tree}/usr/share/metainfo/org.velnor.Velnor.metainfo.xml)
file(REMOVE_RECURSE ${WORK_DIR})
