# SPDX-License-Identifier: GPL-3.0-or-later
# velnor_layer_root(FOLDER OUT): makes (at configure time) the include root of
# the layer in src/FOLDER: a folder of the build tree holding only a link named
# FOLDER to src/FOLDER, so that "FOLDER/..." includes resolve through it and
# nothing else of src does. OUT receives the root's path.
function(velnor_layer_root folder out)
  get_filename_component(src ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${folder} ABSOLUTE)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  set(link ${root}/${folder})
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} target)
  endif()
  if(NOT target STREQUAL src)
    file(REMOVE ${link})
    file(CREATE_LINK ${src} ${link} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()
