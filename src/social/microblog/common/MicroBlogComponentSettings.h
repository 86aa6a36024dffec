#pragma once
// The component's settings the shared microblog pieces read: the square's title (component
// property "public_microblog_title"), whether the hot list is switched off ("hotWeiboHide") and
// the name of the user's current virtual organisation (none without one). The microblog component
// sets them at start and when the organisation changes. Any thread.

#include <optional>
#include <string>

class MicroBlogComponentSettings {
 public:
  static constexpr const char* kDefaultSquareTitleKey = "MicroBlogViewController.DropDown1";

  // The property, or the bundle's default title when it is empty.
  static std::string publicMicroblogTitle();
  static void setPublicMicroblogTitle(std::string title);
  static bool hotWeiboHide();
  static void setHotWeiboHide(bool hide);
  static std::optional<std::string> currentVirtualOrgName();
  static void setCurrentVirtualOrgName(std::optional<std::string> name);
  // The defaults back.
  static void reset();
};
