#pragma once
// How the shell talks to the screens it holds, which live in modules above or beside it: values
// go in by key (a key the screen does not declare is skipped) and actions by selector (a
// selector the screen does not answer is skipped). Screens come from their interface resource
// (nib) or the class factory, else the placeholder.

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"

namespace ZUQScreenCall {

void setKey(const plat::ViewControllerPtr& screen, std::string_view key, const plat::Value& value);
// Answers whether the screen answered the selector.
bool perform(const plat::ViewControllerPtr& screen, std::string_view selector,
             const plat::Value& param = plat::Value());
// From the nib of that name when `fromNib` and one is registered, else by class name, else the
// placeholder standing for the class.
plat::ViewControllerPtr make(const std::string& className, bool fromNib);

}  // namespace ZUQScreenCall
