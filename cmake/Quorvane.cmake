# Each subsystem folder is one static library built from every source file
# below it; the link lines given here are the layering.
function(qv_library name dir)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  if(NOT srcs)
    # A subsystem whose folder has no code yet still links, so the layering holds.
    set(stub ${CMAKE_BINARY_DIR}/generated/${name}_empty.cpp)
    file(WRITE ${stub} "// This subsystem has no code yet.\nnamespace {}\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs} ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${dir} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# One test executable per tested folder; ctest runs each. Tests find their
# fixture files through QV_TEST_DATA. MAIN names a test main of its own.
function(qv_test name dir)
  cmake_parse_arguments(ARG "GUI" "CASE_TIMEOUT;MAIN" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT srcs)
    return()
  endif()
  if(ARG_MAIN)
    set(main ${ARG_MAIN})
  elseif(ARG_GUI)
    set(main qv_testmain_gui)
  else()
    set(main qv_testmain_core)
  endif()
  add_executable(${name} ${srcs})
  # Tests in a sub-folder name shared support files from the test folder's top.
  target_include_directories(${name} PRIVATE ${dir})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} ${main} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE QV_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ARG_CASE_TIMEOUT)
    # Every case a test of its own with that time limit (seconds), so a case
    # that hangs fails alone.
    include(GoogleTest)
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
                         PROPERTIES TIMEOUT ${ARG_CASE_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

function(qv_bench name)
  if(NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_dependencies(benchmarks ${name})
endfunction()
