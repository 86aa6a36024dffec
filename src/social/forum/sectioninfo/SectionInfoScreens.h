#pragma once
// Registers the pages of this module with the forum screen factory: the section information
// page {"teamId", "sectionName", "isBeforeNavHidden"} and the two editors
// ("ChangeIntroViewController" {"intro"}, "ChangeTagsViewController" {}).

class SectionInfoScreens {
 public:
  static void registerScreens();
};
