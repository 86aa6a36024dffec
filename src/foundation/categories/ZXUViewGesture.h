#pragma once
// Tap and long-press actions given as callbacks. The first call adds the recogniser to the view;
// every call replaces the callback, so a view has at most one of each, running the last
// callback given. Neither changes whether the view takes touches. The view holds the recogniser
// and the recogniser the callback: a callback that holds the view keeps it alive.

#include <functional>

#include "platform/ui/View.h"

// Runs the callback when a tap on the view is recognised.
void zxu_setTapActionWithBlock(plat::View& view, std::function<void()> block);
// Runs the callback once at the start of each long press on the view.
void zxu_setLongPressActionWithBlock(plat::View& view, std::function<void()> block);
