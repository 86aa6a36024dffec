#pragma once
// Registers this module's pages with the forum screen factory, under their class names:
// "HotPostViewController" ({}), "TheSameCityPostViewController" ({"sectionId", "cityCode" (a
// number), "isNextNavHidden"}), "MyPostListViewController" ({}) and
// "MySectionAndPostViewController" ({"pageId", "isBeforeNavHidden"}).

class ForumPostScreens {
 public:
  static void registerScreens();
};
