/*
 * Creates a view controller from a registered class name, then sets the properties on it in list
 * order.
 */
#include "elearning/shell/ui/ZUQScreenFactory.h"

#include "elearning/shell/core/writeDebugWindow.h"
#include "platform/base/ClassFactory.h"

std::shared_ptr<plat::ViewController> ZUQScreenFactory::screenNamed(std::string_view className,
                                                                    const Properties& properties) {
  // The cast also gives null for a registered class that is no view controller.
  auto screen =
      std::dynamic_pointer_cast<plat::ViewController>(plat::ClassFactory::shared().create(className));
  if (!screen) return nullptr;
  for (const auto& [key, value] : properties) {
    plat::Error error;
    if (!screen->setValueForKey(value, key, &error))
      writeDebugWindow(0, "%@: no property %@", {std::string(className), key});
  }
  return screen;
}
