#pragma once
// Registers the section list pages with the forum's screens by class name:
// "MyGroupViewController" (no arguments), "HotSectionViewController" (no arguments),
// "SectionListViewController" ({"page": page id text, "isBeforeNavHidden": Boolean}) and
// "SectionListRightSideViewController" (no arguments), and the drawer page hosting those two,
// "BXWDNavigationController" ({"pageId": page id text}).

class ForumSectionsScreens {
 public:
  static void registerScreens();
};
