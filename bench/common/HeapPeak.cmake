# The heap peak counter on its own, for benchmarks and for tests that bound a load's memory.
# Included from both places: the first to come defines it.
if(NOT TARGET campus_heap_peak)
  add_library(campus_heap_peak STATIC "${CMAKE_CURRENT_LIST_DIR}/HeapPeak.cpp")
  target_include_directories(campus_heap_peak PUBLIC "${CMAKE_CURRENT_LIST_DIR}/..")
endif()
