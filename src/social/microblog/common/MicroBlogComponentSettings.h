#pragma once
// The microblog component's process-wide settings. The component reads its declared properties
// into them once at start (MicroBlogComponent::onInit) and the screens only read them afterwards;
// the virtual organisation's name is set once more after start, and FONT_LEVEL_INDEX (in
// MicroBlogComponentHelper) follows the app's font size. Any thread.
//
// Each field keeps the name of the global it stands for; the property it comes from and its
// default are beside it.

#include <cstdint>
#include <optional>
#include <string>

// The page of a tap on a person when "onClickAvatar" names none: the personal home page.
inline constexpr const char* MICROBLOG_PAGE_DEFAULT_URL = "cmp://rar.od.irodov.weibo/weiboHomePage";

struct MicroBlogSettingValues {
  bool PROPERTY_MICROBLOG_HOMEPAGE_TITLEBAR_HIDE = false;     // "homePageTitleBarHide"
  bool PROPERTY_MICROBLOG_HOMEPAGE_HEAD_FLOWER_HIDE = false;  // "flowerButtonHide"
  bool PROPERTY_MICROBLOG_DETAIL_RIGHT_BUTTON_HIDE = false;   // "detailRightButtonHide"
  bool PROPERTY_MICROBLOG_RETWEET_FUNCTION_HIDE = false;      // "retweetFunctionHide"
  // Yes exactly when the favourites component is not installed.
  bool PROPERTY_MICROBLOG_FAVORITE_FUNCTION_HIDE = false;
  // Yes when the location component, whose page shows a post's place on a map, is installed.
  bool LOCATION_COMPONENT_INSTALLED = false;
  bool PROPERTY_MICROBLOG_ABELCLICKAVATAR = true;     // "ableToClickAvatar"
  bool PROPERTY_MICROBLOG_CLIENT_SOURCE_SHOW = true;  // "sourceShow"
  bool PROPERTY_MICROBLOG_HOT_BGVIEW_SHOW = true;     // "microblog_hot_level_show"
  long long PROPERTY_MICROBLOG_HOT_LEVEL_ONE = 20;    // "microblog_hot_level_one"
  long long PROPERTY_MICROBLOG_HOT_LEVEL_TWO = 50;    // "microblog_hot_level_two"
  long long PROPERTY_MICROBLOG_HOT_LEVEL_THREE = 90;  // "microblog_hot_level_three"
  // "public_microblog_title"; empty reads as the bundle's default title.
  std::string PROPERTY_MICROBLOG_SQUARE_TITLE;
  // "weibo_circle_list_url"; while absent the circle features are off.
  std::optional<std::string> PROPERTY_USER_CIRCLE_HOST;
  bool PROPERTY_EDITBUTTON_HIDE = false;                     // "composeWeiboBtnHide"
  bool PROPERTY_SQUAREVIEW_SHOW = false;                     // "squareViewShow"
  bool PROPERTY_HOTLIST_HIDE = false;                        // "hotWeiboHide"
  long long PROPERTY_WEIBOHOT_FITST_TAB = 0;                 // "hotWeiboType1"
  long long PROPERTY_WEIBOHOT_SECOND_TAB = 1;                // "hotWeiboType2"
  long long PROPERTY_WEIBOHOT_THIRD_TAB = 5;                 // "hotWeiboType3"
  bool PROPERTY_WEIBO_MESSAGEBOX_HIDE = false;               // "weiboMessageBoxHide"
  std::int64_t PROPERTY_USER_ID = 0;                         // "weiboGivenUid"
  std::optional<std::string> PROPERTY_PERSONHOMEPAGE_TITLE;  // "weiboGivenTitle"
  // "onClickAvatar": the page address a tap on a person opens.
  std::string PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR = MICROBLOG_PAGE_DEFAULT_URL;
  // The container's environment number the services are pointed at.
  int MICROBLOG_ENVIRONMENT_TYPE = 0;
  // The current virtual organisation's name; none without one.
  std::optional<std::string> VIRTURLNAME;
};

class MicroBlogComponentSettings {
 public:
  static constexpr const char* kDefaultSquareTitleKey = "MicroBlogViewController.DropDown1";

  static MicroBlogSettingValues current();
  // Replaces every value but the organisation's name, which only setCurrentVirtualOrgName
  // changes.
  static void set(MicroBlogSettingValues values);

  // The square's title, or the bundle's default title when it is empty.
  static std::string publicMicroblogTitle();
  static void setPublicMicroblogTitle(std::string title);
  static bool hotWeiboHide();
  static void setHotWeiboHide(bool hide);
  static std::optional<std::string> currentVirtualOrgName();
  static void setCurrentVirtualOrgName(std::optional<std::string> name);
  static bool messageBoxHide();
  // The defaults back.
  static void reset();
};
