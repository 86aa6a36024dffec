/*
 * Fills the forum screen factory with one maker per page name, so that other code can open these
 * pages by name and a dictionary of arguments. Nothing is built at registration: each maker runs
 * when its page is asked for, and sets the page up from the arguments before handing it over.
 */
#include "social/forum/post/ForumPostScreens.h"

#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/post/HotPostViewController.h"
#include "social/forum/post/MyPostListViewController.h"
#include "social/forum/post/MySectionAndPostViewController.h"
#include "social/forum/post/TheSameCityPostViewController.h"

void ForumPostScreens::registerScreens() {
  ForumScreenFactory::registerScreen(
      "HotPostViewController", [](const plat::Value&) { return std::make_shared<HotPostViewController>(); });
  ForumScreenFactory::registerScreen("TheSameCityPostViewController", [](const plat::Value& arguments) {
    // A section id that is not a string becomes an empty one.
    auto page = std::make_shared<TheSameCityPostViewController>(
        arguments["sectionId"].isString() ? arguments["sectionId"].stringValue() : std::string());
    page->setCityCode(arguments["cityCode"].longLongValue());
    // A false flag leaves the page's own setting alone instead of clearing it.
    if (arguments["isNextNavHidden"].boolValue()) page->setIsNextNavHidden(true);
    return page;
  });
  ForumScreenFactory::registerScreen("MyPostListViewController", [](const plat::Value&) {
    return std::make_shared<MyPostListViewController>();
  });
  ForumScreenFactory::registerScreen("MySectionAndPostViewController", [](const plat::Value& arguments) {
    auto page = std::make_shared<MySectionAndPostViewController>(
        static_cast<long>(arguments["pageId"].longLongValue()));
    page->setIsBeforeNavHidden(arguments["isBeforeNavHidden"].boolValue());
    return page;
  });
}
