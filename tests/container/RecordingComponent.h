/*
 * Hooks and selector handlers each format one line and pass it to note(), which puts the
 * component's id in front and hands it to the shared journal. The journal adds the queue label
 * itself, so a test can later ask what ran on a given queue and in which order. The journal
 * outlives the components, so a test that needs an empty one has to call clear() before it starts.
 */
#pragma once
// A component that records what reaches it (hooks, handlers, application selectors) with the
// queue label of the thread it ran on, into one journal shared by every instance.

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "platform/dispatch/DispatchQueue.h"

struct Journal {
  struct Entry {
    std::string what;   // "<id> <call>"
    std::string queue;  // the label of the queue it ran on
  };
  static Journal& shared() {
    static Journal journal;
    return journal;
  }
  void add(std::string what) {
    std::lock_guard lock(mutex);
    // The label is read on the calling thread, so add() has to be called straight from the code
    // being recorded; a hop through another queue would record that queue instead.
    entries.push_back({std::move(what), plat::DispatchQueue::currentLabel()});
  }
  // "*" takes entries from every queue, another value has to equal the label exactly. The result
  // is a copy in recording order.
  std::vector<std::string> what(const std::string& queue = "*") const {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (const auto& e : entries)
      if (queue == "*" || e.queue == queue) out.push_back(e.what);
    return out;
  }
  std::vector<Entry> all() const {
    std::lock_guard lock(mutex);
    return entries;
  }
  void clear() {
    std::lock_guard lock(mutex);
    entries.clear();
  }
  // Mutable so that the const readers can lock it too.
  mutable std::mutex mutex;
  // Guarded by mutex. Components may append from several threads, so read it through what() or
  // all(), which copy under the lock.
  std::vector<Entry> entries;
};

class RecordingComponent : public KQPComponentBase {
 public:
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<RecordingComponent>(
        &KQPComponentBase::classSelectors(),
        {
            {"handle:param:", &RecordingComponent::handle},
            {"quiet:param:", &RecordingComponent::quiet},
            {"applicationDidEnterBackground:", &RecordingComponent::didEnterBackground},
            {"application:handleOpenURL:", &RecordingComponent::handleOpenURL},
        });
    return table;
  }
  // Virtual, so a call through the base class reaches this table. A subclass that adds selectors
  // needs its own override, or its additions stay unseen here.
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // The answer "application:handleOpenURL:" gives.
  bool openAnswer = true;
  // The events it lets outside content raise.
  std::vector<std::string> outsideNames;
  std::vector<std::string> outsideEvents() const override { return outsideNames; }

  void beforeInitByAsync() override { note("beforeInitByAsync"); }
  // Property "p" is read while the hook runs, so the entry shows whether it was set before onInit.
  void onInit() override { note("onInit " + getProperty("p").stringValue()); }
  void afterInit() override { note("afterInit"); }
  void afterInitByAsync() override { note("afterInitByAsync"); }
  void logInEvent(const plat::Value& p) override { note("logInEvent " + p["u"].stringValue()); }
  void loginInEvent(const plat::Value& p) override { note("loginInEvent " + p["u"].stringValue()); }
  void logOutEvent(const plat::Value&) override { note("logOutEvent"); }
  void loginOutEvent(const plat::Value&) override { note("loginOutEvent"); }

  void note(const std::string& what) { Journal::shared().add(getId() + " " + what); }

 private:
  plat::Value handle(const plat::Value&, const plat::Value& param) {
    note("handle " + param["n"].stringValue());
    // The id as answer tells the caller which instance handled the call.
    return getId();
  }
  plat::Value quiet(const plat::Value&, const plat::Value&) {
    note("quiet");
    return {};
  }
  plat::Value didEnterBackground(const plat::Value&, const plat::Value& arguments) {
    note("applicationDidEnterBackground: " + std::to_string(arguments.size()));
    return {};
  }
  plat::Value handleOpenURL(const plat::Value&, const plat::Value& arguments) {
    // Arguments follow the selector's order: index 0 is the application, index 1 the URL.
    note("application:handleOpenURL: " + arguments[1].stringValue());
    return openAnswer;
  }
};
