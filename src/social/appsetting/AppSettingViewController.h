#pragma once
// The settings page "cmp://rar.od.irodov.appsetting/appsetting": a grouped table of up to two
// sections whose rows the component's switches and the signed-in user decide, and a red
// sign-out button under it while a user is signed in. Rows open pages of other components by
// address, show the cache size and clear the caches, show the app version with the new-version
// mark, and upload the diagnostic logs. The rows are built when the page loads and rebuilt after
// a sign-in; values and marks are asked anew at every reload.
//
// The page follows the component's notifications from creation to destruction (make it with
// create()). Everything runs on the main thread; only the cache work runs on a global queue.
//
// Log upload: a tap asks whether an upload runs, then whether an older archive waits, and
// either asks in a sheet ("StopAndUploadNew" index 0, "ContinueUploadOld" 1, "Cancel" 2) or
// sends a new request. A second tap while those checks run (on any page) is ignored.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/appsetting/ASItemManager.h"

class AppSettingViewController : public plat::ViewController,
                                 public plat::TableViewDataSource,
                                 public plat::TableViewDelegate,
                                 public plat::AlertViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "AppSettingItemCell";
  static constexpr const char* kUserZoneUrl = "cmp://rar.od.irodov.weibo/weiboHomePage?uid={}";
  static constexpr const char* kIMConfigUrl = "cmp://zad.av.uvariz.ed/setting";
  static constexpr const char* kChangePasswordUrl = "cmp://com.jw.vqj.uc_component/change_password";
  static constexpr const char* kMoreAppUrl = "cmp://rar.od.irodov.appbox/appboxList";
  static constexpr const char* kLogoutUrl = "cmp://com.jw.vqj.uc_component/logout";

  // A new page observing the component's notifications.
  static std::shared_ptr<AppSettingViewController> create();
  AppSettingViewController();
  ~AppSettingViewController() override;
  std::string className() const override { return "AppSettingViewController"; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewDidAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void addNotifiationObserver();
  void removeNotificationObserver();
  void tableViewDataSourceInit();
  void tableViewInit();
  void setTableFooterView();
  bool checkNetworkIsOK();
  void findOut_existNewVersion();
  void findOut_newTabItemNumber(std::uint64_t number);
  void touchOnButton_logout();

  // The tab editor's address with this page as "source_uri".
  static std::string tabEditorUrl();
  // The text of a cache size: "" for nothing, "0.1 M" up to a tenth of a megabyte, then
  // megabytes with one decimal, from 1024 megabytes gigabytes.
  static std::string cacheSizeText(std::uint64_t bytes);
  // Starts a measurement of the caches on a global queue.
  void getCacheSize();

  // The log upload.
  void uploadLogTouched();
  void saveSendLogRequestAndAbandonOld(bool abandon);
  void continueSendOldLog();
  void processSendFeedback(bool sended, bool successfully, const std::string& failMsg);
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;
  // The guard of the upload checks, shared by every page.
  static bool bProhibit();
  static void resetProhibit();

  // Table.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<std::string> titleForHeader(plat::TableView& table, long section) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // What the page holds (tests read it as a person reads the screen).
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::vector<std::shared_ptr<ASItemsBundle>>& arrSection() const { return arrSection_; }
  plat::ViewPtr tableFooterView();
  const std::shared_ptr<plat::Button>& logoutButton() const { return logoutButton_; }
  bool bFindNewVer() const { return bFindNewVer_; }
  std::uint64_t uiNewTabItemNumber() const { return uiNewTabItemNumber_; }
  const std::optional<std::string>& cacheSize() const { return cacheSize_; }
  bool isGetCaching() const { return isGetCaching_; }
  bool isClearCaching() const { return isClearCaching_; }

 private:
  std::shared_ptr<ASItemManager> row(const std::string& key, long style);
  void openPage(const std::string& url);
  void pushPage(const plat::ViewControllerPtr& page);
  void showNotice(const std::string& key);
  void showText(const std::string& text);
  std::string clearCacheValue();
  void clearCacheTouched();
  void receiveNotificationLoginEvent();
  std::weak_ptr<AppSettingViewController> weakSelf();

  std::vector<std::shared_ptr<ASItemsBundle>> arrSection_;
  std::shared_ptr<plat::TableView> tableView_;
  plat::ViewPtr tableFooterView_;
  std::shared_ptr<plat::Button> logoutButton_;
  bool bFindNewVer_ = false;
  std::uint64_t uiNewTabItemNumber_ = 0;
  std::optional<std::string> cacheSize_;
  bool isReloadCache_ = false;
  bool isGetCaching_ = false;
  bool isClearCaching_ = false;
  bool isFirstLoad_ = false;
};
