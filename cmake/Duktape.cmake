# The JavaScript engine of the web view's page scripts, built from the amalgamated source that
# the duktape-dev package ships with its configuration. The package's shared library is built
# without the engine's execution-timeout check; this copy turns the check on (with the interrupt
# counter it needs), so a page script can be stopped past its budget. The check is a function
# the script context defines (campus_script_budget_spent, given the heap's user data).
# The engine's own functions can run long between two checks (a regular expression that
# backtracks, a join or a search over a huge array): the copy also counts their work, every 64K
# steps of the regular expression matcher and every 64K property reads, against the same budget
# (campus_script_native_work), and throws once the budget is spent; and the script context can ask
# for the next check at once (campus_duk_interrupt_soon) when an allocation finds it spent.
find_path(CAMPUS_DUKTAPE_SOURCE_DIR duktape.c duk_config.h duktape.h
          PATHS /usr/share/duktape NO_DEFAULT_PATH REQUIRED)
set(_duk_out "${CMAKE_BINARY_DIR}/duktape")
file(MAKE_DIRECTORY "${_duk_out}")
file(READ "${CAMPUS_DUKTAPE_SOURCE_DIR}/duk_config.h" _duk_config)
set(_duk_timeout [=[
#if defined(__cplusplus)
extern "C" int campus_script_budget_spent(void *udata);
extern "C" int campus_script_native_work(void *udata, unsigned long steps);
#else
extern int campus_script_budget_spent(void *udata);
extern int campus_script_native_work(void *udata, unsigned long steps);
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
file(READ "${CAMPUS_DUKTAPE_SOURCE_DIR}/duktape.c" _duk_source)
# Each patch replaces a text the source must hold once.
function(_campus_duk_patch old new)
  string(FIND "${_duk_source}" "${old}" _first)
  string(FIND "${_duk_source}" "${old}" _last REVERSE)
  if(_first EQUAL -1 OR NOT _first EQUAL _last)
    message(FATAL_ERROR "duktape.c does not hold this text once: ${old}")
  endif()
  string(REPLACE "${old}" "${new}" _patched "${_duk_source}")
  set(_duk_source "${_patched}" PARENT_SCOPE)
endfunction()
_campus_duk_patch([=[
		if (re_ctx->steps_count >= re_ctx->steps_limit) {
]=] [=[
		if (DUK_UNLIKELY((re_ctx->steps_count & 0xffffU) == 0xffffU) &&
		    campus_script_native_work(re_ctx->thr->heap->heap_udata, 0x10000UL)) {
			DUK_ERROR_RANGE(re_ctx->thr, "execution timeout");
			DUK_WO_NORETURN(return NULL;);
		}
		if (re_ctx->steps_count >= re_ctx->steps_limit) {
]=])
_campus_duk_patch([=[
DUK_INTERNAL duk_bool_t duk_hobject_getprop(duk_hthread *thr, duk_tval *tv_obj, duk_tval *tv_key) {
]=] [=[
static _Thread_local duk_int_t campus_getprop_countdown = 0x10000L;
DUK_INTERNAL duk_bool_t duk_hobject_getprop(duk_hthread *thr, duk_tval *tv_obj, duk_tval *tv_key) {
]=])
_campus_duk_patch([=[
	duk_uint_t sanity;

	DUK_DDD(DUK_DDDPRINT("getprop: thr=%p, obj=%p, key=%p (obj -> %!T, key -> %!T)",
]=] [=[
	duk_uint_t sanity;

	if (DUK_UNLIKELY(--campus_getprop_countdown <= 0)) {
		campus_getprop_countdown = 0x10000L;
		if (campus_script_native_work(thr->heap->heap_udata, 0x10000UL)) {
			DUK_ERROR_RANGE(thr, "execution timeout");
			DUK_WO_NORETURN(return 0;);
		}
	}

	DUK_DDD(DUK_DDDPRINT("getprop: thr=%p, obj=%p, key=%p (obj -> %!T, key -> %!T)",
]=])
string(APPEND _duk_source [=[

/* The next instruction the engine runs checks the budget (called from the heap's allocator). */
void campus_duk_interrupt_soon(duk_context *ctx) {
	duk_hthread *thr = (duk_hthread *) ctx;
	if (thr != NULL && thr->heap != NULL && thr->heap->curr_thread != NULL) {
		thr->heap->curr_thread->interrupt_counter = 0;
	}
}
]=])
# Copied over only when the text changes, so a configure run does not rebuild the engine.
file(WRITE "${_duk_out}/duktape.c.new" "${_duk_source}")
configure_file("${_duk_out}/duktape.c.new" "${_duk_out}/duktape.c" COPYONLY)

add_library(campus_duktape STATIC "${_duk_out}/duktape.c")
target_include_directories(campus_duktape SYSTEM PUBLIC "${_duk_out}")
# Third-party source: its own warnings are not ours to mend.
target_compile_options(campus_duktape PRIVATE -w)
target_link_libraries(campus_duktape PRIVATE m)
