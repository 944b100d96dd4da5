# Include roots per library. Sources include headers by their repository path ("quon/strings/string.h"),
# so a library's include directory is a tree of its own under the build tree that holds only that
# library's folder at its repository path. A header of another folder is found only through a declared
# link dependency on that folder's library.
#
#   velt_add_library(<name> <folder> STATIC|SHARED|OBJECT|INTERFACE [<source>...])
#       add_library plus the folder's include root, PUBLIC (INTERFACE for header-only libraries).
#
# <folder> is relative to the repository root. Its files and its sub-directories are exposed, except
# sub-directories with a CMakeLists.txt of their own: those are folders of their own with their own
# library. A tests/ directory belongs to its parent folder.
function(velt_add_library name folder type)
  set(source_dir ${PROJECT_SOURCE_DIR}/${folder})
  if(NOT IS_DIRECTORY ${source_dir})
    message(FATAL_ERROR "velt_add_library(${name}): no folder ${folder}")
  endif()
  set(root ${CMAKE_BINARY_DIR}/include_roots/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/*)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${source_dir}/${entry} AND NOT entry STREQUAL "tests"
       AND EXISTS ${source_dir}/${entry}/CMakeLists.txt)
      continue()
    endif()
    file(CREATE_LINK ${source_dir}/${entry} ${root}/${folder}/${entry} SYMBOLIC)
  endforeach()

  add_library(${name} ${type} ${ARGN})
  if(type STREQUAL "INTERFACE")
    target_include_directories(${name} INTERFACE ${root})
  else()
    target_include_directories(${name} PUBLIC ${root})
  endif()
endfunction()
