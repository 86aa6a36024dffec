#pragma once
// UIViewController(Core): fills a screen's navigation bar from a dictionary
//   {"title_item": {"text"}, "left_item": {…}, "right_item": {…}}
// whose items carry "foreground_image", "foreground_highlighted_image" (skin image names),
// "action" (a selector name) and "target" (the object that performs it; the screen when absent).

#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

void core_initialNavigationHeader(plat::ViewController& controller, const plat::Value& dictionary);
void core_setTitleWithText(plat::ViewController& controller, const plat::Value& dictionary);
void core_setLeftBarButtonItem(plat::ViewController& controller, const plat::Value& dictionary);
void core_setRightBarButtonItem(plat::ViewController& controller, const plat::Value& dictionary);
void core_addLeftBarButtonItem(plat::ViewController& controller, const plat::Value& dictionary);
void core_addRightBarButtonItem(plat::ViewController& controller, const plat::Value& dictionary);
// Pops the top controller of the screen's navigation controller, animated.
void core_leftButtonClick(plat::ViewController& controller);
// A 30 × 30 button with the skin images as background images, as a bar item's custom view. The
// action runs on `target` (the controller when null): "core_leftButtonClick:" is the built-in
// back action, any other name must be a selector of the target.
plat::BarButtonItemPtr createItemWithImageName(plat::ViewController& controller, const std::string& normal,
                                               const std::string& highlighted, const plat::Value& target,
                                               const std::string& selectorName);
// A screen's list that fills its root view under a see-through navigation bar starts below the
// bar and scrolls under it: its top inset is the bar's bottom (none with the bar hidden). Call it
// from viewDidLayoutSubviews; a list at its top stays at its top.
void core_insetBelowNavigationBar(plat::ViewController& controller, plat::ScrollView& list);
