# campus_module(<target> [FOLDERS dir...] [DEPS lib...] [PRIVATE_DEPS lib...])
#   One static library from the .cpp files of the calling folder (and of the listed sub-folders
#   that are part of the same module). Headers are included as "<module path>/<File>.h" from src/.
function(campus_module target)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(globs "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(folder IN LISTS ARG_FOLDERS)
    list(APPEND globs "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The suites of the modules whose code runs on more than one thread: the thread-sanitizer tree
# (CAMPUS_TSAN) builds them through campus_tsan_suites, and their tests carry the label "tsan".
set(CAMPUS_TSAN_SUITES
    campus_platform_tests                # dispatch queues, timers, notification centre
    campus_platform_net_tests            # URL session and its network thread
    campus_platform_webimageview_tests   # web image loading and its cache
    campus_datalayer_http_tests          # worker threads and pending requests
    campus_datalayer_db_tests            # database queue
    campus_datalayer_cacheproxy_tests    # cache proxy over the workers
    campus_im_core_tests                 # IM socket, connection and request chain
    campus_im_conversation_tests
    campus_im_conversation_service_tests
    campus_filetransfer_tests            # download and upload managers
    campus_devbackend_tests              # the development backend's IM server
    campus_elearning_core_tests          # the e-learning request routine
    campus_elearning_offline_tests       # the offline queue
    campus_elearning_download_tests)
if(CAMPUS_TSAN AND NOT TARGET campus_tsan_suites)
  add_custom_target(campus_tsan_suites)
endif()

# campus_test(<target> [TIMEOUT seconds] [FOLDERS dir...] DEPS lib...)
#   One GoogleTest executable from the .cpp files of the calling folder, registered with CTest
#   test by test (discovered when the tests run, so building stays fast). TIMEOUT (120 s unless
#   given) is each test's limit: a suite whose tests wait on the real clock for bounds of their own
#   longer than that gives one that holds them.
function(campus_test target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "FOLDERS;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(globs "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(folder IN LISTS ARG_FOLDERS)
    list(APPEND globs "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  if(NOT sources)
    return()  # a suite folder that has no tests yet
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} campus_test_support GTest::gmock)
  set(properties TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "CAMPUS_RESOURCES=${CMAKE_SOURCE_DIR}/resources")
  if(target IN_LIST CAMPUS_TSAN_SUITES)
    list(APPEND properties LABELS tsan)
    if(CAMPUS_TSAN)
      add_dependencies(campus_tsan_suites ${target})
    endif()
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# campus_bench(<target> DEPS lib...): one Google Benchmark program from the calling folder.
function(campus_bench target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# campus_fuzz(<name> DEPS lib...)
#   One fuzz target from the .cpp files of the calling folder, which define LLVMFuzzerTestOneInput;
#   its seed inputs are in the folder's corpus/. The fuzz build (CAMPUS_FUZZ, clang) links it with
#   libFuzzer as campus_fuzz_<name>; every other build links it with a plain driver as
#   campus_fuzz_<name>_replay and registers a test that runs the corpus through it, so an input
#   that once crashed keeps being tried under the sanitizers without the fuzz build.
function(campus_fuzz name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(corpus "${CMAKE_CURRENT_SOURCE_DIR}/corpus")
  if(CAMPUS_FUZZ)
    set(target campus_fuzz_${name})
    add_executable(${target} ${sources})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    set(target campus_fuzz_${name}_replay)
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE campus_fuzz_replay_main)
    if(CAMPUS_TESTS)
      add_test(NAME fuzz.${name}.corpus COMMAND ${target} "${corpus}")
      set_tests_properties(fuzz.${name}.corpus PROPERTIES TIMEOUT 120)
    endif()
  endif()
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/fuzz")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
endfunction()

# campus_headers_alone(<target> DIR <folder> DEPS lib...)
# Compiles each header of a folder on its own, in a file that includes nothing else, so a header
# that uses a name it does not include fails here rather than only in a unity batch or a file
# that happens to include that name first. The target is part of every build.
function(campus_headers_alone target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB headers CONFIGURE_DEPENDS "${ARG_DIR}/*.h")
  set(sources)
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH included "${CMAKE_SOURCE_DIR}/tests" "${header}")
    string(MAKE_C_IDENTIFIER "${included}" stem)
    set(source "${CMAKE_CURRENT_BINARY_DIR}/headers_alone/${stem}.cpp")
    set(text "#include \"${included}\"\n")
    if(EXISTS "${source}")
      file(READ "${source}" before)
    else()
      set(before "")
    endif()
    if(NOT before STREQUAL text)
      file(WRITE "${source}" "${text}")
    endif()
    list(APPEND sources "${source}")
  endforeach()
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
endfunction()
