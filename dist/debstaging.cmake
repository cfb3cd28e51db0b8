# SPDX-License-Identifier: GPL-3.0-or-later
# CPack runs this in its staging folder, after installing and stripping, for
# what a Debian package holds beyond the installed tree.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

# The changelog of the native package, from CHANGELOG.md and signed by the
# maintainer the package is built with (cpack -D
# CPACK_DEBIAN_PACKAGE_MAINTAINER=... changes it for one run, see scripts/package).
include(${CPACK_VELNOR_SOURCE_DIR}/dist/changelog.cmake)
velnor_read_changelog(${CPACK_VELNOR_SOURCE_DIR}/CHANGELOG.md)
velnor_debian_changelog(text ${CPACK_PACKAGE_NAME} "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
set(doc ${usr}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc})
file(WRITE ${doc}/changelog "${text}")
# -n: no name or time stamp in the header, so the same text gives the same bytes.
execute_process(COMMAND gzip -9nf ${doc}/changelog RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip of the Debian changelog failed")
endif()

# The compiler's version notes are of no use in the programs (dh_strip drops
# them too).
find_program(OBJCOPY objcopy REQUIRED)
file(GLOB programs ${usr}/bin/*)
foreach(program IN LISTS programs)
  execute_process(COMMAND ${OBJCOPY} --remove-section=.comment ${program} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objcopy could not drop the .comment section of ${program}")
  endif()
endforeach()
