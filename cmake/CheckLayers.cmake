cmake_minimum_required(VERSION 3.20)

# Checks that the sub-folders of a library include one another only downwards.
# Run by ctest as "layers": cmake -DSRC=<src folder> -P CheckLayers.cmake
#
# Each rule names a sub-folder and the sub-folders of the same library it may
# include; a sub-folder of that library not named is out of its reach.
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

if(NOT SRC)
  message(FATAL_ERROR "Give the source folder: -DSRC=<folder>")
endif()

set(failures "")
set(layered_libs "")
foreach(rule IN LISTS QV_LAYERS)
  string(REGEX MATCH "^([^/]+)/([^:]+):(.*)$" _ "${rule}")
  set(lib "${CMAKE_MATCH_1}")
  list(APPEND layered_libs "${lib}")
  set(folder "${CMAKE_MATCH_2}")
  string(STRIP "${CMAKE_MATCH_3}" allowed)
  separate_arguments(allowed)
  # The library's other sub-folders are the ones a file could reach into.
  file(GLOB siblings LIST_DIRECTORIES true RELATIVE "${SRC}/${lib}" "${SRC}/${lib}/*")
  set(forbidden "")
  foreach(sibling IN LISTS siblings)
    if(IS_DIRECTORY "${SRC}/${lib}/${sibling}" AND NOT sibling STREQUAL folder
       AND NOT sibling IN_LIST allowed)
      list(APPEND forbidden "${sibling}")
    endif()
  endforeach()
  if(NOT IS_DIRECTORY "${SRC}/${lib}/${folder}")
    string(APPEND failures "  ${lib}/${folder}: the rule names a folder that does not exist\n")
    continue()
  endif()
  file(GLOB_RECURSE files "${SRC}/${lib}/${folder}/*.h" "${SRC}/${lib}/${folder}/*.cpp"
       "${SRC}/${lib}/${folder}/*.ui")
  foreach(path IN LISTS files)
    file(STRINGS "${path}" lines REGEX "(#include \"|<header>)[A-Za-z0-9_]+/")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "(#include \"|<header>)([A-Za-z0-9_]+)/" _ "${line}")
      if(CMAKE_MATCH_2 IN_LIST forbidden)
        file(RELATIVE_PATH shown "${SRC}" "${path}")
        string(STRIP "${line}" line)
        string(APPEND failures "  ${shown}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# Every sub-folder of a layered library needs a rule, or nothing checks it.
list(REMOVE_DUPLICATES layered_libs)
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
