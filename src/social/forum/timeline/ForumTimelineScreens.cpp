/*
 * Gives the forum screen factory one creator for each of four pages, so that a caller can obtain a
 * page by name without linking to its class. Each creator makes a new page on every call and
 * ignores the argument it is given.
 */
#include "social/forum/timeline/ForumTimelineScreens.h"

#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/timeline/HotSectionAndPostViewController.h"
#include "social/forum/timeline/MyThreadJoinPostListViewController.h"
#include "social/forum/timeline/PostListViewController.h"
#include "social/forum/timeline/PostSubscriptionViewController.h"

void ForumTimelineScreens::registerScreens() {
  ForumScreenFactory::registerScreen("PostSubscriptionViewController", [](const plat::Value&) {
    return std::make_shared<PostSubscriptionViewController>();
  });
  ForumScreenFactory::registerScreen("MyThreadJoinPostListViewController", [](const plat::Value&) {
    return std::make_shared<MyThreadJoinPostListViewController>();
  });
  ForumScreenFactory::registerScreen("PostListViewController", [](const plat::Value&) {
    return std::make_shared<PostListViewController>();
  });
  // The page made here itself asks the factory for "HotSectionViewController", a name this method
  // does not register.
  ForumScreenFactory::registerScreen("HotSectionAndPostViewController", [](const plat::Value&) {
    return std::make_shared<HotSectionAndPostViewController>();
  });
}
