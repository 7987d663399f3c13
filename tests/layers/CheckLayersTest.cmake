cmake_minimum_required(VERSION 3.20)

# The layers check on small trees of its own: each bad include, however it is
# spelt, makes it fail, and a tree of good ones passes.
# cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P CheckLayersTest.cmake
#
# The library "lib" has three layers: low < mid < high.
set(rules "lib/low:" "lib/mid: low" "lib/high: low mid")
set(errors "")

# A fresh tree of the three layers, one header each, plus the given files
# (path, text, path, text, ...).
function(write_tree tree)
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/lib/low/L.h" "#pragma once\n")
  file(WRITE "${tree}/lib/mid/M.h" "#pragma once\n#include \"low/L.h\"\n")
  file(WRITE "${tree}/lib/high/H.h" "#pragma once\n#include \"mid/M.h\"\n")
  set(files ${ARGN})
  while(files)
    list(POP_FRONT files path text)
    file(WRITE "${tree}/${path}" "${text}\n")
  endwhile()
endfunction()

function(run_check tree rc_out log_out)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSRC=${tree}" "-DQV_LAYERS=${rules}" -P "${CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${rc_out} "${rc}" PARENT_SCOPE)
  set(${log_out} "${out}${err}" PARENT_SCOPE)
endfunction()

# One tree with one bad include; the check must fail and name the file.
function(bad_case name path text)
  set(tree "${WORK}/${name}")
  write_tree("${tree}" "${path}" "${text}")
  run_check("${tree}" rc log)
  if(rc EQUAL 0)
    set(errors "${errors}  ${name}: ${path} passed with: ${text}\n" PARENT_SCOPE)
  elseif(NOT log MATCHES "  ${path}: ")
    set(errors "${errors}  ${name}: the check failed without naming ${path}:\n${log}\n" PARENT_SCOPE)
  endif()
endfunction()

bad_case(plain          lib/mid/A.cpp  "#include \"high/H.h\"")
bad_case(two_spaces     lib/mid/A.cpp  "#include  \"high/H.h\"")
bad_case(tab            lib/mid/A.cpp  "#include\t\"high/H.h\"")
bad_case(no_space       lib/mid/A.cpp  "#include\"high/H.h\"")
bad_case(spaced_hash    lib/mid/A.cpp  "#  include \"high/H.h\"")
bad_case(indented       lib/mid/A.h    "  \t#include \"high/H.h\"")
bad_case(angled         lib/mid/A.cpp  "#include <high/H.h>")
bad_case(relative       lib/mid/A.cpp  "#include \"../high/H.h\"")
bad_case(nested         lib/mid/sub/A.cpp "#include \"../../high/H.h\"")
bad_case(roundabout     lib/low/A.cpp  "#include \"../low/../mid/M.h\"")
bad_case(root_header    lib/Root.h     "#include \"mid/M.h\"")
bad_case(form           lib/mid/A.ui   "<customwidget><header>high/H.h</header></customwidget>")

# Includes that keep to the layers, however they are spelt, and a root
# source file, which nothing includes, composing all of them.
set(tree "${WORK}/good")
write_tree("${tree}"
  lib/mid/A.cpp "#include \"A.h\"\n#  include\t\"low/L.h\"\n#include \"../low/L.h\"\n#include <low/L.h>\n// #include \"high/H.h\"\n#include \"util/Other.h\""
  lib/mid/A.h "#pragma once"
  lib/mid/sub/B.cpp "#include \"../A.h\"\n#include \"../../low/L.h\""
  lib/mid/high/Near.h "#pragma once"
  lib/mid/Near.cpp "#include \"high/Near.h\""
  lib/mid/A.ui "<customwidget><header>low/L.h</header></customwidget>"
  lib/Root.h "#include \"low/L.h\""
  lib/Root.cpp "#include \"Root.h\"\n#include \"high/H.h\"\n#include \"mid/M.h\"")
run_check("${tree}" rc log)
if(NOT rc EQUAL 0)
  string(APPEND errors "  good: the check failed on includes that keep to the layers:\n${log}\n")
endif()

if(errors)
  message(FATAL_ERROR "The layers check judged wrongly:\n${errors}")
endif()
