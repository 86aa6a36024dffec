#pragma once
// Registers the pages of this module with the forum screen factory: the section search page,
// the name, tag and category result pages and the section member list.

class ForumSectionSearchScreens {
 public:
  static void registerScreens();
};
