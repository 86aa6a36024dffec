#include "social/forum/sections/ForumSectionsScreens.h"

#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/sections/HotSectionViewController.h"
#include "social/forum/sections/MyGroupViewController.h"

void ForumSectionsScreens::registerScreens() {
  ForumScreenFactory::registerScreen(
      "MyGroupViewController", [](const plat::Value&) { return std::make_shared<MyGroupViewController>(); });
  ForumScreenFactory::registerScreen("HotSectionViewController", [](const plat::Value&) {
    return std::make_shared<HotSectionViewController>();
  });
}
