#include "platform/web/ScriptContext.h"

#include <duktape.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/web/ScriptPrelude.h"

// Defined beside the engine (cmake/Duktape.cmake): the next instruction checks the budget.
extern "C" void campus_duk_interrupt_soon(duk_context* ctx);

namespace plat {

namespace {

std::mutex& budgetMutex() {
  static std::mutex mutex;
  return mutex;
}
ScriptContext::Budget& sharedBudget() {
  static ScriptContext::Budget budget;
  return budget;
}

}  // namespace

// What the document's script has taken of its budget over the document's life. The engine's
// heap is allocated through it (every block carries its size); the engine asks it every slice of
// instructions, and every stretch of its own functions' work, whether the run must stop.
//
// The budget is a credit, of time and of the engine's work, that the document's runs draw on
// together (its timers' as much as the app's calls): a run may take what is left of it, and
// what a run took comes back only as time passes, at the budget's share of that time. A script
// that keeps the thread busy, in one run or in a chain of them, has spent it after the burst the
// budget gives and is stopped for good; one that works in bursts with pauses between never is.
struct ScriptMeter {
  // What a timer's run costs at the least (handing it to the queue, entering the engine), so a
  // storm of tiny runs spends the budget too.
  static constexpr Duration kTimerRunTime = std::chrono::microseconds(100);
  static constexpr double kTimerRunSlices = 0.1;
  // The engine's work counted in instructions; a slice is some 256K of them.
  static constexpr double kStepsPerSlice = 256.0 * 1024;
  // The heap's allocations are counted as work too, a slice for every 4 MB, and they look at the
  // clock every 1 MB or 4,096 allocations: the engine's own functions (joins, copies) can take
  // long between two instructions.
  static constexpr double kBytesPerSlice = 4.0 * 1024 * 1024;
  static constexpr std::size_t kCheckBytes = 1024 * 1024;
  static constexpr unsigned kCheckAllocations = 4096;

  ScriptContext::Budget budget;
  duk_context* heap = nullptr;
  std::size_t used = 0;         // the heap's bytes
  std::size_t nativeBytes = 0;  // what the document's timers hold outside the heap
  int depth = 0;                // entries into the engine under way (a native call may enter again)
  bool spent = false;           // the run under way went past the budget: it unwinds to its entry
  bool stopped = false;         // the document runs no more script
  Duration timeLeft{};
  double slicesLeft = 0;
  Duration settledAt{};  // when the credit was last brought up to date
  Duration runStart{};
  Duration deadline{};
  std::size_t bytesSinceCheck = 0;
  unsigned allocationsSinceCheck = 0;
  std::string reason;

  void arm(const ScriptContext::Budget& b) {
    budget = b;
    timeLeft = b.time;
    slicesLeft = static_cast<double>(b.instructionSlices);
    settledAt = Clock::current().monotonic();
  }

  void spend(const char* why) {
    if (!spent) reason = why;
    spent = true;
    // Whatever the engine does now, its next instruction stops the run.
    if (heap && depth > 0) campus_duk_interrupt_soon(heap);
  }

  // The outermost entry begins: the credit comes back for the time since the last run, and a
  // run with nothing left is spent before it starts.
  void begin(bool timer) {
    const Duration now = Clock::current().monotonic();
    if (now > settledAt && budget.time > Duration::zero()) {
      const auto elapsed = now - settledAt;
      const double share = std::clamp(budget.share, 0.0, 1.0);
      timeLeft = std::min(budget.time, timeLeft + std::chrono::duration_cast<Duration>(elapsed * share));
      slicesLeft = std::min(static_cast<double>(budget.instructionSlices),
                            slicesLeft + static_cast<double>(budget.instructionSlices) * share *
                                             std::chrono::duration<double>(elapsed).count() /
                                             std::chrono::duration<double>(budget.time).count());
    }
    settledAt = now;
    runStart = now;
    spent = false;
    bytesSinceCheck = 0;
    allocationsSinceCheck = 0;
    if (timer) {
      timeLeft -= kTimerRunTime;
      slicesLeft -= kTimerRunSlices;
    }
    deadline = now + timeLeft;
    if (slicesLeft <= 0)
      spend("past its instruction budget");
    else if (timeLeft <= Duration::zero())
      spend("past its time budget");
  }
  // The outermost entry ends: what it took is gone from the credit.
  void end() {
    const Duration now = Clock::current().monotonic();
    if (now > runStart) timeLeft -= now - runStart;
    settledAt = std::max(settledAt, now);
  }

  // Past the budget the run is spent, and the engine stops it at its next instruction; until
  // then it may take a quarter more. Refusing at once would not stop it sooner: the engine
  // collects its whole heap before it gives up on an allocation, and a script that catches the
  // failure asks again at once.
  bool admit(std::size_t more) {
    if (depth == 0 || used + nativeBytes + more <= budget.memoryBytes) return true;
    spend("past its memory budget");
    return used + nativeBytes + more <= budget.memoryBytes + budget.memoryBytes / 4;
  }
  // Memory outside the heap (a timer's) is taken only within the budget.
  bool takeNative(std::size_t more) {
    if (used + nativeBytes + more > budget.memoryBytes) {
      spend("past its memory budget");
      return false;
    }
    nativeBytes += more;
    return true;
  }
  void allocated(std::size_t size) {
    if (depth == 0 || spent) return;
    bytesSinceCheck += size;
    if (++allocationsSinceCheck < kCheckAllocations && bytesSinceCheck < kCheckBytes) return;
    const double slices = static_cast<double>(bytesSinceCheck) / kBytesPerSlice;
    bytesSinceCheck = 0;
    allocationsSinceCheck = 0;
    (void)work(slices);
  }
  // Work done in the run under way; true when the run must stop.
  bool work(double slices) {
    if (depth == 0) return false;
    if (spent) return true;
    slicesLeft -= slices;
    if (slicesLeft < 0)
      spend("past its instruction budget");
    else if (Clock::current().monotonic() >= deadline)
      spend("past its time budget");
    return spent;
  }
  // Asked by the engine every slice of instructions: true stops the run (and keeps stopping
  // every handler it reaches until the run is out of the engine). Script outside every entry
  // (a finalizer the collector or the heap's teardown runs) has no credit at all.
  bool check() {
    if (depth == 0 || spent) return true;
    return work(1);
  }
};

namespace {

// Each block keeps its size in front of it, aligned for anything the engine stores.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

std::size_t blockSize(void* pointer) {
  std::size_t size = 0;
  std::memcpy(&size, static_cast<unsigned char*>(pointer) - kBlockHeader, sizeof size);
  return size;
}

void* meteredAlloc(void* udata, duk_size_t size) {
  auto& meter = *static_cast<ScriptMeter*>(udata);
  if (!meter.admit(size)) return nullptr;
  auto* block = static_cast<unsigned char*>(std::malloc(kBlockHeader + size));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof size);
  meter.used += size;
  meter.allocated(size);
  return block + kBlockHeader;
}

void meteredFree(void* udata, void* pointer) {
  if (!pointer) return;
  auto& meter = *static_cast<ScriptMeter*>(udata);
  meter.used -= blockSize(pointer);
  std::free(static_cast<unsigned char*>(pointer) - kBlockHeader);
}

void* meteredRealloc(void* udata, void* pointer, duk_size_t size) {
  if (!pointer) return meteredAlloc(udata, size);
  auto& meter = *static_cast<ScriptMeter*>(udata);
  if (size == 0) {
    meteredFree(udata, pointer);
    return nullptr;
  }
  const std::size_t old = blockSize(pointer);
  if (size > old && !meter.admit(size - old)) return nullptr;
  auto* block = static_cast<unsigned char*>(
      std::realloc(static_cast<unsigned char*>(pointer) - kBlockHeader, kBlockHeader + size));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof size);
  meter.used = meter.used - old + size;
  if (size > old) meter.allocated(size - old);
  return block + kBlockHeader;
}

}  // namespace

}  // namespace plat

extern "C" int campus_script_budget_spent(void* udata) {
  return udata && static_cast<plat::ScriptMeter*>(udata)->check() ? 1 : 0;
}

extern "C" int campus_script_native_work(void* udata, unsigned long steps) {
  return udata && static_cast<plat::ScriptMeter*>(udata)->work(static_cast<double>(steps) /
                                                               plat::ScriptMeter::kStepsPerSlice)
             ? 1
             : 0;
}

namespace plat {

struct ScriptContext::Impl {
  duk_context* ctx = nullptr;
  ScriptMeter meter;
  std::string documentURL;
  mutable std::recursive_mutex mutex;
  std::weak_ptr<ScriptContext> owner;
  std::map<unsigned, std::shared_ptr<ScriptExport>> exports;
  unsigned nextExport = 0;
  std::map<unsigned, TimerHandle> timers;
  std::string exception;
  ExceptionHandler exceptionHandler;
  FrameRequestHandler frameHandler;
  NavigationHandler navigationHandler;

  // Pushes [hook, hooks] for a method call on the hooks object the prelude answered.
  bool pushHook(const char* name) {
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, "hooks");
    duk_remove(ctx, -2);
    duk_get_prop_string(ctx, -1, name);
    duk_swap_top(ctx, -2);
    return duk_is_function(ctx, -2);
  }

  void noteException(duk_idx_t index) {
    std::string text = duk_safe_to_string(ctx, index);
    exception = text;
    if (exceptionHandler) exceptionHandler(text);
  }

  // One entry into the engine, under the budget: the outermost draws on the document's credit,
  // and when its run went past it the document's script stops once the run is out of the engine.
  class Run {
   public:
    explicit Run(Impl& impl, bool timer = false) : impl_(impl) {
      auto& meter = impl_.meter;
      if (meter.depth++ == 0 && !meter.stopped) meter.begin(timer);
    }
    ~Run() {
      auto& meter = impl_.meter;
      if (--meter.depth == 0 && !meter.stopped) {
        meter.end();
        if (meter.spent) impl_.stop();
      }
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    // The document runs script no more (or this run is already past its budget).
    bool refused() const { return impl_.meter.stopped || impl_.meter.spent; }

   private:
    Impl& impl_;
  };

  // A timer's share of the memory budget: what it holds outside the heap.
  static constexpr std::size_t kTimerBytes = 512;
  void timersChanged() { meter.nativeBytes = timers.size() * kTimerBytes; }

  void stop() {
    meter.stopped = true;
    timers.clear();
    timersChanged();
    duk_gc(ctx, 0);
    const std::string text = "script stopped: " + meter.reason;
    exception = text;
    if (exceptionHandler) {
      try {
        exceptionHandler(text);
      } catch (const std::exception&) {
      }
    }
  }

  // Calls a hook with text arguments; answers its result as text (nothing for undefined and for
  // an exception). The value stack is left as it was. The arguments are pushed inside the
  // protected call: a heap at its budget refuses them as any other allocation.
  std::optional<std::string> callHook(const char* name, std::initializer_list<std::string> args,
                                      bool timer = false) {
    const Run run(*this, timer);
    if (run.refused()) return std::nullopt;
    struct Call {
      const char* name;
      const std::initializer_list<std::string>* args;
    } call{name, &args};
    // Only trivially destroyed locals here: an error unwinds this frame.
    const auto body = [](duk_context* c, void* udata) -> duk_ret_t {
      const auto& call = *static_cast<Call*>(udata);
      duk_push_global_stash(c);
      duk_get_prop_string(c, -1, "hooks");
      duk_remove(c, -2);
      duk_get_prop_string(c, -1, call.name);
      duk_swap_top(c, -2);
      if (!duk_is_function(c, -2)) {
        duk_pop_2(c);
        duk_push_undefined(c);
        return 1;
      }
      for (const auto& a : *call.args)
        duk_push_lstring(c, a.data(), a.size());
      duk_call_method(c, static_cast<duk_idx_t>(call.args->size()));
      return 1;
    };
    std::optional<std::string> answer;
    if (duk_safe_call(ctx, body, &call, 0, 1) != DUK_EXEC_SUCCESS) {
      noteException(-1);
    } else if (!duk_is_undefined(ctx, -1)) {
      answer = duk_safe_to_string(ctx, -1);
    }
    duk_pop(ctx);
    return answer;
  }

  unsigned addExport(std::shared_ptr<ScriptExport> object) {
    const unsigned id = ++nextExport;
    exports[id] = std::move(object);
    return id;
  }

  static std::string namesJSON(const ScriptExport& object) {
    Value names = Value::array();
    for (const auto& n : object.scriptMethodNames())
      names.push_back(Value(n));
    return names.toJSON();
  }

  // Runs the function of a timer that is still set.
  void fireTimer(unsigned id) {
    std::lock_guard lock(mutex);
    const auto found = timers.find(id);
    if (found == timers.end()) return;
    (void)callHook("fire", {std::to_string(id)}, true);
  }
};

namespace {

ScriptContext::Impl* implOf(duk_context* ctx) {
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, "impl");
  auto* impl = static_cast<ScriptContext::Impl*>(duk_get_pointer(ctx, -1));
  duk_pop_2(ctx);
  return impl;
}

// natives.call(id, method, argumentsJSON): a JSON envelope ({"v": value} or {"o": id, "m":
// names, "t": text mode}) or undefined.
duk_ret_t nativeCall(duk_context* ctx) {
  auto* impl = implOf(ctx);
  const unsigned id = duk_get_uint(ctx, 0);
  const std::string method = duk_get_string_default(ctx, 1, "");
  const std::string json = duk_get_string_default(ctx, 2, "[]");
  std::string envelope;
  try {
    auto owner = impl ? impl->owner.lock() : nullptr;
    const auto it = owner ? impl->exports.find(id) : decltype(impl->exports)::iterator{};
    if (owner && it != impl->exports.end()) {
      const auto object = it->second;
      const Value parsed = Value::fromJSON(json);
      std::vector<Value> arguments(parsed.arrayItems().begin(), parsed.arrayItems().end());
      Value answer = object->callScriptMethod(*owner, method, arguments);
      if (answer.isObject()) {
        if (auto wrapped = object->exportForObject(answer.asObject())) {
          const std::string names = ScriptContext::Impl::namesJSON(*wrapped);
          const bool text = wrapped->argumentMode() == ScriptExport::Arguments::Text;
          const unsigned wid = impl->addExport(std::move(wrapped));
          envelope = "{\"o\":" + std::to_string(wid) + ",\"m\":" + names +
                     ",\"t\":" + (text ? "true" : "false") + "}";
        }
      } else if (!answer.isNull()) {
        envelope = Value::dictionary({{"v", answer}}).toJSON();
      }
    }
  } catch (const std::exception& e) {
    // Native failures never unwind through the engine: the page sees undefined.
    if (impl && impl->exceptionHandler)
      impl->exceptionHandler(std::string("native call failed: ") + e.what());
    envelope.clear();
  }
  if (envelope.empty()) return 0;
  duk_push_lstring(ctx, envelope.data(), envelope.size());
  return 1;
}

// natives.timer(id, milliseconds, repeat)
duk_ret_t nativeTimer(duk_context* ctx) {
  auto* impl = implOf(ctx);
  const unsigned id = duk_get_uint(ctx, 0);
  const double ms = duk_get_number_default(ctx, 1, 0);
  const bool repeat = duk_get_boolean_default(ctx, 2, false);
  if (!impl) return 0;
  const auto delay = std::chrono::duration_cast<Duration>(std::chrono::duration<double, std::milli>(ms));
  std::weak_ptr<ScriptContext> weak = impl->owner;
  auto fire = [weak, impl, id, repeat] {
    const auto context = weak.lock();
    if (!context) return;
    if (!repeat) {
      std::lock_guard lock(impl->mutex);
      auto found = impl->timers.find(id);
      if (found == impl->timers.end()) return;
      found->second.detach();  // the running task ends by itself
      impl->timers.erase(found);
      impl->timersChanged();
      (void)impl->callHook("fire", {std::to_string(id)}, true);
      return;
    }
    impl->fireTimer(id);
  };
  // A page that sets timers without end is past its memory budget, not past the app's memory.
  if (impl->timers.count(id) == 0 && !impl->meter.takeNative(ScriptContext::Impl::kTimerBytes)) return 0;
  try {
    const auto queue = DispatchQueue::main();
    impl->timers[id] = repeat ? queue->scheduleRepeating(
                                    delay, std::max(delay, Duration(std::chrono::milliseconds(1))), fire)
                              : queue->schedule(delay, fire);
  } catch (const std::exception&) {
  }
  impl->timersChanged();
  return 0;
}

// natives.cancel(id)
duk_ret_t nativeCancel(duk_context* ctx) {
  auto* impl = implOf(ctx);
  const unsigned id = duk_get_uint(ctx, 0);
  if (impl) {
    impl->timers.erase(id);
    impl->timersChanged();
  }
  return 0;
}

// natives.frame(url)
duk_ret_t nativeFrame(duk_context* ctx) {
  auto* impl = implOf(ctx);
  const std::string url = duk_get_string_default(ctx, 0, "");
  if (impl && impl->frameHandler && !url.empty()) {
    try {
      impl->frameHandler(url);
    } catch (const std::exception&) {
    }
  }
  return 0;
}

// natives.navigate(url[, method, body, cause]): the page set document.location, or a click
// followed a link ("link") or sent a form ("form").
duk_ret_t nativeNavigate(duk_context* ctx) {
  auto* impl = implOf(ctx);
  ScriptContext::Navigation navigation;
  navigation.url = duk_get_string_default(ctx, 0, "");
  if (std::string(duk_get_string_default(ctx, 1, "")) == "POST") {
    navigation.method = "POST";
    navigation.body = duk_get_string_default(ctx, 2, "");
  }
  const std::string cause = duk_get_string_default(ctx, 3, "");
  if (cause == "link") navigation.cause = ScriptContext::Navigation::Cause::Link;
  if (cause == "form") navigation.cause = ScriptContext::Navigation::Cause::Form;
  if (impl && impl->navigationHandler) {
    try {
      impl->navigationHandler(navigation);
    } catch (const std::exception&) {
    }
  }
  return 0;
}

// natives.report(text): an exception the prelude caught in a listener or timer.
duk_ret_t nativeReport(duk_context* ctx) {
  auto* impl = implOf(ctx);
  const std::string text = duk_get_string_default(ctx, 0, "");
  if (impl) {
    impl->exception = text;
    if (impl->exceptionHandler) {
      try {
        impl->exceptionHandler(text);
      } catch (const std::exception&) {
      }
    }
  }
  return 0;
}

// The engine's own objects are not a page's: through them a page could set a finalizer, hook
// every error the engine makes, start coroutines or run the collector.
void hideEngineBuiltins(duk_context* ctx) {
  duk_push_global_object(ctx);
  for (const char* name : {"Duktape", "CBOR"})
    (void)duk_del_prop_string(ctx, -1, name);
  if (duk_get_prop_string(ctx, -1, "Uint8Array")) {
    for (const char* name : {"allocPlain", "plainOf"})
      (void)duk_del_prop_string(ctx, -1, name);
  }
  duk_pop_2(ctx);
}

void fatal(void*, const char* message) {
  std::fprintf(stderr, "script engine fatal error: %s\n", message ? message : "");
  std::abort();
}

}  // namespace

ScriptContext::ScriptContext() : impl_(std::make_unique<Impl>()) {}

std::shared_ptr<ScriptContext> ScriptContext::create(const std::string& documentURL,
                                                     const std::string& userAgent) {
  std::shared_ptr<ScriptContext> context(new ScriptContext());
  auto& impl = *context->impl_;
  impl.owner = context;
  impl.documentURL = documentURL.empty() ? "about:blank" : documentURL;
  // The prelude is the app's own script: it runs on the standard credit, whatever a document's.
  impl.meter.arm(Budget{});
  impl.ctx = duk_create_heap(meteredAlloc, meteredRealloc, meteredFree, &impl.meter, fatal);
  if (!impl.ctx) fatal(nullptr, "no script heap");
  impl.meter.heap = impl.ctx;
  duk_context* ctx = impl.ctx;
  duk_push_global_stash(ctx);
  duk_push_pointer(ctx, &impl);
  duk_put_prop_string(ctx, -2, "impl");
  duk_pop(ctx);

  // The prelude runs as a run (outside every run, script has no credit at all); it is the app's
  // own, so the document then starts with its whole credit.
  {
    const Impl::Run run(impl);
    if (duk_peval_string(ctx, script::kPrelude) != 0) fatal(nullptr, duk_safe_to_string(ctx, -1));
    duk_push_object(ctx);
    const duk_function_list_entry natives[] = {
        {"call", nativeCall, 3},   {"timer", nativeTimer, 3},   {"cancel", nativeCancel, 1},
        {"frame", nativeFrame, 1}, {"report", nativeReport, 1}, {"navigate", nativeNavigate, 4},
        {nullptr, nullptr, 0},
    };
    duk_put_function_list(ctx, -1, natives);
    duk_push_string(ctx, impl.documentURL.c_str());
    duk_push_lstring(ctx, userAgent.data(), userAgent.size());
    if (duk_pcall(ctx, 3) != 0) fatal(nullptr, duk_safe_to_string(ctx, -1));
    duk_push_global_stash(ctx);
    duk_swap_top(ctx, -2);
    duk_put_prop_string(ctx, -2, "hooks");
    duk_pop(ctx);
    hideEngineBuiltins(ctx);
  }
  impl.meter.arm(defaultBudget());
  return context;
}

ScriptContext::~ScriptContext() {
  std::lock_guard lock(impl_->mutex);
  impl_->timers.clear();
  // The heap's teardown runs what finalizers are left; none of them gets any time.
  impl_->meter.stopped = true;
  impl_->meter.spent = true;
  impl_->meter.heap = nullptr;
  if (impl_->ctx) duk_destroy_heap(impl_->ctx);
  impl_->ctx = nullptr;
}

const std::string& ScriptContext::documentURL() const {
  return impl_->documentURL;
}

std::optional<std::string> ScriptContext::evaluate(const std::string& script) {
  std::lock_guard lock(impl_->mutex);
  const Impl::Run run(*impl_);
  if (run.refused()) return std::nullopt;
  duk_context* ctx = impl_->ctx;
  std::optional<std::string> answer;
  if (duk_peval_lstring(ctx, script.data(), script.size()) != 0) {
    impl_->noteException(-1);
  } else if (!duk_is_undefined(ctx, -1)) {
    answer = duk_safe_to_string(ctx, -1);
  }
  duk_pop(ctx);
  return answer;
}

Value ScriptContext::evaluateValue(const std::string& script) {
  std::lock_guard lock(impl_->mutex);
  const Impl::Run run(*impl_);
  if (run.refused()) return {};
  duk_context* ctx = impl_->ctx;
  Value answer;
  if (duk_peval_lstring(ctx, script.data(), script.size()) != 0) {
    impl_->noteException(-1);
    duk_pop(ctx);
    return answer;
  }
  // [result] -> hooks.json(result)
  impl_->pushHook("json");  // [result fn hooks]
  duk_dup(ctx, -3);
  if (duk_pcall_method(ctx, 1) != DUK_EXEC_SUCCESS) {
    impl_->noteException(-1);
  } else if (duk_is_string(ctx, -1)) {
    answer = Value::fromJSON(duk_get_string(ctx, -1));
  }
  duk_pop_2(ctx);
  return answer;
}

Value ScriptContext::callFunction(const std::string& name, const std::vector<Value>& arguments) {
  std::lock_guard lock(impl_->mutex);
  const auto text = impl_->callHook("callPath", {name, Value(Value::Array(arguments)).toJSON()});
  return text ? Value::fromJSON(*text) : Value();
}

void ScriptContext::setGlobal(const std::string& name, const std::shared_ptr<ScriptExport>& object) {
  if (name.empty() || !object) return;
  std::lock_guard lock(impl_->mutex);
  const Impl::Run run(*impl_);
  if (run.refused()) return;
  const std::string names = Impl::namesJSON(*object);
  struct Wrap {
    const std::string* name;
    const std::string* names;
    unsigned id;
    bool text;
  } wrap{&name, &names, impl_->addExport(object), object->argumentMode() == ScriptExport::Arguments::Text};
  // global[name] = hooks.wrap(id, names, text), every allocation inside the protected call.
  const auto body = [](duk_context* c, void* udata) -> duk_ret_t {
    const auto& w = *static_cast<Wrap*>(udata);
    duk_push_global_stash(c);
    duk_get_prop_string(c, -1, "hooks");
    duk_remove(c, -2);
    duk_get_prop_string(c, -1, "wrap");
    duk_swap_top(c, -2);
    duk_push_uint(c, w.id);
    duk_push_lstring(c, w.names->data(), w.names->size());
    duk_push_boolean(c, w.text);
    duk_call_method(c, 3);
    duk_push_global_object(c);
    duk_swap_top(c, -2);
    duk_put_prop_lstring(c, -2, w.name->data(), w.name->size());
    duk_pop(c);
    return 0;
  };
  if (duk_safe_call(impl_->ctx, body, &wrap, 0, 1) != DUK_EXEC_SUCCESS) impl_->noteException(-1);
  duk_pop(impl_->ctx);
}

void ScriptContext::setGlobalValue(const std::string& name, const Value& value) {
  if (name.empty()) return;
  std::lock_guard lock(impl_->mutex);
  (void)impl_->callHook("setGlobalJSON", {name, value.toJSON()});
}

bool ScriptContext::hasGlobal(const std::string& name) {
  std::lock_guard lock(impl_->mutex);
  duk_context* ctx = impl_->ctx;
  duk_push_global_object(ctx);
  const bool has = duk_has_prop_lstring(ctx, -1, name.data(), name.size());
  duk_pop(ctx);
  return has;
}

void ScriptContext::setDocumentTitle(const std::string& title) {
  std::lock_guard lock(impl_->mutex);
  (void)impl_->callHook("setTitle", {title});
}

void ScriptContext::setReadyState(const std::string& state) {
  std::lock_guard lock(impl_->mutex);
  (void)impl_->callHook("setReadyState", {state});
}

void ScriptContext::addMetaElement(const std::string& name, const std::string& content) {
  std::lock_guard lock(impl_->mutex);
  (void)impl_->callHook("addMeta", {name, content});
}

void ScriptContext::setBodyStyle(const std::string& property, const std::string& value) {
  std::lock_guard lock(impl_->mutex);
  (void)impl_->callHook("setBodyStyle", {property, value});
}

void ScriptContext::dispatchWindowEvent(const std::string& type) {
  std::lock_guard lock(impl_->mutex);
  (void)impl_->callHook("dispatch", {type});
}

void ScriptContext::setBodyContent(const Value& nodes, double scrollHeight) {
  std::lock_guard lock(impl_->mutex);
  (void)impl_->callHook("setBody", {nodes.toJSON(), std::to_string(scrollHeight)});
}

bool ScriptContext::dispatchTouch(const std::string& type, double x, double y) {
  std::lock_guard lock(impl_->mutex);
  return impl_->callHook("touch", {type, std::to_string(x), std::to_string(y)}) == "YES";
}

bool ScriptContext::clickElement(const std::string& tagName, std::size_t index) {
  std::lock_guard lock(impl_->mutex);
  return impl_->callHook("click", {tagName, std::to_string(index)}) == "YES";
}

void ScriptContext::setNavigationHandler(NavigationHandler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->navigationHandler = std::move(handler);
}

std::string ScriptContext::exception() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->exception;
}

void ScriptContext::clearException() {
  std::lock_guard lock(impl_->mutex);
  impl_->exception.clear();
}

void ScriptContext::setExceptionHandler(ExceptionHandler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->exceptionHandler = std::move(handler);
}

void ScriptContext::setFrameRequestHandler(FrameRequestHandler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->frameHandler = std::move(handler);
}

ScriptContext::Budget ScriptContext::defaultBudget() {
  std::lock_guard lock(budgetMutex());
  return sharedBudget();
}

void ScriptContext::setDefaultBudget(const Budget& budget) {
  std::lock_guard lock(budgetMutex());
  sharedBudget() = budget;
}

bool ScriptContext::isStopped() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->meter.stopped;
}

std::size_t ScriptContext::heapBytes() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->meter.used + impl_->meter.nativeBytes;
}

std::size_t ScriptContext::pendingTimerCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->timers.size();
}

}  // namespace plat
