# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and checks the layout: every file in
# its place and nothing else; then runs the installed velnor-cli, which must
# find its data in share/velnor and write nothing into the prefix.
#
#   cmake -DBUILD_DIR=... -DPREFIX=... -DSAMPLES=... -P installlayout.cmake

foreach(var IN ITEMS BUILD_DIR PREFIX SAMPLES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

set(expected
  bin/velnor
  bin/velnor-cli
  share/velnor/Localization.sil
  share/velnor/VNDB.db
  share/applications/org.velnor.Velnor.desktop
  share/metainfo/org.velnor.Velnor.metainfo.xml
  share/mime/packages/velnor.xml
  share/bash-completion/completions/velnor-cli
  share/man/man1/velnor.1.gz
  share/man/man1/velnor-cli.1.gz
  share/doc/velnor/copyright
  share/lintian/overrides/velnor)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/velnor.png)
endforeach()

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${found})
  set(extra ${found})
  list(REMOVE_ITEM extra ${expected})
  message(FATAL_ERROR "installed tree differs\nmissing: ${missing}\nunexpected: ${extra}")
endif()

foreach(program IN ITEMS bin/velnor bin/velnor-cli)
  execute_process(COMMAND test -x ${PREFIX}/${program} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${program} is not executable")
  endif()
endforeach()

# The desktop entry opens files with the installed program and names the icon
# that is installed; the file type matches packages by their gzip signature.
file(READ ${PREFIX}/share/applications/org.velnor.Velnor.desktop desktop)
foreach(line IN ITEMS "Exec=velnor %f" "Icon=velnor"
                      "MimeType=application/x-msts-activity-package;application/x-msts-text;")
  string(FIND "${desktop}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks '${line}'")
  endif()
endforeach()
file(READ ${PREFIX}/share/mime/packages/velnor.xml mime)
string(FIND "${mime}" [[<match type="string" value="\037\213" offset="0"/>]] at)
if(at LESS 0)
  message(FATAL_ERROR "the package type does not check the gzip signature")
endif()

# The installed command line: its data from share/velnor (the check stops
# without the localization file, the stock list needs the database), its
# settings in the user's folders.
set(home ${PREFIX}-home)
file(REMOVE_RECURSE ${home})
file(MAKE_DIRECTORY ${home})
set(env ${CMAKE_COMMAND} -E env HOME=${home} XDG_CONFIG_HOME=${home}/config
        XDG_STATE_HOME=${home}/state QT_QPA_PLATFORM=offscreen --unset=VELNOR_MSTS_DIR)
set(activity ${SAMPLES}/ROUTES/LESNAYA/ACTIVITIES/les_complete.act)
execute_process(COMMAND ${env} ${PREFIX}/bin/velnor-cli stock --msts ${SAMPLES} ${activity}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR out STREQUAL "")
  message(FATAL_ERROR "the installed velnor-cli failed (${rc}):\n${out}\n${err}")
endif()
file(GLOB_RECURSE after LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT after)
if(NOT after STREQUAL found)
  message(FATAL_ERROR "the installed velnor-cli wrote into its prefix: ${after}")
endif()
file(REMOVE_RECURSE ${PREFIX} ${home})
