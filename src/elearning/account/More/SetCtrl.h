#pragma once
// The e-learning settings screen ("设置"), built in code: the mobile-network play and download
// switch ("kDownloadNoWifi_Key"), the size of the image cache ("<caches>/ImageCache") with a
// way to clear it (downloaded courses are never touched), the version row, the about page and
// the sign-out button.
//
// Signing out pauses every download, forgets the remembered password, the account client's
// stored user and its token record (so the start screen asks for a password again), removes
// "sid", sets "userLogin" to NO, pops the screen and posts "MainView_msgCenter" with
// {"MsgCenter_Key": "popDrawerCtrl"}. "lastLoginAccount" stays, so the sign-in field is filled.
// A sign-out always ends the session: when the disk refuses part of it, the rest is done all the
// same, the store writes the refused part again by itself, and the person is told.
//
// Openers hand over the cache text they computed through the key "cacheNum" or the selector
// "setCacheNum:"; every appearance computes it afresh. Main thread only.

#include <memory>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/CMActivityIndicatorView.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWUISwitch.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class AboutBoard;

class SetCtrl : public BaseViewController, public JWUISwitchDelegate, public plat::AlertViewDelegate {
 public:
  static constexpr LocalString kTitle{"ls_setting"};
  static constexpr const char* kCacheFolderName = "ImageCache";
  static constexpr const char* kNoCacheTitleKey = "lk_no_cache_to_clear";
  static constexpr LocalString kCleanTitle{"ls_clear_cache"};
  static constexpr LocalString kCleanMessage{"ls_clear_cache_message"};
  static constexpr LocalString kCleanedText{"ls_cache_cleared"};
  static constexpr LocalString kNoNetworkTip{"ls_update_no_network"};
  static constexpr LocalString kNoUpdateTip{"ls_update_not_here"};
  static constexpr LocalString kLogoutTitle{"ls_logout_confirm"};
  static constexpr LocalString kLogoutTitleWithDownloads{"ls_logout_confirm_downloading"};
  static constexpr LocalString kLogoutCancel{"ls_logout_cancel"};
  static constexpr LocalString kLogoutButton{"ls_logout"};
  static constexpr LocalString kLogoutNotCleared{"ls_logout_not_cleared"};
  static constexpr const char* kSidKey = "sid";
  static constexpr const char* kMainViewNotification = "MainView_msgCenter";
  static constexpr const char* kMsgCenterKey = "MsgCenter_Key";
  static constexpr const char* kSignOutCommand = "popDrawerCtrl";
  static constexpr double kBannerSeconds = 3;
  static constexpr double kFadeSeconds = 0.3;
  static constexpr double kLogoutDelaySeconds = 0.5;

  // Forgets the e-learning sign-in on the device, as every sign-out does (this screen's and the
  // app's): the remembered password, the account service's token and user record, "sid", and
  // "userLogin" set to NO. Answers whether the disk took every step (each is taken all the same).
  static bool forgetSignIn();
  enum AlertTag : long { kCleanAlertTag = 1, kNoCacheAlertTag = 2 };

  std::string className() const override { return "SetCtrl"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void handleBoardSignal(appfw::BoardSignal signal) override;

  // The size of the folder as the cache row shows it ("3MB", "2.50MB").
  static std::string cacheNumOfFolder(const std::string& folder);
  void refreshData();

  void switchChanged();
  void JWUISwitchSetStatus(unsigned long long status) override;
  void cleanCache();
  void cleanCacheAction();
  void CheckUpdate();
  void goToAboutView();
  void logout();
  void logoutBackGroupRefresh();
  // The cache alerts (by tag) and the sign-out sheet.
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  const std::string& cacheNum() const { return cacheNum_; }
  void setCacheNum(std::string text) { cacheNum_ = std::move(text); }
  const std::string& foderPath() const { return foderPath_; }
  const std::string& cacheFoderPath() const { return cacheFoderPath_; }
  const std::string& myVersion() const { return myVersion_; }
  bool isUpdateCheck() const { return isUpdateCheck_; }
  bool isNewVersion() const { return isNewVersion_; }
  const std::shared_ptr<plat::View>& contentView() const { return content_; }
  const std::shared_ptr<JWUISwitch>& mySwitch() const { return mySwitch_; }
  const std::shared_ptr<plat::Button>& cacheButton() const { return cacheButton_; }
  const std::shared_ptr<plat::Label>& cacheNumLabel() const { return cacheNumLabel_; }
  const std::shared_ptr<CMActivityIndicatorView>& indicatorView() const { return indicatorView_; }
  const std::shared_ptr<plat::ImageView>& cacheCleanSucessView() const { return cacheCleanSucessView_; }
  const std::shared_ptr<plat::Button>& versionButton() const { return versionButton_; }
  const std::shared_ptr<plat::ImageView>& hasNewVersionImage() const { return hasNewVersionImage_; }
  const std::shared_ptr<plat::ImageView>& directImage2() const { return directImage2_; }
  const std::shared_ptr<plat::Label>& newVersionLabel() const { return newVersionLabel_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& activityView() const { return activityView_; }
  const std::shared_ptr<plat::Button>& aboutButton() const { return aboutButton_; }
  const std::shared_ptr<AboutBoard>& aboutBoard() const { return aboutBoard_; }
  const std::shared_ptr<plat::Button>& logoutView() const { return logoutView_; }

 private:
  plat::Value setCacheNumSelector(const plat::Value& caller, const plat::Value& param);
  void buildViews();
  std::shared_ptr<plat::View> buildGroup(double y, double width);
  std::shared_ptr<plat::Button> rowButton(const std::shared_ptr<plat::View>& group, double y, double width);
  void writeNoWifiSetting(long long value);
  double cacheSize() const;

  std::string cacheNum_;
  std::string foderPath_;
  std::string cacheFoderPath_;
  std::string myVersion_;
  bool isNewVersion_ = false;
  bool isUpdateCheck_ = false;
  std::shared_ptr<plat::View> content_;
  std::shared_ptr<JWUISwitch> mySwitch_;
  std::shared_ptr<plat::Button> cacheButton_;
  std::shared_ptr<plat::Label> cacheNumLabel_;
  std::shared_ptr<CMActivityIndicatorView> indicatorView_;
  std::shared_ptr<plat::ImageView> cacheCleanSucessView_;
  std::shared_ptr<plat::Button> versionButton_;
  std::shared_ptr<plat::ImageView> hasNewVersionImage_;
  std::shared_ptr<plat::ImageView> directImage2_;
  std::shared_ptr<plat::Label> newVersionLabel_;
  std::shared_ptr<plat::ActivityIndicatorView> activityView_;
  std::shared_ptr<plat::Button> aboutButton_;
  std::shared_ptr<AboutBoard> aboutBoard_;
  std::shared_ptr<plat::Button> logoutView_;
  std::shared_ptr<plat::AlertView> alert_;
};
