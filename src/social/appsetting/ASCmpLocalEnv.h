#pragma once
// The settings component's switches and texts, read once from the declared properties when the
// component starts (AppSettingComponent::loadProperty) and only read afterwards, on the main
// thread; and the cache paths gathered from the other components (AppSettingCacheHelper), which
// any thread may read and which a sign-in drops so that the next measurement gathers again.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Guarded.h"

class ASCmpLocalEnv {
 public:
  using CacheInfo = std::map<int, std::vector<std::string>>;

  static std::shared_ptr<ASCmpLocalEnv> sharedInstance();
  static void resetShared();

  bool bShowUploadLog = false;       // "showUploadLog": the "UploadLog" row
  bool bShowHomePage = true;         // "showHomePage": the "UserZone" row
  bool bShowMoreApp = true;          // "showMoreApp": the "MoreApp" row
  bool bShowCommonSetting = true;    // "showCommonSetting": the "IMConfig" row
  bool bShowChangePassword = false;  // "showChangePassword": the "ChangePassword" row may show
  std::string aboutUsText;           // the about row's and page's title; no row when blank
  std::string aboutUsPageUrl;        // what the about page loads
  bool bShowCheckUpdate = false;     // the main tab shell's "allow_check_update" (YES when declared absent)
  bool bShowTabConfig = false;       // the main tab shell's "is_open_self_tab"

  // Gathered paths by cache type (1 to 4); nothing until the first gathering.
  std::optional<CacheInfo> cacheInfoDic() const { return cacheInfo_.get(); }
  void setCacheInfoDic(std::optional<CacheInfo> info) { cacheInfo_.set(std::move(info)); }

 private:
  plat::Guarded<std::optional<CacheInfo>> cacheInfo_;
};
