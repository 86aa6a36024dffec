/*
 * Builds the rows as ASItemManager objects whose closures are read when a cell is filled, so a
 * state change needs no row update: the code sets a member such as bFindNewVer_ or cacheSize_ and
 * reloads the table. cellForRow then asks itemValue and tipValue, and didSelectRow runs itemTouch.
 * Background work and callbacks hold the page weakly, and the cache results come back to the main
 * queue before a member is touched. The flags isGetCaching_ and isClearCaching_ keep cache jobs
 * apart, while prohibit() guards the upload checks across pages.
 */
#include "social/appsetting/AppSettingViewController.h"

#include <fmt/format.h>

#include "components/main/KQPMainConstants.h"
#include "container/KQPSkin.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "social/appsetting/ASCmpLocalEnv.h"
#include "social/appsetting/AppSettingCacheHelper.h"
#include "social/appsetting/AppSettingCheckUpdateHelper.h"
#include "social/appsetting/AppSettingConstants.h"
#include "social/appsetting/AppSettingItemCell.h"
#include "social/appsetting/AppSettingTabItemConfigHelper.h"
#include "social/appsetting/AppSettingUIHelper.h"
#include "social/appsetting/AppSettingWebViewController.h"
#include "social/appsetting/AppVersionHistoryViewController.h"
#include "social/appsetting/abnormallog/AppAbnormalLogMgr.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

const plat::Color kBackground = plat::Color::rgb255(241, 239, 239);

// The flag lives inside the function and is registered for reset at its first use, so
// resetProhibit is known to the registry before the value can change. The reference lets callers
// both read and set it.
bool& prohibit() {
  static bool value = false;
  plat::ResetRegistry::addOnce<&AppSettingViewController::resetProhibit>();
  return value;
}

}  // namespace

bool AppSettingViewController::bProhibit() {
  return prohibit();
}

void AppSettingViewController::resetProhibit() {
  prohibit() = false;
}

// Observers are added here and not in the constructor, because registering needs the shared
// pointer that owns the page, and none exists until make_shared has returned.
std::shared_ptr<AppSettingViewController> AppSettingViewController::create() {
  auto page = std::make_shared<AppSettingViewController>();
  page->addNotifiationObserver();
  return page;
}

AppSettingViewController::AppSettingViewController() = default;

// Unregisters with the raw pointer, since no shared pointer to the page can be obtained once
// destruction has begun. The table may be held elsewhere for longer, so it must not keep asking
// this page for rows.
AppSettingViewController::~AppSettingViewController() {
  removeNotificationObserver();
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

std::weak_ptr<AppSettingViewController> AppSettingViewController::weakSelf() {
  return plat::shared(this);
}

// The handlers capture a weak pointer, so an observer entry does not keep the page alive. They may
// fire before the view is loaded; the methods they call therefore test tableView_ first.
void AppSettingViewController::addNotifiationObserver() {
  auto center = plat::NotificationCenter::defaultCenter();
  const auto self = plat::shared(this);
  std::weak_ptr<AppSettingViewController> weak = self;
  center->addObserver(self, AS_CMP_ITN_FIND_OUT_NEW_VER_NOTIFY, [weak](const plat::Notification&) {
    if (auto page = weak.lock()) page->findOut_existNewVersion();
  });
  center->addObserver(self, AS_CMP_ITN_NEW_TAB_ITEM_LATEST_NUMBER_NOTIFY,
                      [weak](const plat::Notification& n) {
                        if (auto page = weak.lock())
                          page->findOut_newTabItemNumber(n.object.unsignedLongLongValue());
                      });
  center->addObserver(self, AS_CMP_ITN_LOGIN_NOTIFY, [weak](const plat::Notification&) {
    if (auto page = weak.lock()) page->receiveNotificationLoginEvent();
  });
}

void AppSettingViewController::removeNotificationObserver() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// The last known tab-item number is read before the rows are built, so the first display already
// has a mark. The two queries at the end may correct it later through the findOut methods, which
// reload the table.
void AppSettingViewController::viewDidLoad() {
  uiNewTabItemNumber_ = AppSettingTabItemConfigHelper::newTabItemLatestNumber();
  setTitle(AppSettingUIHelper::localizedString("Setting"));
  view()->setBackgroundColor(kBackground);
  isFirstLoad_ = true;
  // With fewer than two controllers on the stack this page is the root and there is nothing to go
  // back to, so it gets no back button.
  if (auto navigation = navigationController(); navigation && navigation->viewControllers().size() >= 2)
    qyv_setLeftBarButtonItemWithImage(*this, KQPSkin::imageNamed("navigationbar_backitem_image.png"),
                                      plat::Image());
  tableViewDataSourceInit();
  tableViewInit();

  auto weak = weakSelf();
  // The same condition decides whether the "Update" row exists, so a query is not started when
  // there is no row to show its result.
  if (AppSettingCheckUpdateHelper::canCheckUpdate())
    AppSettingCheckUpdateHelper::asyncQueryExitNewVersion([weak](bool found) {
      auto page = weak.lock();
      if (page && found) page->findOut_existNewVersion();
    });
  AppSettingTabItemConfigHelper::asyncQueryNewTabItemLatestNumber([weak](std::uint64_t number) {
    if (auto page = weak.lock()) page->findOut_newTabItemNumber(number);
  });
}

// The first appearance follows viewDidLoad, whose rows are fresh, so it is skipped. On a later one
// the caches may have grown while another page was open, so the size is marked stale and the
// reload makes clearCacheValue measure again. A measurement still running counts as fresh enough
// and sets no mark.
void AppSettingViewController::viewDidAppear(bool) {
  if (isFirstLoad_) {
    isFirstLoad_ = false;
    return;
  }
  if (!isGetCaching_) isReloadCache_ = true;
  if (tableView_) tableView_->reloadData();
}

std::shared_ptr<ASItemManager> AppSettingViewController::row(const std::string& key, long style) {
  auto item = std::make_shared<ASItemManager>();
  item->itemName = AppSettingUIHelper::localizedString(key);
  item->cellStyle = style;
  return item;
}

// The page address is itself a URL, so it must be encoded; its own separators would otherwise be
// read as part of the editor's address.
std::string AppSettingViewController::tabEditorUrl() {
  return std::string(kAppSettingTabEditorUrl) + "?source_uri=" + zxu_URLEncodedString(kAppSettingPageUrl);
}

// Appends to arrSection_ without clearing it, so a caller that rebuilds must empty the vector
// first. The switches and the sign-in state are read once here, whereas the value and tip closures
// are evaluated again for every cell. Closures capture the page weakly because the page owns the
// rows: a strong capture would form a cycle and the page would never be destroyed.
void AppSettingViewController::tableViewDataSourceInit() {
  const auto env = ASCmpLocalEnv::sharedInstance();
  auto weak = weakSelf();
  // Each tap finds the page alive or does nothing.
  auto onPage = [weak](auto action) {
    return [weak, action] {
      if (auto page = weak.lock()) action(*page);
    };
  };
  // Takes the address by value, since the closure is kept in the row long after this method has
  // returned.
  auto opening = [onPage](std::string url) {
    return onPage([url](AppSettingViewController& page) { page.openPage(url); });
  };

  auto first = std::make_shared<ASItemsBundle>();
  first->sectionName = AppSettingUIHelper::localizedString("AppSetting");
  if (env->bShowHomePage) {
    auto item = row("UserZone", 0);
    // The user is looked up at the tap, not when the row is built, so a change of account is
    // followed. Without a current user the address carries uid=0.
    item->itemTouch = onPage([](AppSettingViewController& page) {
      const auto user = UCManager::getCurrentUser();
      const std::uint64_t uid = user && user->user() ? user->user()->uid() : 0;
      page.openPage(fmt::format(kUserZoneUrl, static_cast<long long>(uid)));
    });
    first->arrItem.push_back(item);
  }
  if (env->bShowTabConfig) {
    auto item = row("BottomTabConfig", 0);
    // Reads the member at each reload, so findOut_newTabItemNumber needs no access to the row. For
    // example 0 gives "" and hides the mark, 9 gives "9", and 10 or more gives "9+".
    item->tipValue = [weak]() -> std::string {
      auto page = weak.lock();
      if (!page) return "";
      const std::uint64_t n = page->uiNewTabItemNumber_;
      if (n >= 10) return "9+";
      return n == 0 ? "" : std::to_string(n);
    };
    item->itemTouch = opening(tabEditorUrl());
    first->arrItem.push_back(item);
  }
  if (env->bShowCommonSetting) {
    auto item = row("IMConfig", 0);
    item->itemTouch = opening(kIMConfigUrl);
    first->arrItem.push_back(item);
  }
  // Depends on the account at build time: someone signed out or signed in through a third party
  // does not get the row. This is one reason why a sign-in has to rebuild the rows and not merely
  // reload them.
  if (env->bShowChangePassword && UCManager::isAuthenticated() && !UCManager::isThirdpartyLogin()) {
    auto item = row("ChangePassword", 0);
    item->itemTouch = opening(kChangePasswordUrl);
    first->arrItem.push_back(item);
  }

  auto second = std::make_shared<ASItemsBundle>();
  second->sectionName = AppSettingUIHelper::localizedString("More");
  if (env->bShowMoreApp) {
    auto item = row("MoreApp", 0);
    item->itemTouch = opening(kMoreAppUrl);
    second->arrItem.push_back(item);
  }
  // A row whose tap nothing would answer is not offered.
  if (AppSettingCheckUpdateHelper::canCheckUpdate()) {
    auto item = row("Update", 2);
    item->itemValue = [] { return plat::Bundle::main().shortVersion(); };
    item->tipValue = [weak]() -> std::string {
      auto page = weak.lock();
      return page && page->bFindNewVer_ ? AppSettingUIHelper::localizedString("NewVersionTip") : "";
    };
    // Hands the update to whoever handles the event, then sets the tab's badge member from what
    // this page knows: set if a newer version was found, cleared if not.
    item->itemTouch = onPage([](AppSettingViewController& page) {
      KQPWendel::instance()->triggerEvent(plat::Value(), KQPEventHandlerAppUpdate, plat::Value());
      AppSettingUIHelper::updateAppTabBarBadge(page.bFindNewVer_, AppSettingUIHelper::kBadgeMemberNewVersion);
    });
    second->arrItem.push_back(item);
  }
  {
    auto item = row("VersionHistory", 0);
    item->itemTouch = onPage([](AppSettingViewController& page) {
      page.pushPage(std::make_shared<AppVersionHistoryViewController>());
    });
    second->arrItem.push_back(item);
  }
  {
    auto item = row("ClearCache", 2);
    item->isShowLoadingView = true;
    // Filling this cell is what starts the measuring: clearCacheValue launches it when no size is
    // known or the known one is stale.
    item->itemValue = [weak]() -> std::string {
      auto page = weak.lock();
      return page ? page->clearCacheValue() : "";
    };
    item->itemTouch = onPage([](AppSettingViewController& page) { page.clearCacheTouched(); });
    second->arrItem.push_back(item);
  }
  if (!zxu_stringIsEmpty(env->aboutUsText)) {
    auto item = std::make_shared<ASItemManager>();
    item->itemName = env->aboutUsText;
    item->cellStyle = 0;
    // Address and title are read from the environment at the tap, so the page opens with the
    // values that hold then, even if the row text was built earlier.
    item->itemTouch = onPage([](AppSettingViewController& page) {
      const auto local = ASCmpLocalEnv::sharedInstance();
      auto about = std::make_shared<AppSettingWebViewController>(local->aboutUsPageUrl);
      about->setTitle(local->aboutUsText);
      page.pushPage(about);
    });
    second->arrItem.push_back(item);
  }
  if (env->bShowUploadLog) {
    auto item = row("UploadLog", 1);
    item->itemTouch = onPage([](AppSettingViewController& page) { page.uploadLogTouched(); });
    second->arrItem.push_back(item);
  }

  // Empty sections are left out so that no bare header appears. The second section has at least
  // "VersionHistory" and "ClearCache", so a build yields one or two sections; the header methods
  // treat the case of one specially.
  for (const auto& section : {first, second})
    if (!section->arrItem.empty()) arrSection_.push_back(section);
}

void AppSettingViewController::tableViewInit() {
  const plat::Rect bounds = view()->bounds();
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{{0, 0}, {bounds.width(), bounds.height()}},
                                                 plat::TableView::Style::Grouped);
  tableView_->setDataSource(plat::shared(this));
  tableView_->setDelegate(plat::shared(this));
  tableView_->setBackgroundColor(kBackground);
  tableView_->setAutoresizingMask(view()->autoresizingMask());
  view()->addSubview(tableView_);
  // Must come after tableView_ is assigned: setTableFooterView does nothing without a table, and
  // the footer takes its width from it.
  setTableFooterView();
  tableView_->setSeparatorInset({0, 20, 0, 0});
}

// Built once and then reused, so a repeated sign-in does not add a second button. For a table 320
// wide the button is 310 wide with 5 at either side, and the footer's height of 54 leaves 10 free
// below the 44 of the button.
plat::ViewPtr AppSettingViewController::tableFooterView() {
  if (tableFooterView_) return tableFooterView_;
  const double width = tableView_ ? tableView_->bounds().width() : view()->bounds().width();
  tableFooterView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, 54}});
  logoutButton_ = std::make_shared<plat::Button>(plat::Rect{{5, 0}, {width - 10, 44}});
  logoutButton_->setBackgroundImage(
      AppSettingUIHelper::imageNamed("appsetting_buttonRed.png").stretchableImage(25, 21));
  logoutButton_->setTitle(AppSettingUIHelper::localizedString("LogOut"));
  logoutButton_->setTitleColor(plat::Color::whiteColor());
  logoutButton_->addTarget(plat::shared(this), &AppSettingViewController::touchOnButton_logout,
                           plat::kTouchUpInside);
  tableFooterView_->addSubview(logoutButton_);
  return tableFooterView_;
}

void AppSettingViewController::setTableFooterView() {
  if (tableView_ && UCManager::isAuthenticated()) tableView_->setTableFooterView(tableFooterView());
}

// Shows the notice itself, so callers just return on false.
bool AppSettingViewController::checkNetworkIsOK() {
  if (plat::Reachability::shared()->isReachable()) return true;
  showNotice("NetworkFault");
  return false;
}

// Reached both from the notification and from the page's own query; a repeated call is harmless.
// Nothing in this page sets the flag back to false.
void AppSettingViewController::findOut_existNewVersion() {
  bFindNewVer_ = true;
  if (tableView_) tableView_->reloadData();
}

void AppSettingViewController::findOut_newTabItemNumber(std::uint64_t number) {
  uiNewTabItemNumber_ = number;
  if (tableView_) tableView_->reloadData();
}

void AppSettingViewController::touchOnButton_logout() {
  openPage(kLogoutUrl);
}

// Before the view is loaded there is nothing to rebuild, as viewDidLoad will read the new sign-in
// state itself. The sections are cleared first because tableViewDataSourceInit appends; otherwise
// the rows would appear twice. The reload must follow directly, so the table does not work with
// counts from the old rows.
void AppSettingViewController::receiveNotificationLoginEvent() {
  if (!tableView_) return;
  setTableFooterView();
  arrSection_.clear();
  tableViewDataSourceInit();
  tableView_->reloadData();
}

// Passes this page along under kAppSettingSourceControllerKey, which tells the receiver where the
// request came from.
void AppSettingViewController::openPage(const std::string& url) {
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{kAppSettingSourceControllerKey, plat::Value(plat::shared(this))}}), url);
}

// The bottom-bar flag is set before the push, because the navigation reads it when the page goes
// onto the stack.
void AppSettingViewController::pushPage(const plat::ViewControllerPtr& page) {
  page->setHidesBottomBarWhenPushed(true);
  if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void AppSettingViewController::showText(const std::string& text) {
  QYVToastHud::instance()->show(true, text, view());
}

void AppSettingViewController::showNotice(const std::string& key) {
  showText(AppSettingUIHelper::localizedString(key));
}

// ---- table

long AppSettingViewController::numberOfSections(plat::TableView&) {
  return static_cast<long>(arrSection_.size());
}

// An index outside the sections yields no rows, so an outdated request from the table does not
// read past the vector.
long AppSettingViewController::numberOfRows(plat::TableView&, long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= arrSection_.size()) return 0;
  return static_cast<long>(arrSection_[static_cast<std::size_t>(section)]->arrItem.size());
}

// A single section needs no heading to tell it from others. viewForHeader relies on this result
// and makes no view without a title, while heightForHeader shrinks the gap to 8 in the same case.
std::optional<std::string> AppSettingViewController::titleForHeader(plat::TableView&, long section) {
  if (arrSection_.size() == 1 || section < 0 || static_cast<std::size_t>(section) >= arrSection_.size())
    return std::nullopt;
  return arrSection_[static_cast<std::size_t>(section)]->sectionName;
}

plat::ViewPtr AppSettingViewController::viewForHeader(plat::TableView& table, long section) {
  const auto title = titleForHeader(table, section);
  if (!title) return nullptr;
  auto header = std::make_shared<plat::TableViewHeaderFooterView>();
  header->textLabel()->setText(*title);
  if (auto color = AppSettingUIHelper::colorWithKey("setting_section_title"))
    header->textLabel()->setTextColor(*color);
  return header;
}

std::optional<double> AppSettingViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return 44;
}

std::optional<double> AppSettingViewController::heightForHeader(plat::TableView&, long) {
  if (arrSection_.size() == 1) return 8;
  return std::nullopt;
}

// Cells are reused, so each property is set in both directions: a row without a tip or spinner
// must hide what an earlier row showed.
plat::TableViewCellPtr AppSettingViewController::cellForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<AppSettingItemCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell)
    cell = std::make_shared<AppSettingItemCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
  const auto& item = arrSection_.at(static_cast<std::size_t>(indexPath.section))
                         ->arrItem.at(static_cast<std::size_t>(indexPath.row));
  cell->setCellStyle(item->cellStyle);
  cell->titleLabel()->setText(item->itemName);
  // Has to run before the spinner is decided below: itemValue of the cache row may call
  // getCacheSize, which raises isGetCaching_, and the same pass then already shows the spinner.
  cell->rightLabel()->setText(item->itemValue ? item->itemValue() : "");
  const std::string tip = item->tipValue ? item->tipValue() : "";
  if (!zxu_stringIsEmpty(tip)) {
    cell->tipLabel()->setText(tip);
    cell->tipView()->setHidden(false);
  } else {
    cell->tipLabel()->setText("");
    cell->tipView()->setHidden(true);
  }
  if (item->isShowLoadingView && (isGetCaching_ || isClearCaching_)) {
    cell->loadingView()->startAnimating();
    cell->loadingView()->setHidden(false);
  } else {
    cell->loadingView()->stopAnimating();
    cell->loadingView()->setHidden(true);
  }
  cell->setNeedsLayout();
  return cell;
}

// The indices are checked because rows can be rebuilt between display and tap. A negative index
// becomes a huge number in the cast and fails the same test.
void AppSettingViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  if (static_cast<std::size_t>(indexPath.section) >= arrSection_.size()) return;
  const auto& items = arrSection_[static_cast<std::size_t>(indexPath.section)]->arrItem;
  if (static_cast<std::size_t>(indexPath.row) >= items.size()) return;
  // The action is copied before it runs, so it stays alive even if it leads to the rows being
  // rebuilt.
  if (const auto touch = items[static_cast<std::size_t>(indexPath.row)]->itemTouch) touch();
}

// ---- caches

std::string AppSettingViewController::cacheSizeText(std::uint64_t bytes) {
  const double megabytes = static_cast<double>(bytes) / 1048576.0;
  if (megabytes >= 1024) return fmt::format("{:.1f} G", megabytes / 1024);
  // An empty cache says so: an empty value read as a size never measured.
  if (megabytes == 0) return "0 M";
  if (megabytes <= 0.1) return "0.1 M";
  return fmt::format("{:.1f} M", megabytes);
}

// Callers test isGetCaching_ first; this method does not, so a careless call would start a second
// measurement. The worker handles only the text and the weak pointer and locks the page on the
// main queue, which keeps member access and a possible destruction of the page off the background
// thread.
void AppSettingViewController::getCacheSize() {
  isGetCaching_ = true;
  auto weak = weakSelf();
  ZXUOperationQueues::dispatchAsyncGlobalQueue([weak] {
    const std::string text = cacheSizeText(AppSettingCacheHelper::getCacheSize());
    ZXUOperationQueues::dispatchAsyncMainQueue([weak, text] {
      auto page = weak.lock();
      if (!page) return;
      page->cacheSize_ = text;
      page->isGetCaching_ = false;
      if (page->tableView_) page->tableView_->reloadData();
    });
  });
}

// Called while a cell is being filled. The first call starts a measurement and returns "". When
// that ends, the reload calls again and gets the size. Later, a stale size is still shown while a
// new one is measured, so the row does not go blank.
std::string AppSettingViewController::clearCacheValue() {
  if (!cacheSize_) {
    if (!isGetCaching_) getCacheSize();
    return "";
  }
  if (isReloadCache_ && !isGetCaching_) {
    // Lowered before the measurement starts. If it stayed set, the reload at the end of the
    // measurement would start the next one, and so on without end.
    isReloadCache_ = false;
    getCacheSize();
  }
  return *cacheSize_;
}

// Clearing does not start during a measurement or another clearing; the tap gets a notice instead.
// The flag is raised before the reload so that the row shows its spinner while the work runs.
void AppSettingViewController::clearCacheTouched() {
  if (isGetCaching_) {
    showNotice("GetCaching");
    return;
  }
  if (isClearCaching_) {
    showNotice("ClearCaching");
    return;
  }
  isClearCaching_ = true;
  if (tableView_) tableView_->reloadData();
  auto weak = weakSelf();
  ZXUOperationQueues::dispatchAsyncGlobalQueue([weak] {
    AppSettingCacheHelper::clearCache();
    ZXUOperationQueues::dispatchAsyncMainQueue([weak] {
      auto page = weak.lock();
      if (!page) return;
      // No reload is needed here: getCacheSize raises isGetCaching_ at once and reloads when it is
      // done, so the spinner from the clearing runs on until the new size appears.
      page->isClearCaching_ = false;
      // What is left is measured at once: the row tells the size the cache has now, not nothing.
      page->getCacheSize();
      page->showNotice("ClearCacheComplete");
    });
  });
}

// ---- log upload

void AppSettingViewController::uploadLogTouched() {
  if (!checkNetworkIsOK() || prohibit()) return;
  prohibit() = true;
  auto weak = weakSelf();
  auto manager = AppAbnormalLogMgr::sharedInstance();
  manager->queryIsSending([weak, manager](bool sending) {
    auto page = weak.lock();
    // The page is gone, but the shared guard must still be released for the next one.
    if (!page) {
      prohibit() = false;
      return;
    }
    if (sending) {
      page->showNotice("Uploading");
      prohibit() = false;
      return;
    }
    // Asked again because the connection may have dropped while the first answer was awaited.
    if (!page->checkNetworkIsOK()) {
      prohibit() = false;
      return;
    }
    manager->queryExistNotSendedLog([weak](bool waiting) {
      if (auto page = weak.lock()) {
        if (waiting) {
          auto sheet = std::make_shared<plat::ActionSheet>(
              AppSettingUIHelper::localizedString("FindNotUploadedLog"),
              AppSettingUIHelper::localizedString("Cancel"),
              AppSettingUIHelper::localizedString("StopAndUploadNew"),
              std::vector<std::string>{AppSettingUIHelper::localizedString("ContinueUploadOld")});
          sheet->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(page));
          sheet->showInView(page->view());
        } else {
          page->saveSendLogRequestAndAbandonOld(false);
        }
      }
      // Outside the test for the page, so it also runs when the page has gone. The guard covers
      // just the checks: it is down again while the sheet is open or the request is being sent.
      prohibit() = false;
    });
  });
}

// Index 0 gives up the older archive and sends a new request; index 1 goes on with the older one.
// Any other index, such as 2 for "Cancel", does nothing.
void AppSettingViewController::clickedButtonAtIndex(plat::AlertView&, long index) {
  if (index == 0)
    saveSendLogRequestAndAbandonOld(true);
  else if (index == 1)
    continueSendOldLog();
}

// Tests the network itself because it is also reached from the sheet, which may have been open for
// a while.
void AppSettingViewController::saveSendLogRequestAndAbandonOld(bool abandon) {
  if (!checkNetworkIsOK()) return;
  showNotice("Uploading");
  AppAbnormalLogSendRequest request;
  request.abandonOldLog = abandon;
  auto weak = weakSelf();
  AppAbnormalLogMgr::sharedInstance()->saveSendLogRequest(
      request, [weak](bool sended, bool successfully, const std::string& message) {
        if (auto page = weak.lock()) page->processSendFeedback(sended, successfully, message);
      });
}

// Creates no new request; it starts the sending task for what already waits and reports through
// the same processSendFeedback.
void AppSettingViewController::continueSendOldLog() {
  if (!checkNetworkIsOK()) return;
  showNotice("Uploading");
  auto weak = weakSelf();
  AppAbnormalLogMgr::sharedInstance()->triggerSendLogTask(
      [weak](bool sended, bool successfully, const std::string& message) {
        if (auto page = weak.lock()) page->processSendFeedback(sended, successfully, message);
      });
}

// Stays silent when nothing was sent. A failure shows the given message as it is, while success
// uses a localized key.
void AppSettingViewController::processSendFeedback(bool sended, bool successfully,
                                                   const std::string& failMsg) {
  if (!sended) return;
  if (successfully)
    showNotice("LogUploadSuccess");
  else
    showText(failMsg);
}

// The table fills the page; its rows start below the navigation bar.
void AppSettingViewController::viewWillLayoutSubviews() {
  if (tableView_) qyv_adjustScrollViewInsetsBelowNavigationBar(*this, *tableView_);
}
