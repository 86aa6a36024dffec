/*
 * Builds the Me page's table and runs the loads that fill it. A load starts in getdata, which asks
 * the service for the page items and, when someone is signed in, for the header items; each answer
 * is stored and passed to answered, and once the load has what it waits for, complete calls
 * dataHandling to derive the display flags, reload the table and ask for message counts. The table
 * methods read the same stored lists, with section 0 as the header card and category i in section
 * i + 1. generation_ ties answers to the load that asked for them, and isRequestNow_ keeps a pull
 * from starting a second load. Callbacks hold the page weakly, so it can go away while requests
 * are pending.
 */
#include "social/me/ui/MeViewController.h"

#include <algorithm>
#include <cctype>

#include "container/KQPContentPages.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URL.h"
#include "platform/ui/NavigationController.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/me/ui/MeComponent.h"
#include "social/me/ui/MeComponentCommon.h"
#include "social/me/ui/MeMenuTableViewCell.h"
#include "social/me/ui/MePageTitleCell.h"
#include "social/me/ui/MeQRCodeViewController.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using plat::Value;

// Gives 0 both when there is no current session and when the session has no user, so callers can
// compare ids without a null check.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

// rfind with a start of 0 can match only at the first character, so the rest of the text is not
// searched. The comparison is case-sensitive, which is why gotoWebPage passes a lower-cased copy.
bool startsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

// One load: which of its requests have answered, and whether it is done.
struct MeViewController::Load {
  // The value of generation_ when this load began. An answer whose load no longer matches the
  // page's counter is dropped.
  std::uint64_t generation = 0;
  bool refresh = false;
  // Noted once at the start, so signing in or out midway does not change which answers this load
  // waits for.
  bool headerAsked = false;
  bool pageAnswered = false;
  bool headerAnswered = false;
  bool completed = false;
};

// Use this rather than the constructor: observe needs shared_from_this, which works only once a
// shared_ptr owns the page. The page name for the service is chosen here; uid 0 with nobody signed
// in compares 0 with 0 and gets the own-page name.
std::shared_ptr<MeViewController> MeViewController::initWithUid(std::uint64_t uid,
                                                                std::optional<std::string> userName) {
  auto page = std::make_shared<MeViewController>();
  page->userId_ = uid;
  page->userName_ = std::move(userName);
  page->pageNameForNet_ = uid == signedInUid() ? kOwnPageName : kOtherPageName;
  page->isLogin_ = UCManager::isAuthenticated();
  page->observe();
  return page;
}

// Removes the observers registered in observe and viewDidLoad, whose tokens share one list. The
// table is detached too, since someone else may still hold it after the page is gone.
MeViewController::~MeViewController() {
  const auto center = plat::NotificationCenter::defaultCenter();
  for (const auto& token : tokens_)
    center->removeObserver(token);
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

// shared_from_this returns a base type, hence the cast down. Callbacks keep this weak pointer and
// lock it when they run, so a pending request or notice does not keep the page alive.
std::weak_ptr<MeViewController> MeViewController::weakSelf() {
  return std::static_pointer_cast<MeViewController>(shared_from_this());
}

bool MeViewController::isOwnPage() const {
  return userId_ == signedInUid();
}

void MeViewController::observe() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto weak = weakSelf();
  // Wraps a member function as an observer that first hops to the main queue and only there locks
  // the page. If the page has gone by then, the notice does nothing.
  const auto onMain = [weak](void (MeViewController::*method)()) {
    return [weak, method](const plat::Notification&) {
      plat::DispatchQueue::main()->async([weak, method] {
        if (const auto page = weak.lock()) (page.get()->*method)();
      });
    };
  };
  tokens_.push_back(
      center->addObserver(MeComponent::kHasNewAppNotification, [weak](const plat::Notification&) {
        const auto page = weak.lock();
        if (!page) return;
        // The flag is set before the reload is queued, so the cells drawn by that reload already
        // see it.
        page->isHaveNewApp_ = true;
        plat::DispatchQueue::main()->async([weak] {
          const auto self = weak.lock();
          if (self && self->tableView_) self->tableView_->reloadData();
        });
      }));
  tokens_.push_back(
      center->addObserver(MeComponent::kLoginSuccessNotification, onMain(&MeViewController::receiveLogin)));
  tokens_.push_back(
      center->addObserver(MeComponent::kLogoutNotification, onMain(&MeViewController::receiveLogout)));
}

// Setting up the table also starts the first load. The title set here is a default: dataHandling
// replaces it when the page configuration brings a title that is not empty.
void MeViewController::viewDidLoad() {
  MeBaseViewController::viewDidLoad();
  if (navigationController())
    setTitle(MeComponentCommon::localizedString(isOwnPage() ? "MeViewController_Nav_Title"
                                                            : "MeViewController_Nav_Other_Title"));
  view()->setBackgroundColor(MeComponentCommon::colorWithKey("me_pageview_background_color"));
  setUpTableView();
  const auto weak = weakSelf();
  tokens_.push_back(plat::NotificationCenter::defaultCenter()->addObserver(
      MeComponent::kChangeAvatarNotification, [weak](const plat::Notification&) {
        plat::DispatchQueue::main()->async([weak] {
          const auto page = weak.lock();
          // The header view exists only after the table has asked for its first cell. Before that
          // there is nothing to update, and the cell is filled from userId_ when it is built.
          if (page && page->headerView_) page->headerView_->getMeHeaderViewWithUserId(page->userId_);
        });
      }));
}

void MeViewController::onClickLeftBarButtonItem() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void MeViewController::setUpTableView() {
  const plat::Rect bounds = view()->bounds();
  const auto navigation = navigationController();
  // A page without a navigation controller, or at the root of one, is treated as having the tab
  // bar below it and gives up 49 points at the bottom. A pushed page does so only if it does not
  // hide the bar. For example, a view 667 high with a top bar of 64 gets a table of 554 with the
  // tab bar and 603 without; the max keeps a very small view from giving a negative height.
  const bool onlyPage = !navigation || navigation->viewControllers().size() <= 1;
  const double bottom = onlyPage || !hidesBottomBarWhenPushed() ? kTabBarInset : 0;
  const double top = kUIScreen_TopBarHeight;
  tableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, top, bounds.size.width, std::max(0.0, bounds.size.height - top - bottom)},
      plat::TableView::Style::Plain);
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  // The cast goes down to MeViewController first because the base pointer from shared_from_this is
  // unrelated to the table interfaces; only the full class converts to them.
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(
      std::static_pointer_cast<MeViewController>(shared_from_this())));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(
      std::static_pointer_cast<MeViewController>(shared_from_this())));
  view()->addSubview(tableView_);
  const auto weak = weakSelf();
  QYV_addPullToRefreshWithActionHandler(*tableView_, [weak](QYVRefreshControl&) {
    if (const auto page = weak.lock()) page->loadData();
  });
  // Comes last because the end of the first load may begin a refresh on this table, which needs
  // the pull-to-refresh handler already attached.
  loadDefaultData();
}

// ---- loads

void MeViewController::loadDefaultData() {
  // The progress view must exist before getdata runs, since complete hides it and an answer could
  // arrive at once.
  hub_ = std::make_shared<plat::ProgressHUD>(*view());
  hub_->setMode(plat::ProgressHUD::Mode::Indeterminate);
  view()->addSubview(hub_);
  hub_->show(true);
  getdata(true);
}

// Serves the pull gesture, the load-again button and the retry when the network returns. While a
// load is running it starts nothing new and only stops the spinner, so a second pull does not
// leave it turning.
void MeViewController::loadData() {
  if (isRequestNow_) {
    if (tableView_) QYV_endRefreshing(*tableView_);
    return;
  }
  // The person's details travel outside the Load record: their answer updates the header card
  // directly, and the load does not wait for it.
  if (UCManager::isAuthenticated()) loadPersonInfoFromeNet();
  getdata(false);
}

void MeViewController::loadPersonInfoFromeNet() {
  const auto weak = weakSelf();
  const std::uint64_t uid = userId_;
  UCEUserInfoCache::sharedUserInfoCache()->userInfoFromNetworkWithUid(
      uid, [weak, uid](const std::shared_ptr<UCUser>& user, int, const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        // Without the person's details the name stands as the number: asked again once the
        // network is back.
        if (!user || error) return page->loadAgainWhenTheNetworkReturns();
        if (!page->headerView_) return;
        page->headerView_->getMeHeaderViewWithUserId(uid);
      });
}

void MeViewController::getdata(bool allowCache) {
  // Set before any request goes out, so an answer that comes back immediately finds the state of a
  // running load.
  isRequestNow_ = true;
  auto load = std::make_shared<Load>();
  // Raising the counter makes every earlier load stale, so its late answers are dropped by
  // pageAnswered and headerAnswered.
  load->generation = ++generation_;
  load->refresh = !allowCache;
  load->headerAsked = UCManager::isAuthenticated();
  const auto service = MeServiceManager::currentManager()->myPageItemsService();
  const auto weak = weakSelf();
  service->getMeMyPageItemsListWithPageName(
      pageNameForNet_, !allowCache,
      [weak, load](const MeCategoryItemList& list, bool fromServer) {
        if (const auto page = weak.lock()) page->pageAnswered(load, list, fromServer, std::nullopt);
      },
      [weak, load](const plat::Error& error) {
        if (const auto page = weak.lock()) page->pageAnswered(load, std::nullopt, false, error);
      });
  // With nobody signed in the page items alone decide when the load is done.
  if (!load->headerAsked) return;
  service->getMeMyPageHeaderListFromCacheWithUid(
      userId_, !allowCache,
      [weak, load](const MeHeaderItemsList& list, bool fromServer) {
        if (const auto page = weak.lock()) page->headerAnswered(load, list, fromServer, std::nullopt);
      },
      [weak, load](const plat::Error& error) {
        if (const auto page = weak.lock()) page->headerAnswered(load, std::nullopt, false, error);
      });
}

void MeViewController::pageAnswered(const std::shared_ptr<Load>& load,
                                    const std::optional<MeCategoryItemList>& list, bool fromServer,
                                    const std::optional<plat::Error>& error) {
  if (load->generation != generation_) return;
  error_ = error;
  // A failed answer leaves the earlier list and its rows in place; only a new list replaces them
  // and takes away the failure notice.
  if (list) {
    categotyItemList_ = *list;
    if (tableView_) QYVLoadFailureView::removeFrom(*tableView_);
    categoryItemArray_.clear();
    for (const auto& category : list->categoryArray)
      categoryItemArray_.push_back(MeUICategoryInfo::initMeUICategoryInfoWithCategoryInfo(category));
  }
  // False for a cached list and for a failure alike. complete uses it to decide whether another
  // load is needed.
  isPageRequestFromNet_ = list && fromServer;
  answered(load, load->pageAnswered);
}

void MeViewController::headerAnswered(const std::shared_ptr<Load>& load,
                                      const std::optional<MeHeaderItemsList>& list, bool fromServer,
                                      const std::optional<plat::Error>& error) {
  if (load->generation != generation_) return;
  error_ = error;
  if (list) headerItemList_ = *list;
  isHeadRequestFromNet_ = list && fromServer;
  answered(load, load->headerAnswered);
}

// firstAnswer refers to the flag inside load for the request that has just answered. If the page
// items answer from the cache and again from the server before the header does, the flag is simply
// set twice, and the header's answer then completes the load once, with the newest items.
void MeViewController::answered(const std::shared_ptr<Load>& load, bool& firstAnswer) {
  if (load->completed) {
    // The server's answer after the cache's: show it.
    dataHandling();
    return;
  }
  firstAnswer = true;
  if (load->pageAnswered && (load->headerAnswered || !load->headerAsked)) complete(load);
}

void MeViewController::complete(const std::shared_ptr<Load>& load) {
  load->completed = true;
  if (hub_) hub_->hide(true);
  dataHandling();
  // Must be cleared before beginning a refresh below: the refresh handler calls loadData, which
  // turns away while a request is marked as running.
  isRequestNow_ = false;
  if (!tableView_) return;
  if (!load->refresh) {
    // A first load answered by the server for the page but by the cache for the header is followed
    // by a refresh. So is every first load made while signed out, because the header was not asked
    // for.
    if (!load->headerAsked || !isPageRequestFromNet_ || !isHeadRequestFromNet_)
      QYV_beginRefreshing(*tableView_);
    return;
  }
  if (error_) QYVToastHud::instance()->show(true, MeComponentCommon::parseError(*error_), view());
  QYV_endRefreshing(*tableView_);
  // A page whose items never came, from the server or the store, says so under what it has (the
  // person and 设置), rather than reading as a page of one item.
  if (!categotyItemList_) {
    const auto weak = weakSelf();
    QYVLoadFailureView::showUnder(*tableView_, MeComponentCommon::localizedString(kPageNotLoadedKey),
                                  MeComponentCommon::localizedString(kLoadAgainKey), {}, [weak] {
                                    if (const auto page = weak.lock()) page->loadData();
                                  });
  }
  // A refresh that failed or fell back on stored content is tried again later. The header's result
  // counts only if it was asked for in this load.
  if (!isPageRequestFromNet_ || (load->headerAsked && !isHeadRequestFromNet_))
    loadAgainWhenTheNetworkReturns();
}

void MeViewController::loadAgainWhenTheNetworkReturns() {
  const auto weak = weakSelf();
  loadAgain_.failed(
      [weak] {
        const auto page = weak.lock();
        if (page && page->tableView_) page->loadData();
      },
      isViewLoaded() ? view() : nullptr);
}

// Runs when a load completes and again for each later answer of that load, so it has to give the
// same result when repeated on the same lists.
void MeViewController::dataHandling() {
  if (headerItemList_ && !headerItemList_->items.empty())
    isHeadItemHavePic_ = !headerItemList_->items.front().iconDentryid.empty();
  if (!categoryItemArray_.empty()) {
    bool withIcons = false;
    bool withSetting = false;
    // One item with an icon is enough to lay out all menu rows for icons. The search stops as soon
    // as both an icon and a settings entry are found.
    for (const auto& category : categoryItemArray_) {
      for (const auto& item : category.items) {
        withIcons = withIcons || !item->iconPath.empty();
        withSetting = withSetting || item->adressString == kSettingsPage;
        if (withIcons && withSetting) break;
      }
      if (withIcons && withSetting) break;
    }
    isCategryItemHavePic_ = withIcons;
    isHasSetting_ = withSetting;
    // The own page must offer settings even when the configuration has none. The entry is added to
    // the stored array, so a second run over the same array finds it and does not add another.
    // With no categories at all nothing is added here, and the table methods draw a settings row
    // themselves.
    if (!isHasSetting_ && isOwnPage()) {
      auto setting = std::make_shared<MeUIMyPageItemInfo>();
      setting->itemName = MeComponentCommon::localizedString(kMenuSettingKey);
      setting->adressString = kSettingsPage;
      // Type 2 makes tapItem open the address as a page, and lets the settings entry through for a
      // signed-out user.
      setting->type = 2;
      setting->jumpStatu = 1;
      MeUICategoryInfo category;
      category.items.push_back(std::move(setting));
      categoryItemArray_.push_back(std::move(category));
    }
  }
  if (categotyItemList_ && !categotyItemList_->pageTitle.empty()) setTitle(categotyItemList_->pageTitle);
  // The table is reloaded before the counts are requested, so its sections and rows match the
  // array when an answer later reloads a single row.
  if (tableView_) tableView_->reloadData();
  getMsgWithCategoryArray();
}

void MeViewController::getMsgWithCategoryArray() {
  const auto service = MeServiceManager::currentManager()->myPageItemsService();
  const auto weak = weakSelf();
  for (std::size_t i = 0; i < categoryItemArray_.size(); ++i) {
    for (std::size_t j = 0; j < categoryItemArray_[i].items.size(); ++j) {
      const MeUIMyPageItemInfoPtr item = categoryItemArray_[i].items[j];
      const Value addition = zxu_jsonValue(item->addition);
      // Points into addition, which lives for this pass of the loop; the address is copied out
      // below before the callbacks capture it. Items without a dictionary or without a text
      // msg_url have no count to fetch.
      const Value* address =
          addition.isDictionary() ? addition["msg_url"].isString() ? &addition["msg_url"] : nullptr : nullptr;
      if (!address) continue;
      const std::string url = address->stringValue();
      const auto parsed = plat::URL::parse(url);
      if (!parsed || (parsed->rawScheme() != "http" && parsed->rawScheme() != "https")) continue;
      service->getAddittonMessageWithURL(
          url,
          [weak, item, i, j](const Value& answer) {
            const auto page = weak.lock();
            if (!page) return;
            // The item is shared with the array, so the new values are kept even if its row is not
            // redrawn now.
            item->count = answer["msg_count"].integerValue();
            item->hasTip = answer["has_tip"].integerValue();
            const auto& categories = page->categoryItemArray_;
            // The categories may have been rebuilt or cleared while the request was out. The row
            // is redrawn only if the same item object still stands at this position; otherwise the
            // index could name another row or none.
            if (!page->tableView_ || i >= categories.size() || j >= categories[i].items.size() ||
                categories[i].items[j] != item)
              return;
            page->tableView_->beginUpdates();
            // Section 0 is the header card and row 0 of each category is its title, so both
            // indexes move up by one: category 0, item 2 is section 1, row 3.
            page->tableView_->reloadRows({{static_cast<long>(i) + 1, static_cast<long>(j) + 1}},
                                         plat::TableView::RowAnimation::Fade);
            page->tableView_->endUpdates();
          },
          [i, j, url](const plat::Error&) {
            ZXU_LOG_ERROR("“我”页面，获取第{}分类第{}项相关扩展数据失败，地址={}", i, j, url);
          });
    }
  }
}

// ---- sign-in and sign-out

void MeViewController::receiveLogin() {
  // A repeated sign-in notice is ignored, so it does not start another refresh.
  if (isLogin_) return;
  isLogin_ = true;
  const std::uint64_t uid = signedInUid();
  // A page left without a person takes on the user who has signed in. A page showing someone else
  // keeps that person and is only refreshed.
  if (userId_ == 0 || userId_ == uid) {
    userId_ = uid;
    if (headerView_) headerView_->getMeHeaderViewWithUserId(uid);
  }
  if (tableView_) QYV_beginRefreshing(*tableView_);
}

void MeViewController::receiveLogout() {
  isLogin_ = false;
  userId_ = 0;
  // The previous user's header and menu must not stay on screen, nor answers still on their way.
  ++generation_;
  // The dropped answers will not reach complete, so what it would have done has to happen here:
  // clear the running mark, hide the progress view and end the spinner. If the mark stayed set,
  // loadData would refuse later loads.
  isRequestNow_ = false;
  categotyItemList_.reset();
  categoryItemArray_.clear();
  headerItemList_.reset();
  error_.reset();
  isHeadItemHavePic_ = isCategryItemHavePic_ = isHasSetting_ = false;
  isHeadRequestFromNet_ = isPageRequestFromNet_ = false;
  if (hub_) hub_->hide(false);
  if (!tableView_) return;
  QYV_endRefreshing(*tableView_);
  tableView_->reloadData();
}

// ---- table

long MeViewController::numberOfSections(plat::TableView&) {
  if (!categoryItemArray_.empty()) return static_cast<long>(categoryItemArray_.size()) + 1;
  // Without categories the own page still has a second section, holding a blank title row and the
  // settings row.
  return isOwnPage() ? 2 : 1;
}

long MeViewController::numberOfRows(plat::TableView&, long section) {
  if (section == 0) return 1;
  if (categoryItemArray_.empty()) return 2;
  const auto& items = categoryItemArray_[static_cast<std::size_t>(section - 1)].items;
  // A category without items has no rows, not even its title. One with three items has four rows.
  return items.empty() ? 0 : static_cast<long>(items.size()) + 1;
}

// Row positions are turned back into array positions by taking one off both section and row. The
// same cell types serve the page with no categories, with a blank title and a fixed settings row.
plat::TableViewCellPtr MeViewController::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (indexPath.section == 0) {
    auto cell =
        std::dynamic_pointer_cast<MeHeaderView>(table.dequeueReusableCell(MeHeaderView::kReuseIdentifier));
    if (!cell) {
      cell = std::make_shared<MeHeaderView>();
      cell->setDelegate(std::static_pointer_cast<MeHeaderViewDelegate>(
          std::static_pointer_cast<MeViewController>(shared_from_this())));
    }
    cell->refreshMeHeaderViewWithUserId(userId_, headerItemList_);
    // Kept because other methods read the shown card: getAddress takes the name from it,
    // personParam the avatar image, and the notices refresh it.
    headerView_ = cell;
    return cell;
  }
  const bool standAlone = categoryItemArray_.empty();
  if (indexPath.row == 0) {
    auto cell = std::dynamic_pointer_cast<MePageTitleCell>(
        table.dequeueReusableCell(MePageTitleCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<MePageTitleCell>();
    cell->titleLable()->setText(
        standAlone ? std::string()
                   : categoryItemArray_[static_cast<std::size_t>(indexPath.section - 1)].meCategoryName);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<MeMenuTableViewCell>(
      table.dequeueReusableCell(MeMenuTableViewCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<MeMenuTableViewCell>();
  if (standAlone) {
    cell->drawCellWithTitle(MeComponentCommon::localizedString(kMenuSettingKey), isHaveNewApp_);
    cell->lineView()->setHidden(true);
    return cell;
  }
  const auto& items = categoryItemArray_[static_cast<std::size_t>(indexPath.section - 1)].items;
  const auto index = static_cast<std::size_t>(indexPath.row - 1);
  cell->drawCellWithItemInfo(*items[index], isCategryItemHavePic_, isHaveNewApp_);
  // The last row of a category has no dividing line under it.
  cell->lineView()->setHidden(index + 1 == items.size());
  return cell;
}

std::optional<double> MeViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  if (indexPath.section == 0) return kHeaderHeight;
  if (indexPath.row != 0) return kMenuHeight;
  if (categoryItemArray_.empty()) return kEmptyTitleHeight;
  // An unnamed category keeps its title row as a gap 10 high, where a named one takes 30.
  return categoryItemArray_[static_cast<std::size_t>(indexPath.section - 1)].meCategoryName.empty()
             ? kEmptyTitleHeight
             : kTitleHeight;
}

std::optional<double> MeViewController::heightForHeader(plat::TableView&, long) {
  return 0.0;
}

std::optional<double> MeViewController::heightForFooter(plat::TableView&, long section) {
  // The same test as in viewForFooter, so space is reserved exactly when the strip of header items
  // is shown.
  if (section != 0 || !headerItemList_ || headerItemList_->items.empty()) return 0.0;
  return isHeadItemHavePic_ ? kStripHeightWithIcons : kStripHeight;
}

plat::ViewPtr MeViewController::viewForFooter(plat::TableView&, long section) {
  if (section != 0 || !headerItemList_ || headerItemList_->items.empty()) return nullptr;
  const double width = view()->bounds().size.width;
  const double height = isHeadItemHavePic_ ? kStripHeightWithIcons : kStripHeight;
  auto footer = std::make_shared<plat::View>(plat::Rect{0, 0, width, height});
  footer->setBackgroundColor(plat::Color::clearColor());
  auto line = std::make_shared<plat::ImageView>();
  line->setFrame({4, 0, width, 2});
  line->setBackgroundColor(MeComponentCommon::colorWithKey("me_headmenu_line_color"));
  footer->addSubview(line);
  // The menu sits inside a 4-point margin and below the 2-point line: for a width of 375 and a
  // height of 90 it is 367 by 88. A new menu is built on each call and headMenuView_ follows the
  // latest one.
  headMenuView_ = std::make_shared<MeHeadMenuView>(plat::Rect{4, 2, width - 8, height - 2});
  headMenuView_->setScrollEnabled(true);
  headMenuView_->setUserInteractionEnabled(true);
  headMenuView_->createMenuItemsWIthDataArray(headerItemList_->items, isHeadItemHavePic_);
  // The page owns the menu and the menu owns this callback, so a strong pointer here would keep
  // both alive forever.
  const auto weak = weakSelf();
  headMenuView_->onClikcMenuItem = [weak](const MeHeaderItemInfo& item) {
    if (const auto page = weak.lock()) page->tapHeaderItem(item);
  };
  footer->addSubview(headMenuView_);
  return footer;
}

// ---- taps

void MeViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, false);
  if (indexPath.section == 0 || indexPath.row == 0) return;
  if (categoryItemArray_.empty()) {
    gotoWebPage(kSettingsPage, false);
    return;
  }
  const auto section = static_cast<std::size_t>(indexPath.section - 1);
  const auto row = static_cast<std::size_t>(indexPath.row - 1);
  // The array can change between the drawing of a row and the tap on it, so the position is
  // checked before it is used.
  if (section >= categoryItemArray_.size() || row >= categoryItemArray_[section].items.size()) return;
  tapItem(categoryItemArray_[section].items[row], indexPath);
}

// Signed in, placeholders are filled in and the item's type picks an event (5) or a page (1 or 2);
// other types do nothing. Signed out, the settings page opens directly, and the rest go to sign-in
// unless the item says it needs none.
void MeViewController::tapItem(const MeUIMyPageItemInfoPtr& item, plat::IndexPath indexPath) {
  if (UCManager::isAuthenticated()) {
    std::string address = item->adressString;
    if (!address.empty()) address = getAddress(address);
    // Opening an item counts as having read it, so its count and tip are cleared and the row
    // redrawn before leaving the page. The settings row is left out of this.
    if (address != kSettingsPage && (item->hasTip != 0 || item->count != 0)) {
      item->hasTip = 0;
      item->count = 0;
      tableView_->reloadRows({indexPath}, plat::TableView::RowAnimation::None);
    }
    if (address.empty()) return;
    if (item->type == 5) {
      triggerItemEvent(address);
    } else if (item->type == 1 || item->type == 2) {
      gotoWebPage(address, false);
    }
    return;
  }
  const std::string& address = item->adressString;
  if (address == kSettingsPage && item->type == 2) {
    gotoWebPage(kSettingsPage, false);
  } else if (isGotoLoginWithAddition(item->addition)) {
    gotoLoginPage();
  } else if (item->type == 1 || item->type == 2) {
    gotoWebPage(address, false);
  } else if (item->type == 5) {
    triggerItemEvent(address);
  }
}

void MeViewController::tapHeaderItem(const MeHeaderItemInfo& item) {
  if (item.address.empty()) return;
  gotoWebPage(getAddress(item.address), false);
}

void MeViewController::triggerItemEvent(const std::string& name) {
  // Events named by the page configuration are outside content: only listed ones go out, and
  // only through the container's door for outside events.
  const auto allowed = MeComponentCommon::PROPERTY_ME_ITEM_EVENTS();
  if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
    ZXU_LOG_WARN("我组件: event {} of a menu item is not on the allow-list; not sent", name);
    return;
  }
  KQPWendel::instance()->triggerOutsideEvent(Value(), name, Value());
}

// Sign-in is required unless the item clearly says otherwise. Text holding need_login as the
// number 0 gives false; an empty text, one that is not a dictionary, a missing key or the string
// "0" all give true.
bool MeViewController::isGotoLoginWithAddition(const std::string& addition) {
  if (addition.empty()) return true;
  const Value json = zxu_jsonValue(addition);
  if (!json.isDictionary()) return true;
  const Value& needLogin = json["need_login"];
  if (!needLogin.isNumber()) return true;
  return needLogin.doubleValue() != 0;
}

// For user 42, "u=#uid#" becomes "u=42". The name comes from the header card and is empty while no
// card has been built, so its placeholders then vanish.
std::string MeViewController::getAddress(const std::string& address) const {
  // Each value goes in as one encoded query value; the template itself is left as it stands.
  std::string result = address;
  const std::string uid = std::to_string(userId_);
  for (const char* key : {"#user_id#", "#uid#", "${uid}"})
    plat::text::replaceAll(result, key, uid);
  const std::string name =
      zxu_URLEncodedString(headerView_ ? headerView_->nameLabel()->text() : std::string());
  for (const char* key : {"#username#", "${nickname}"})
    plat::text::replaceAll(result, key, name);
  return result;
}

// Accepts web addresses, which are wrapped into the web component's page, and cmp addresses that
// KQPContentPages permits. Anything else, an empty address included, is logged and goes nowhere.
void MeViewController::gotoWebPage(const std::string& address, bool isShowRightBarButton) {
  std::string lower = address;
  // The lower-cased copy serves only to test the scheme; the target keeps the original letters,
  // since paths and values may depend on case. The unsigned char parameter matters because tolower
  // is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string target;
  if (startsWith(lower, "http://") || startsWith(lower, "https://")) {
    // The whole address is encoded into one query value, so its own & and = signs are not taken
    // for parameters of the web page component.
    target = std::string(kWebPagePrefix) + zxu_URLEncodedString(address) + "&left_button=close";
    if (!isShowRightBarButton) target += "&menu_ids=none";
  } else if (startsWith(lower, "cmp://")) {
    if (!KQPContentPages::mayOpen(address)) return;
    target = address;
  } else {
    ZXU_LOG_DEBUG("我组件地址跳转失败，未知地址 = {}", address);
    return;
  }
  KQPWendel::instance()->goPage(sourceParam(), target);
}

void MeViewController::gotoLoginPage() {
  KQPWendel::instance()->goPage(sourceParam(), kLoginPage);
}

plat::Value MeViewController::sourceParam() {
  return Value::dictionary({{kSourceControllerKey, Value(shared_from_this())}});
}

plat::Value MeViewController::personParam() const {
  Value param = Value::dictionary({{"uid", static_cast<unsigned long long>(userId_)}});
  // The image is added only when the card has one, so receivers must cope with a missing "image"
  // key.
  if (headerView_ && !headerView_->avatarView()->image().isEmpty())
    param.set("image", plat::ImageObject::value(headerView_->avatarView()->image()));
  return param;
}

// The event carries the page's own userId_ through personParam, not the id passed in. A signed-out
// user is sent to sign in instead.
void MeViewController::onclickAvatarView(std::uint64_t) {
  if (!UCManager::isAuthenticated()) {
    gotoLoginPage();
    return;
  }
  KQPWendel::instance()->triggerEvent(sourceParam(), kAvatarEvent, personParam());
}

// Needs a navigation controller to push onto and does nothing without one. Hiding the bottom bar
// is set before the push so that it holds when the page appears.
void MeViewController::onclickQRCode(std::uint64_t uid) {
  const auto navigation = navigationController();
  if (!navigation) return;
  auto page = MeQRCodeViewController::initWithUid(uid);
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

// Unlike a tap on the avatar, this raises its event whether or not anyone is signed in, so the uid
// sent can be 0.
void MeViewController::onclickHeadView(std::uint64_t) {
  KQPWendel::instance()->triggerEvent(sourceParam(), kHeaderEvent, personParam());
}
