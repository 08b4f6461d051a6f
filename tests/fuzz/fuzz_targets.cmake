# Builds the fuzz targets of tests/fuzz with clang, as a project of its own,
# when clang is present; CTest runs each for a moment over the seed corpus
# (label fuzz). Long runs are made by hand:
#   build/fuzz/fuzz_html_events -max_total_time=150 CORPUS_DIR tests/fuzz/corpus
find_program(QUARN_CLANGXX NAMES clang++)
if(NOT QUARN_CLANGXX)
  message(STATUS "Fuzz targets skipped: clang++ not found")
  return()
endif()
include(ExternalProject)
ExternalProject_Add(fuzz_targets
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz
  BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${QUARN_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
             -DQUARN_SOURCE_DIR=${CMAKE_SOURCE_DIR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
foreach(name fuzz_html_context fuzz_parent_tag fuzz_html_events fuzz_css_context)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DFUZZER=${CMAKE_BINARY_DIR}/fuzz/${name}
            -DCORPUS=${CMAKE_SOURCE_DIR}/tests/fuzz/corpus -P ${CMAKE_SOURCE_DIR}/tests/fuzz/run_fuzzer.cmake)
  set_tests_properties(${name} PROPERTIES LABELS fuzz)
endforeach()
