cmake_minimum_required(VERSION 3.20)

# Checks that the sub-folders of a library include one another only downwards.
# Run by ctest as "layers": cmake -DSRC=<src folder> -P CheckLayers.cmake
# (its own test passes -DQV_LAYERS=<rules> to check a small tree of its own).
#
# Each rule names a sub-folder and the sub-folders of the same library it may
# include; a sub-folder of that library not named is out of its reach. A
# header at a library's root may be included from any of its sub-folders, so
# it may include only what all of them may; a source file there is never
# included and may include anything.
if(NOT DEFINED QV_LAYERS)
  set(QV_LAYERS
    "framework/util:"
    "framework/db: util"
    "framework/domain: util db"
    "controls/widgets:"
    "controls/databound: widgets"
    "controls/images: widgets databound"
    "controls/dateedit: widgets databound"
    "controls/richtext: widgets databound"
    "controls/grid: widgets"
    "views/lists:"
    "views/panes: lists"
    "views/dialogs: lists panes"
    "views/editors: lists panes dialogs"
    "views/pages: lists panes dialogs editors"
    "views/navigators: lists panes dialogs editors pages"
    "views/desktopnotes: lists panes dialogs editors"
    "views/options:")
endif()

if(NOT SRC)
  message(FATAL_ERROR "Give the source folder: -DSRC=<folder>")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

# The file an include names, found as the compiler finds it: a quoted name
# first in the including file's folder, then (as an angled one) in the
# library's folder, which is on the include path. A name found in neither is
# taken where it points, so that a missing header still shows its layer.
function(qv_resolve_include out path name quoted lib_root)
  get_filename_component(dir "${path}" DIRECTORY)
  set(bases "${lib_root}")
  if(quoted)
    list(PREPEND bases "${dir}")
  endif()
  foreach(base IN LISTS bases)
    cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${base}" NORMALIZE OUTPUT_VARIABLE full)
    if(EXISTS "${full}")
      set(${out} "${full}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  if(quoted AND name MATCHES "^\\.")
    cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE full)
  else()
    cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${lib_root}" NORMALIZE OUTPUT_VARIABLE full)
  endif()
  set(${out} "${full}" PARENT_SCOPE)
endfunction()

# The sub-folder of the library a file lies in; empty for its root folder or
# outside the library.
function(qv_layer_of out file lib_root)
  set(${out} "" PARENT_SCOPE)
  cmake_path(IS_PREFIX lib_root "${file}" NORMALIZE inside)
  if(NOT inside)
    return()
  endif()
  file(RELATIVE_PATH rel "${lib_root}" "${file}")
  if(rel MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endif()
endfunction()

# The includes of a file, each "Q|name" (quoted) or "A|name" (angled), with
# any spacing the preprocessor accepts; a form's custom widgets are included
# from its generated header, which lies outside the source tree.
function(qv_read_includes out path)
  set(found "")
  if(path MATCHES "\\.ui$")
    file(STRINGS "${path}" lines REGEX "<header[^>]*>")
    foreach(line IN LISTS lines)
      string(REGEX MATCHALL "<header[^>]*>[^<]*</header>" tags "${line}")
      foreach(tag IN LISTS tags)
        string(REGEX REPLACE "^<header[^>]*>[ \t]*([^< \t]*)[ \t]*</header>$" "\\1" name "${tag}")
        list(APPEND found "A|${name}")
      endforeach()
    endforeach()
  else()
    file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        list(APPEND found "Q|${CMAKE_MATCH_1}")
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
        list(APPEND found "A|${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Appends to failures every include of the files that lands in a forbidden
# sub-folder of the library.
function(qv_check_files lib forbidden)
  set(lib_root "${SRC}/${lib}")
  set(result "${failures}")
  foreach(path IN LISTS ARGN)
    qv_read_includes(includes "${path}")
    foreach(entry IN LISTS includes)
      string(SUBSTRING "${entry}" 2 -1 name)
      string(REGEX MATCH "^Q" quoted "${entry}")
      qv_resolve_include(target "${path}" "${name}" "${quoted}" "${lib_root}")
      qv_layer_of(layer "${target}" "${lib_root}")
      if(layer AND layer IN_LIST forbidden)
        file(RELATIVE_PATH shown "${SRC}" "${path}")
        file(RELATIVE_PATH reached "${SRC}" "${target}")
        string(APPEND result "  ${shown}: includes ${name} (${reached})\n")
      endif()
    endforeach()
  endforeach()
  set(failures "${result}" PARENT_SCOPE)
endfunction()

# The sub-folders of the library that are not in the list.
function(qv_folders_outside out lib)
  file(GLOB subs LIST_DIRECTORIES true RELATIVE "${SRC}/${lib}" "${SRC}/${lib}/*")
  set(outside "")
  foreach(sub IN LISTS subs)
    if(IS_DIRECTORY "${SRC}/${lib}/${sub}" AND NOT sub IN_LIST ARGN)
      list(APPEND outside "${sub}")
    endif()
  endforeach()
  set(${out} "${outside}" PARENT_SCOPE)
endfunction()

set(failures "")
set(layered_libs "")
foreach(rule IN LISTS QV_LAYERS)
  string(REGEX MATCH "^([^/]+)/([^:]+):(.*)$" _ "${rule}")
  set(lib "${CMAKE_MATCH_1}")
  set(folder "${CMAKE_MATCH_2}")
  string(STRIP "${CMAKE_MATCH_3}" allowed)
  separate_arguments(allowed)
  list(APPEND allowed "${folder}")
  if(NOT lib IN_LIST layered_libs)
    list(APPEND layered_libs "${lib}")
    set(reachable_by_all_${lib} "${allowed}")
  endif()
  # What every sub-folder may reach, which is all a root header may include.
  set(common "")
  foreach(sub IN LISTS reachable_by_all_${lib})
    if(sub IN_LIST allowed)
      list(APPEND common "${sub}")
    endif()
  endforeach()
  set(reachable_by_all_${lib} "${common}")
  if(NOT IS_DIRECTORY "${SRC}/${lib}/${folder}")
    string(APPEND failures "  ${lib}/${folder}: the rule names a folder that does not exist\n")
    continue()
  endif()
  qv_folders_outside(forbidden "${lib}" ${allowed})
  file(GLOB_RECURSE files "${SRC}/${lib}/${folder}/*.h" "${SRC}/${lib}/${folder}/*.cpp"
       "${SRC}/${lib}/${folder}/*.ui")
  qv_check_files("${lib}" "${forbidden}" ${files})
endforeach()

foreach(lib IN LISTS layered_libs)
  qv_folders_outside(forbidden "${lib}" ${reachable_by_all_${lib}})
  file(GLOB root_headers "${SRC}/${lib}/*.h")
  qv_check_files("${lib}" "${forbidden}" ${root_headers})
endforeach()

# Every sub-folder of a layered library needs a rule, or nothing checks it.
foreach(lib IN LISTS layered_libs)
  file(GLOB subs LIST_DIRECTORIES true RELATIVE "${SRC}/${lib}" "${SRC}/${lib}/*")
  foreach(sub IN LISTS subs)
    if(IS_DIRECTORY "${SRC}/${lib}/${sub}")
      set(found FALSE)
      foreach(rule IN LISTS QV_LAYERS)
        if(rule MATCHES "^${lib}/${sub}:")
          set(found TRUE)
        endif()
      endforeach()
      if(NOT found)
        string(APPEND failures "  ${lib}/${sub}: no rule says which folders it may include\n")
      endif()
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes against the layers:\n${failures}")
endif()
