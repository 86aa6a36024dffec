#pragma once
// The Me page of one person: the signed-in user's own page (the Me tab) or anyone else's. Its
// content comes from the my-page service: the page configuration (a title and categories of
// items) and the person's page header (signature settings and header items). From the top: the
// header card, the strip of header items, and one section per category with a title row and a
// row per item. Rows open pages or web pages, or raise an allow-listed container event; each may
// show a message count fetched from the item's own address, and the settings row a dot while a
// newer app version exists.
//
// Loads: the first load reads through the cache and is followed by a refresh unless both of its
// answers came from the server; a refresh bypasses the cache and shows its error as a toast. A
// load is done when each request it made has answered once; a request that answers again later
// (the server after the cache) updates the page again. Answers of a load that a newer load or a
// sign-out replaced are dropped. Everything runs on the main thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/LoadAgainWhenBack.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "social/me/sdk/MeModels.h"
#include "social/me/ui/MeBaseViewController.h"
#include "social/me/ui/MeHeadMenuView.h"
#include "social/me/ui/MeHeaderView.h"
#include "social/me/ui/MeUICategoryInfo.h"

class MeViewController : public MeBaseViewController,
                         public plat::TableViewDataSource,
                         public plat::TableViewDelegate,
                         public MeHeaderViewDelegate {
 public:
  static constexpr const char* kSettingsPage = "cmp://rar.od.irodov.appsetting/appsetting";
  static constexpr const char* kLoginPage = "cmp://com.jw.vqj.uc_component/login?show_type=1";
  static constexpr const char* kWebPagePrefix = "cmp://com.jw.vqj.webviewcomponent/web?wantLoadURL=";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr const char* kOwnPageName = "mypage";
  static constexpr const char* kOtherPageName = "otherpage";
  static constexpr const char* kMenuSettingKey = "MeViewController_Menu_Setting";
  static constexpr const char* kPageNotLoadedKey = "MeViewController_Page_Not_Loaded";
  static constexpr const char* kLoadAgainKey = "MeViewController_Load_Again";
  static constexpr const char* kAvatarEvent = "me_onClickPersonAvatar";
  static constexpr const char* kHeaderEvent = "me_onClickHeaderView";
  static constexpr double kHeaderHeight = 130;
  static constexpr double kTitleHeight = 30;
  static constexpr double kEmptyTitleHeight = 10;
  static constexpr double kMenuHeight = 43;
  static constexpr double kStripHeightWithIcons = 90;
  static constexpr double kStripHeight = 50;
  static constexpr double kTabBarInset = 49;

  static std::shared_ptr<MeViewController> initWithUid(std::uint64_t uid,
                                                       std::optional<std::string> userName = std::nullopt);
  ~MeViewController() override;
  std::string className() const override { return "MeViewController"; }

  void viewDidLoad() override;
  void onClickLeftBarButtonItem() override;

  // Loads: the first (cache allowed) and the pull-to-refresh action (a refresh).
  void getdata(bool allowCache);
  void loadDefaultData();
  void loadData();
  void loadPersonInfoFromeNet();
  void dataHandling();
  void getMsgWithCategoryArray();

  // Taps and addresses.
  std::string getAddress(const std::string& address) const;
  void gotoWebPage(const std::string& address, bool isShowRightBarButton);
  void gotoLoginPage();
  static bool isGotoLoginWithAddition(const std::string& addition);

  // MeHeaderViewDelegate.
  void onclickAvatarView(std::uint64_t uid) override;
  void onclickQRCode(std::uint64_t uid) override;
  void onclickHeadView(std::uint64_t uid) override;

  // Table.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForFooter(plat::TableView& table, long section) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForFooter(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  std::uint64_t userId() const { return userId_; }
  const std::optional<std::string>& userName() const { return userName_; }
  const std::string& pageNameForNet() const { return pageNameForNet_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<MeHeaderView>& headerView() const { return headerView_; }
  const std::shared_ptr<MeHeadMenuView>& headMenuView() const { return headMenuView_; }
  const std::vector<MeUICategoryInfo>& categoryItemArray() const { return categoryItemArray_; }
  const std::optional<MeCategoryItemList>& categotyItemList() const { return categotyItemList_; }
  const std::optional<MeHeaderItemsList>& headerItemList() const { return headerItemList_; }
  const std::optional<plat::Error>& error() const { return error_; }
  bool isHeadItemHavePic() const { return isHeadItemHavePic_; }
  bool isCategryItemHavePic() const { return isCategryItemHavePic_; }
  bool isHaveNewApp() const { return isHaveNewApp_; }
  bool isRequestNow() const { return isRequestNow_; }
  bool isLogin() const { return isLogin_; }
  bool isHasSetting() const { return isHasSetting_; }
  // Whether the page shows the signed-in user's own page (nobody signed in counts as uid 0).
  bool isOwnPage() const;

 private:
  struct Load;

  void observe();
  void setUpTableView();
  void pageAnswered(const std::shared_ptr<Load>& load, const std::optional<MeCategoryItemList>& list,
                    bool fromServer, const std::optional<plat::Error>& error);
  void headerAnswered(const std::shared_ptr<Load>& load, const std::optional<MeHeaderItemsList>& list,
                      bool fromServer, const std::optional<plat::Error>& error);
  void answered(const std::shared_ptr<Load>& load, bool& firstAnswer);
  void complete(const std::shared_ptr<Load>& load);
  void receiveLogin();
  void receiveLogout();
  void triggerItemEvent(const std::string& name);
  void tapItem(const MeUIMyPageItemInfoPtr& item, plat::IndexPath indexPath);
  void tapHeaderItem(const MeHeaderItemInfo& item);
  plat::Value sourceParam();
  plat::Value personParam() const;
  std::weak_ptr<MeViewController> weakSelf();

  std::uint64_t userId_ = 0;
  std::optional<std::string> userName_;
  std::string pageNameForNet_;
  std::optional<MeCategoryItemList> categotyItemList_;
  std::vector<MeUICategoryInfo> categoryItemArray_;
  std::optional<MeHeaderItemsList> headerItemList_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<MeHeaderView> headerView_;
  std::shared_ptr<MeHeadMenuView> headMenuView_;
  std::shared_ptr<plat::ProgressHUD> hub_;
  std::optional<plat::Error> error_;
  bool isHeadItemHavePic_ = false;
  bool isCategryItemHavePic_ = false;
  // Set on the thread that posts the notice.
  std::atomic<bool> isHaveNewApp_ = false;
  bool isHeadRequestFromNet_ = false;
  bool isPageRequestFromNet_ = false;
  bool isRequestNow_ = false;
  // A refresh or the person's details that did not come from the server load again when the
  // network returns: the page shows the cache's, or its defaults, only until then.
  plat::LoadAgainWhenBack loadAgain_;
  void loadAgainWhenTheNetworkReturns();
  bool isLogin_ = false;
  bool isHasSetting_ = false;
  std::uint64_t generation_ = 0;
  std::vector<plat::NotificationCenter::Token> tokens_;
};
