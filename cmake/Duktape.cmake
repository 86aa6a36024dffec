# The JavaScript engine of the web view's page scripts, built from the amalgamated source that
# the duktape-dev package ships with its configuration. The package's shared library is built
# without the engine's execution-timeout check; this copy turns the check on (with the interrupt
# counter it needs), so a page script can be stopped past its budget. The check is a function
# the script context defines (campus_script_budget_spent, given the heap's user data).
find_path(CAMPUS_DUKTAPE_SOURCE_DIR duktape.c duk_config.h duktape.h
          PATHS /usr/share/duktape NO_DEFAULT_PATH REQUIRED)
set(_duk_out "${CMAKE_BINARY_DIR}/duktape")
file(MAKE_DIRECTORY "${_duk_out}")
file(READ "${CAMPUS_DUKTAPE_SOURCE_DIR}/duk_config.h" _duk_config)
set(_duk_timeout [=[
#if defined(__cplusplus)
extern "C" int campus_script_budget_spent(void *udata);
#else
extern int campus_script_budget_spent(void *udata);
#endif
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) campus_script_budget_spent((udata))]=])
foreach(option DUK_USE_EXEC_TIMEOUT_CHECK DUK_USE_INTERRUPT_COUNTER)
  string(FIND "${_duk_config}" "#undef ${option}\n" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "duk_config.h has no '#undef ${option}' to turn on")
  endif()
endforeach()
string(REPLACE "#undef DUK_USE_INTERRUPT_COUNTER\n" "#define DUK_USE_INTERRUPT_COUNTER\n"
       _duk_config "${_duk_config}")
string(REPLACE "#undef DUK_USE_EXEC_TIMEOUT_CHECK\n" "${_duk_timeout}\n" _duk_config "${_duk_config}")
# Written only when the text changes, so a configure run does not rebuild the engine.
file(CONFIGURE OUTPUT "${_duk_out}/duk_config.h" CONTENT "${_duk_config}" @ONLY)
configure_file("${CAMPUS_DUKTAPE_SOURCE_DIR}/duktape.h" "${_duk_out}/duktape.h" COPYONLY)
configure_file("${CAMPUS_DUKTAPE_SOURCE_DIR}/duktape.c" "${_duk_out}/duktape.c" COPYONLY)

add_library(campus_duktape STATIC "${_duk_out}/duktape.c")
target_include_directories(campus_duktape SYSTEM PUBLIC "${_duk_out}")
# Third-party source: its own warnings are not ours to mend.
target_compile_options(campus_duktape PRIVATE -w)
target_link_libraries(campus_duktape PRIVATE m)
