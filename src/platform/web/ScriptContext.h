#pragma once
// The script context of one web page document: an embedded JavaScript engine (ES5) with a small
// window and document model, timers on the platform clock and native objects placed under global
// names. A web view makes a new context for every main-document navigation; globals set in an
// earlier context are gone in the next one.
//
// The context belongs to the main thread: timers fire on the main queue, and callers on other
// threads hand their evaluations to the main queue. Every entry into the engine is serialised by
// a lock of the context, so a stray call from another thread is ordered, not a race.
//
// Uncaught script exceptions never reach native callers: evaluation answers nothing, the
// exception's text is kept as the context's current exception and handed to the exception
// handler (the web view's owner logs it).
//
// A page's script is bounded (Budget) over the document's whole life: every entry into the engine
// (a script, a handler, a timer's function, an evaluation the app asks for) draws on one credit
// of time on the monotonic clock and of the engine's work (its instructions, and the work of its
// own functions: a regular expression's matching, a join over a huge array, its allocations),
// which comes back only as time passes; and the document's heap, with what its timers hold,
// keeps within a number of bytes. A run past any of them is stopped, and so is the document's
// script: its timers are dropped, every later entry answers nothing, and the page goes on without
// it (its text, pictures and loading are not the script's). The handler hears "script stopped:
// ...". A repeating timer never has more than one run waiting for the main queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/dispatch/Clock.h"

namespace plat {

class ScriptContext;

// A native object the page can call. Its methods are plain functions of the exported script
// object; what reaches them and what they answer:
//  - Arguments::Text: every argument is the script's text form of what the page passed
//    (String(x): an object becomes "[object Object]"); undefined and null arrive as null.
//  - Arguments::Values: strings, numbers, booleans, arrays and objects arrive as values (through
//    JSON); undefined, null and functions arrive as null.
//  - An answer of null reaches the page as undefined; an answer holding a native object reaches
//    it as the script object of exportForObject (undefined when that gives nothing); other
//    values as strings, numbers, booleans, arrays and objects.
class ScriptExport {
 public:
  enum class Arguments { Text, Values };
  virtual ~ScriptExport() = default;

  virtual std::vector<std::string> scriptMethodNames() const = 0;
  virtual Arguments argumentMode() const { return Arguments::Values; }
  virtual Value callScriptMethod(ScriptContext& context, const std::string& method,
                                 const std::vector<Value>& arguments) = 0;
  virtual std::shared_ptr<ScriptExport> exportForObject(const std::shared_ptr<Object>& object) {
    (void)object;
    return nullptr;
  }
};

class ScriptContext : public std::enable_shared_from_this<ScriptContext> {
 public:
  // What a document's script may take. `time` and `instructionSlices` are the credit a document
  // starts with and the most it can hold: the burst its script may keep the thread busy for, on
  // a real clock, and in slices of the engine's work (some 256K instructions each, about a
  // millisecond) on a clock that does not move by itself, as a test's manual clock. What a run
  // takes comes back at `share` of the time that passes (a quarter: 3 s back after 12 s without
  // script), so over any long stretch the page holds the thread at most that share of it and the
  // app keeps the rest; an animation's or a poll's few milliseconds a frame stay well within it.
  struct Budget {
    Duration time = std::chrono::seconds(3);
    std::uint64_t instructionSlices = 16384;
    std::size_t memoryBytes = 96u * 1024 * 1024;
    double share = 0.25;
  };
  // The budget of every context made afterwards (a process setting; tests narrow it).
  static Budget defaultBudget();
  static void setDefaultBudget(const Budget& budget);

  using ExceptionHandler = std::function<void(const std::string& exception)>;
  // A sub-frame request the page made (an iframe given an address).
  using FrameRequestHandler = std::function<void(const std::string& url)>;
  // Where the page sends the view: document.location set to an address (a GET), a link a click
  // followed, or a form sent by its method (a POST's fields, application/x-www-form-urlencoded,
  // are its body).
  struct Navigation {
    enum class Cause { Script, Link, Form };
    std::string url;
    std::string method = "GET";
    std::string body;
    Cause cause = Cause::Script;
  };
  using NavigationHandler = std::function<void(const Navigation& navigation)>;

  // A context for a document at `documentURL` (the page's location; "about:blank" for none)
  // whose navigator reports `userAgent`.
  static std::shared_ptr<ScriptContext> create(const std::string& documentURL, const std::string& userAgent);
  ~ScriptContext();
  ScriptContext(const ScriptContext&) = delete;
  ScriptContext& operator=(const ScriptContext&) = delete;

  const std::string& documentURL() const;

  // Runs the script; answers the text form of its completion value (nothing for undefined, and
  // for an uncaught exception).
  std::optional<std::string> evaluate(const std::string& script);
  // Runs the script; answers its completion value as a value (through JSON; null for undefined,
  // for what JSON cannot hold and for an uncaught exception).
  Value evaluateValue(const std::string& script);
  // Looks up a global function by name (a dotted path such as "a.b") and calls it with the
  // arguments; answers its result as evaluateValue does. Nothing is called when the name does
  // not name a function.
  Value callFunction(const std::string& name, const std::vector<Value>& arguments);

  // Sets a global to the script object of a native export (replacing what the name held); the
  // context keeps the export for its life. An empty name or no export does nothing.
  void setGlobal(const std::string& name, const std::shared_ptr<ScriptExport>& object);
  // Sets a global to a plain value (JSON types).
  void setGlobalValue(const std::string& name, const Value& value);
  bool hasGlobal(const std::string& name);

  // The document model the loader fills from the page text.
  void setDocumentTitle(const std::string& title);
  void setReadyState(const std::string& state);  // "loading", "interactive", "complete"
  // Adds <meta name=... content=...> to the head.
  void addMetaElement(const std::string& name, const std::string& content);
  // Sets a style property of the body ("background-color").
  void setBodyStyle(const std::string& property, const std::string& value);
  // Fires a window event ("load") at the page's listeners and its on<type> handler.
  void dispatchWindowEvent(const std::string& type);
  // Fills the body with the page's elements and text: `nodes` is a list whose items are texts or
  // [tag name, {attribute: value}, child nodes]. Elements get offsetWidth and offsetHeight from
  // their width and height attributes; body.scrollHeight becomes `scrollHeight`.
  void setBodyContent(const Value& nodes, double scrollHeight);
  // Runs the document's on<type> touch handler ("touchstart", "touchmove", "touchend",
  // "touchcancel") with a touch at the client point (none in targetTouches for the end and the
  // cancel); false when the page set no such handler.
  bool dispatchTouch(const std::string& type, double x, double y);
  // Runs the onclick handler of the index-th element of the tag name (document order) and then,
  // unless it returned false or prevented the default, the element's own action (a link's
  // navigation, a submit button's form); false when there is no such element.
  bool clickElement(const std::string& tagName, std::size_t index);

  // The last uncaught exception's text ("" for none) and the handler told of each one.
  std::string exception() const;
  void clearException();
  void setExceptionHandler(ExceptionHandler handler);
  void setFrameRequestHandler(FrameRequestHandler handler);
  void setNavigationHandler(NavigationHandler handler);

  // Whether the document's script was stopped past its budget.
  bool isStopped() const;
  // The bytes the document's script holds now: its heap and its timers.
  std::size_t heapBytes() const;

  // Timers the page started with setTimeout or setInterval and that have not fired or been
  // cleared (a repeating one counts until cleared).
  std::size_t pendingTimerCount() const;

  struct Impl;

 private:
  ScriptContext();
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
