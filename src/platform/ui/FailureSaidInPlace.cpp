/*
 * Keeps one list, shared by the whole process, of weak references to views; say() and stopSaying()
 * edit it, and the queries read it without taking ownership.
 */
#include "platform/ui/FailureSaidInPlace.h"

#include <algorithm>
#include <vector>

#include "platform/base/ResetRegistry.h"
#include "platform/ui/View.h"

namespace plat {
namespace {

std::vector<std::weak_ptr<View>>& sayers() {
  static std::vector<std::weak_ptr<View>> views;
  return views;
}

void forgetAll() {
  sayers().clear();
}

void dropGone() {
  std::erase_if(sayers(), [](const std::weak_ptr<View>& view) { return view.expired(); });
}

}  // namespace

void FailureSaidInPlace::say(const std::shared_ptr<View>& view) {
  if (!view) return;
  ResetRegistry::addOnce<&forgetAll>();
  dropGone();
  // Saying it twice adds no second entry, so one stopSaying() is enough.
  if (!says(*view)) sayers().push_back(view);
}

void FailureSaidInPlace::stopSaying(const View& view) {
  std::erase_if(sayers(), [&](const std::weak_ptr<View>& held) {
    const auto shown = held.lock();
    // Entries whose view is gone are swept out along with the one asked for.
    return !shown || shown.get() == &view;
  });
}

bool FailureSaidInPlace::says(const View& view) {
  // An entry whose view is gone locks to null, which can't equal the address of a live view.
  return std::any_of(sayers().begin(), sayers().end(),
                     [&](const std::weak_ptr<View>& held) { return held.lock().get() == &view; });
}

bool FailureSaidInPlace::onShowIn(const View& window) {
  for (const auto& held : sayers()) {
    const auto view = held.lock();
    // Not by its frame: a list's failure is often laid before the page gives the list its size.
    if (view && view->window() == &window && view->isVisibleOnScreen()) return true;
  }
  return false;
}

}  // namespace plat
