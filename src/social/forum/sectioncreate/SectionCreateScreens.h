#pragma once
// Registers the section creation page with the forum screen factory ({"isBeforeNavHidden"}).

class SectionCreateScreens {
 public:
  static void registerScreens();
};
