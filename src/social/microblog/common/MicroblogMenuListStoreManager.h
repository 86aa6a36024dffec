#pragma once
// The items of the home page's timeline drop-down menu: as the server configured them (kept in
// the per-user "microblogMenuList.plist", a keyed archive of their JSON dictionaries), the
// built-in defaults, and the filter that keeps only the addresses this app can show. The list of
// allowed addresses follows the settings at the moment it is made and is made again after
// cleanMicroblogMenuUriArray (at every sign-in). Main thread.

#include <optional>
#include <string>
#include <vector>

#include "social/me/sdk/MeModels.h"

class MicroblogMenuListStoreManager {
 public:
  static constexpr const char* kMenuFile = "microblogMenuList.plist";
  static constexpr const char* kPublicAddress = "cmp://rar.od.irodov.weibo/weiboPublic";
  static constexpr const char* kMyFollowAddress = "cmp://rar.od.irodov.weibo/weiboMyFollow";
  static constexpr const char* kHandpickAddress = "cmp://rar.od.irodov.weibo/weiboHandpick";
  static constexpr const char* kHotPageAddress = "cmp://rar.od.irodov.weibo/weiboHotPage";
  static constexpr const char* kVirtualOrgSelectAddress = "cmp://zad.av.uvariz.ed/virtual_org_select";
  static constexpr const char* kMyFollowTitleKey = "MicroBlogViewController.DropDown2";
  static constexpr const char* kHotListTitleKey = "MicroblogHotListViewController_Title";
  static constexpr const char* kOrgSwitchTitleKey = "MicroblogViewController_Menu_More_ORG";

  static std::string menuListFilePath();
  // Nothing stored for no list.
  static void saveMenuList(const std::optional<std::vector<MeMypageItemInfo>>& items);
  static std::optional<std::vector<MeMypageItemInfo>> menuList();

  static MeMypageItemInfo publicMicroblogMenu();
  // The square, followed users, the hot list (unless switched off) and the organisation switch
  // (only with a current virtual organisation).
  static std::vector<MeMypageItemInfo> defaultMenuList();
  // The items whose address is allowed, in their order.
  static std::vector<MeMypageItemInfo> filterMenuList(const std::vector<MeMypageItemInfo>& items);
  // YES for the addresses that open a page of their own (hot list, organisation switch).
  static bool goPageEnableForMenu(const std::string& address);
  static void cleanMicroblogMenuUriArray();
  // The allowed addresses (made on first use).
  static std::vector<std::string> microblogMenuUriArray();
};
