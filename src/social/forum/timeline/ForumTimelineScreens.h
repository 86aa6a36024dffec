#pragma once
// Registers this module's pages with the forum screen factory under their class names, each
// made with a plain init ({}): "PostSubscriptionViewController",
// "MyThreadJoinPostListViewController", "PostListViewController" and
// "HotSectionAndPostViewController".

class ForumTimelineScreens {
 public:
  static void registerScreens();
};
