/*
 * Fills the screen factory with one maker per class name, so pages can be opened by name without
 * the caller including their headers. Each maker builds a new page on every call and reads what it
 * needs from the arguments value.
 */
#include "social/forum/sections/ForumSectionsScreens.h"

#include "social/forum/common/BXWDNavigationController.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/sections/HotSectionViewController.h"
#include "social/forum/sections/MyGroupViewController.h"
#include "social/forum/sections/SectionListRightSideViewController.h"
#include "social/forum/sections/SectionListViewController.h"

// Has to run before the first of these names is asked for.
void ForumSectionsScreens::registerScreens() {
  // The drawer host of the section list, the page behind "forumHotSectionList".
  ForumScreenFactory::registerScreen("BXWDNavigationController", [](const plat::Value& arguments) {
    // A missing page id, or one that is not text, becomes an empty string instead of an error.
    return std::make_shared<BXWDNavigationController>(
        arguments["pageId"].isString() ? arguments["pageId"].stringValue() : std::string());
  });
  ForumScreenFactory::registerScreen(
      "MyGroupViewController", [](const plat::Value&) { return std::make_shared<MyGroupViewController>(); });
  ForumScreenFactory::registerScreen("HotSectionViewController", [](const plat::Value&) {
    return std::make_shared<HotSectionViewController>();
  });
  ForumScreenFactory::registerScreen("SectionListViewController", [](const plat::Value& arguments) {
    // The same rule holds for "page": anything but text gives an empty id.
    return std::make_shared<SectionListViewController>(
        arguments["page"].isString() ? arguments["page"].stringValue() : std::string());
  });
  ForumScreenFactory::registerScreen("SectionListRightSideViewController", [](const plat::Value&) {
    return std::make_shared<SectionListRightSideViewController>();
  });
}
