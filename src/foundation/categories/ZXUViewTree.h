#pragma once
// Searching a view tree by class, and emptying a view. The class is the template argument; a
// view matches when it is of that class or one derived from it.

#include <memory>

#include "platform/ui/View.h"

// The view itself when it matches, else the first match of a depth-first search of its
// subviews in their order, each subview tested before its own subviews; null when none.
template <class T>
std::shared_ptr<T> zxu_descendantOrSelfWithClass(const plat::ViewPtr& view) {
  if (!view) return nullptr;
  if (auto match = std::dynamic_pointer_cast<T>(view)) return match;
  for (const auto& subview : view->subviews()) {
    if (auto match = zxu_descendantOrSelfWithClass<T>(subview)) return match;
  }
  return nullptr;
}

// The view itself when it matches, else the nearest matching ancestor; null at the top.
template <class T>
std::shared_ptr<T> zxu_ancestorOrSelfWithClass(const plat::ViewPtr& view) {
  for (plat::ViewPtr v = view; v; v = v->superview()) {
    if (auto match = std::dynamic_pointer_cast<T>(v)) return match;
  }
  return nullptr;
}

// Removes the last subview from the view until none is left.
void zxu_removeAllSubviews(plat::View& view);
