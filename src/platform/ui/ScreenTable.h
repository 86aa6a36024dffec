#pragma once
// Screens by class name, one table per feature: the feature's jumps and page table create the
// pages of its other modules through the table, so the module that owns a screen registers it and
// nothing below it has to link it. Each maker takes its arguments in a dictionary whose keys the
// caller documents; a class without a maker gives no page.
//
//   class ForumScreenFactory : public plat::ScreenTable<ForumScreenFactory> {};
//   ForumScreenFactory::registerScreen("PostDetailViewController", [](const plat::Value& a) {...});
//   auto page = ForumScreenFactory::create("PostDetailViewController", {{"postId", 7}});
//
// The tables are reset with the rest of the process state.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/ResetRegistry.h"
#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"

namespace plat {

template <class Tag>
class ScreenTable {
 public:
  using Maker = std::function<ViewControllerPtr(const Value& arguments)>;

  // Replaces any maker of the class.
  static void registerScreen(const std::string& className, Maker maker) {
    ResetRegistry::addOnce<&ScreenTable::reset>();
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.byClass[className] = std::move(maker);
  }
  static void unregisterScreen(const std::string& className) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.byClass.erase(className);
  }
  static bool hasScreen(const std::string& className) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.byClass.contains(className);
  }
  // A new page, or nullptr for a class without a maker (or a maker that gives none).
  static ViewControllerPtr create(const std::string& className, const Value& arguments) {
    Maker maker;
    {
      auto& s = state();
      std::lock_guard lock(s.mutex);
      const auto found = s.byClass.find(className);
      if (found == s.byClass.end()) return nullptr;
      maker = found->second;
    }
    // Outside the lock: a screen's constructor may itself look up others.
    return maker ? maker(arguments) : nullptr;
  }
  // The classes with a maker, in name order.
  static std::vector<std::string> registeredScreens() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> names;
    for (const auto& [name, maker] : s.byClass)
      if (maker) names.push_back(name);
    return names;
  }
  // No makers (tests).
  static void reset() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.byClass.clear();
  }

 private:
  struct State {
    std::mutex mutex;
    std::map<std::string, Maker, std::less<>> byClass;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace plat
