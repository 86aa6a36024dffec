/*
 * Reaches screens by name, so callers need none of their types, and treats a null screen as
 * nothing to do; make() ends in the placeholder and so never returns null.
 */
#include "elearning/shell/ZUQScreenCall.h"

#include "appframework/NibRegistry.h"
#include "elearning/shell/ZUQPendingScreen.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"

namespace ZUQScreenCall {

void setKey(const plat::ViewControllerPtr& screen, std::string_view key, const plat::Value& value) {
  if (!screen) return;
  // The error is collected and dropped, so an undeclared key does not stop the caller.
  plat::Error ignored;
  screen->setValueForKey(value, key, &ignored);
}

bool perform(const plat::ViewControllerPtr& screen, std::string_view selector, const plat::Value& param) {
  if (!screen || !screen->respondsToSelector(selector)) return false;
  screen->performSelector(selector, plat::Value(), param);
  return true;
}

plat::ViewControllerPtr make(const std::string& className, bool fromNib) {
  if (fromNib)
    if (auto screen = appfw::NibRegistry::shared().lastObject<plat::ViewController>(className)) return screen;
  if (auto screen = ZUQScreenFactory::screenNamed(className, {})) return screen;
  return ZUQPendingScreen::make(className);
}

}  // namespace ZUQScreenCall
