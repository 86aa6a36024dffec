#pragma once
// The microblog's screens by class name. The component's page table and the shared helpers
// create the pages of other microblog modules (home, personal home, composers, follow lists,
// message box, post detail, hot list) through this table, so the module that owns a screen
// registers it and nothing below it has to link it. Each maker takes its arguments in a
// dictionary whose keys the caller documents; a class without a maker gives no page.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"

class MicroblogScreenFactory {
 public:
  using Maker = std::function<plat::ViewControllerPtr(const plat::Value& arguments)>;

  // Replaces any maker of the class.
  static void registerScreen(const std::string& className, Maker maker);
  static void unregisterScreen(const std::string& className);
  static bool hasScreen(const std::string& className);
  // A new page, or nullptr for a class without a maker (or a maker that gives none).
  static plat::ViewControllerPtr create(const std::string& className, const plat::Value& arguments);
  // No makers (tests).
  static void reset();
};
