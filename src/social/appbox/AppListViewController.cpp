/*
 * Shows the app catalogue as a grid with search, pull-to-refresh and a watch on started installs.
 * viewDidLoad builds the views and asks for a first list; the answer reaches showList on the main
 * queue, which replaces appInfoArray_ and reloads the grid. A search filters that array into
 * searchResultArray_, and the grid methods read whichever of the two shown() picks. Services of
 * separate apps come back through downloadApp, which puts a timer for each into watches_. The
 * callbacks hold the page weakly, so a late answer finds no page and does nothing.
 */
#include "social/appbox/AppListViewController.h"

#include "container/KQPSkin.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/appbox/AppBoxUtil.h"
#include "social/appbox/AppCollectionCell.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

constexpr const char* kOutOfServiceCode = "APPLIST/OUT_OF_SERVICE";
constexpr double kButtonWidth = 64;
constexpr double kButtonSpace = 72;
constexpr double kButtonInset = 8;
constexpr double kEmptyLabelHeight = 45;
constexpr double kHeaderHeight = 22;
constexpr double kCellSide = 85;
constexpr double kNoNetworkDelay = 1.2;
constexpr double kNoticeDelay = 2;
constexpr double kSearchNoticeOffset = -50;

std::string text(const char* key) {
  return AppBoxUtil::localizedString(key);
}

// A key without a colour leaves the view's background as it was.
void setColor(plat::View& view, const char* key) {
  if (const auto color = AppBoxUtil::colorWithKey(key)) view.setBackgroundColor(*color);
}

}  // namespace

AppListViewController::AppListViewController() : service_(AppService::instance()) {}

AppListViewController::~AppListViewController() {
  stopWatches();
}

// Rests on shared_from_this, so the page must already be owned by a shared_ptr; the constructor
// cannot use it.
std::weak_ptr<AppListViewController> AppListViewController::weakSelf() {
  return std::static_pointer_cast<AppListViewController>(shared_from_this());
}

void AppListViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  if (const auto navigation = navigationController(); navigation && navigation->isNavigationBarHidden())
    navigation->setNavigationBarHidden(false, animated);
}

void AppListViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto weak = weakSelf();
  const auto self = weak.lock();
  const std::string title = ABAppListTitile();
  setTitle(zxu_stringIsEmpty(title) ? text("AppBox") : title);
  setColor(*view(), "appbox_self_view_background_color");

  double bottomAllowance = 0;
  const auto navigation = navigationController();
  // A page pushed onto another one gets a back button and the full height. A first page, or one
  // without a navigation controller, keeps 49 points free at the bottom.
  if (navigation && navigation->viewControllers().size() >= 2) {
    qyv_setLeftBarButtonItemWithImage(*this, KQPSkin::imageNamed("navigationbar_backitem_image.png"),
                                      plat::Image());
  } else {
    bottomAllowance = kTabBarAllowance;
  }
  searchMode_ = false;
  noCache_ = false;

  const double width = view()->bounds().size.width;
  double gridTop = kTopBarHeight;
  if (ABIsShowSearchBar()) {
    searchBar_ = std::make_shared<plat::SearchBar>(
        plat::Rect{0, kTopBarHeight, width - kButtonSpace, kSearchBarHeight});
    searchBar_->setTranslucent(false);
    searchBar_->setClipsToBounds(true);
    searchBar_->setPlaceholder(text("SearchApp"));
    searchBar_->setDelegate(std::static_pointer_cast<plat::SearchBarDelegate>(self));
    view()->addSubview(searchBar_);

    searchButton_ = plat::Button::withType(plat::Button::Type::System);
    // The button is centred in the 72 points that the search bar leaves free. With a width of 375
    // the bar ends at 303 and the button runs from 307 to 371; vertically it starts at 64 + 8 = 72
    // and is 44 - 16 = 28 high.
    searchButton_->setFrame({width - kButtonSpace + (kButtonSpace - kButtonWidth) / 2,
                             kTopBarHeight + kButtonInset, kButtonWidth,
                             kSearchBarHeight - 2 * kButtonInset});
    searchButton_->layer().setCornerRadius(4);
    searchButton_->setTitle(text("Search"));
    if (const auto color = AppBoxUtil::colorWithKey("appbox_search_button_title_color"))
      searchButton_->setTitleColor(*color);
    searchButton_->titleLabel()->setFont(plat::Font::systemFont(14));
    setColor(*searchButton_, "appbox_search_button_background_color");
    searchButton_->addTarget(self, &AppListViewController::searchAction, plat::kTouchUpInside);
    view()->addSubview(searchButton_);
    gridTop += kSearchBarHeight;
  }

  auto layout = std::make_shared<plat::CollectionViewFlowLayout>();
  // At a width of 375 the insets leave 350 points, and four cells need 4 * 85 + 3 * 1 = 343, so a
  // row holds four. At 320 only 295 are left and a row holds three.
  layout->sectionInset = {5, 12.5, 5, 12.5};
  layout->minimumInteritemSpacing = 1;
  layout->minimumLineSpacing = 12.5;
  layout->itemSize = {kCellSide, kCellSide};
  layout->headerReferenceSize = {width, kHeaderHeight};
  const double screenHeight = plat::Screen::main().bounds().size.height;
  // The grid takes what is left below the bars: on a screen 667 high, with the search bar and the
  // bottom allowance, 667 - 108 - 49 = 510. The max keeps a very low screen from giving a negative
  // height.
  contentCollectionView_ = std::make_shared<plat::CollectionView>(
      plat::Rect{0, gridTop, width, std::max(0.0, screenHeight - gridTop - bottomAllowance)}, layout);
  contentCollectionView_->setAutoresizingMask(plat::kFlexibleSize);
  setColor(*contentCollectionView_, "appbox_contenttable_background");
  contentCollectionView_->setDataSource(std::static_pointer_cast<plat::CollectionViewDataSource>(self));
  contentCollectionView_->setDelegate(std::static_pointer_cast<plat::CollectionViewDelegate>(self));
  contentCollectionView_->registerCellClass<AppCollectionCell>(kCellIdentifier);
  contentCollectionView_->registerSupplementaryView(
      plat::kCollectionElementKindSectionHeader, kHeaderIdentifier,
      [](const std::string&) { return std::make_shared<plat::CollectionReusableView>(plat::Rect{}); });
  contentCollectionView_->setAlwaysBounceVertical(true);
  view()->addSubview(contentCollectionView_);
  contentCollectionView_->addSubview(emptyLabel());

  // The page owns the grid and the grid keeps this handler, so a strong capture would be a cycle
  // that keeps the page alive. noCache_ is read at the time of the pull, not now.
  QYV_addPullToRefreshWithActionHandler(*contentCollectionView_, [weak](QYVRefreshControl&) {
    if (auto page = weak.lock()) page->loadData(page->noCache_);
  });

  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  // Without this the tap that puts the keyboard away would swallow touches meant for the cells and
  // the button.
  tap->setCancelsTouchesInView(false);
  tap->addTarget([weak](plat::GestureRecognizer&) {
    if (auto page = weak.lock()) page->dismissKeyBoard();
  });
  view()->addGestureRecognizer(tap);

  // Comes last because showList uses contentCollectionView_ without a null check.
  loadCache();
}

void AppListViewController::viewDidDisappear(bool animated) {
  plat::ViewController::viewDidDisappear(animated);
  // A page that left its stack shows nothing more: its install watches end with it.
  if (isMovingFromParentViewController() || isBeingDismissed()) stopWatches();
}

// Made on first use and hidden at first, so that the page does not claim an empty result before a
// list has arrived.
std::shared_ptr<plat::Label> AppListViewController::emptyLabel() {
  if (!emptyLabel_) {
    emptyLabel_ =
        std::make_shared<plat::Label>(plat::Rect{0, 0, view()->bounds().size.width, kEmptyLabelHeight});
    emptyLabel_->setTextAlignment(plat::TextAlignment::Center);
    emptyLabel_->setText(text("NoSearchResult"));
    emptyLabel_->setHidden(true);
  }
  return emptyLabel_;
}

// An empty optional means that no search is shown, while a present but empty vector is a search
// without hits and must show an empty grid, not the catalogue. The reference holds only until
// either list is replaced.
const std::vector<ABCategory>& AppListViewController::shown() const {
  return searchResultArray_ ? *searchResultArray_ : appInfoArray_;
}

void AppListViewController::updateEmptyLabel(const std::vector<ABCategory>& list) {
  emptyLabel()->setHidden(!list.empty());
}

void AppListViewController::endRefreshing() {
  if (contentCollectionView_) QYV_endRefreshing(*contentCollectionView_);
}

void AppListViewController::notice(const std::string& main, const std::string& details, double delay) {
  AppBoxUtil::showNotice(view(), main, details, delay);
}

// The common end of every successful load: it takes away the failure view, drops any search result
// so that shown() falls back to the catalogue, and sets noCache_ so that the next pull asks the
// server. The arrays must change before reloadData, since the grid methods count from them.
void AppListViewController::showList(std::vector<ABCategory> categories) {
  noCache_ = true;
  listShown_ = true;
  QYVLoadFailureView::removeFrom(*contentCollectionView_);
  searchResultArray_.reset();
  appInfoArray_ = std::move(categories);
  updateEmptyLabel(appInfoArray_);
  contentCollectionView_->reloadData();
}

// Passes false, so a cached list is good enough for the first view. A failure shows no notice
// here; the refresh it starts goes through loadData, which reports its own failure.
void AppListViewController::loadCache() {
  const auto weak = weakSelf();
  service_->getAppInfoListFromNetWithSuccess(
      [weak](const std::vector<ABCategory>& categories) {
        if (auto page = weak.lock()) page->showList(categories);
      },
      [weak](const plat::Error&) {
        auto page = weak.lock();
        if (!page) return;
        // A first load that failed turns into a refresh past the cache.
        page->noCache_ = true;
        QYV_beginRefreshing(*page->contentCollectionView_);
      },
      false);
}

void AppListViewController::loadData(bool /*noCacheArgument*/) {
  // In search mode a pull filters the list already held and sends no request;
  // searchBarSearchButtonClicked then ends the refresh on both of its paths.
  if (searchMode_) {
    if (searchBar_) searchBarSearchButtonClicked(*searchBar_);
    return;
  }
  // Being offline does not end the load: the request still goes out, but with noCache_ false, so
  // that a cached list can answer it. showList sets the flag again once a list arrives.
  if (!plat::Reachability::shared()->isReachable()) {
    notice("", text("NetworkBroken"), kNoNetworkDelay);
    noCache_ = false;
  }
  const auto weak = weakSelf();
  service_->getAppInfoListFromNetWithSuccess(
      [weak](const std::vector<ABCategory>& categories) {
        auto page = weak.lock();
        if (!page) return;
        page->showList(categories);
        page->endRefreshing();
      },
      [weak](const plat::Error& error) {
        auto page = weak.lock();
        if (!page) return;
        page->notice(page->failureText(error), "", kNoticeDelay);
        page->endRefreshing();
        // Nothing shown yet (a first start offline): the page says the list did not load, never
        // stands white, and its button and the network's return ask again.
        if (!page->listShown_)
          QYVLoadFailureView::showUnder(*page->contentCollectionView_, text("AppListNotLoaded"),
                                        text("LoadAgain"), {}, [weak] {
                                          if (const auto again = weak.lock())
                                            again->loadData(again->noCache_);
                                        });
      },
      noCache_);
}

// Picks the most specific text at hand: the server's own message for the out-of-service code, a
// localized text for a code that has one, and otherwise the general load failure. Errors of
// another kind give their own description.
std::string AppListViewController::failureText(const plat::Error& error) const {
  if (vxr_isVQJError(error)) {
    const auto body = vxr_VQJErrorInfo(error);
    const std::string code = body ? body->code : std::string();
    // body cannot be null here: without a body the code is empty and does not equal the constant.
    if (code == kOutOfServiceCode) return body->message;
    if (AppBoxUtil::hasLocalizedString(code)) return AppBoxUtil::localizedString(code);
    return text("LoadDataFailed");
  }
  return error.localizedDescription();
}

// ---- search

void AppListViewController::searchBarTextDidBeginEditing(plat::SearchBar&) {
  // From here on the button cancels, and a search is started by the keyboard's search key.
  if (searchButton_) searchButton_->setTitle(text("Cancle"));
}

void AppListViewController::searchAction(plat::Control&) {
  if (!searchButton_ || !searchBar_) return;
  // The button's title is its state: with the "Search" text a tap searches, with any other it
  // cancels. Code that changes the title therefore also changes what the next tap does.
  if (searchButton_->titleForState(plat::kStateNormal) == text("Search")) {
    searchBarSearchButtonClicked(*searchBar_);
    return;
  }
  // Cancelling clears the keyword, the result and the mode together, then redraws from
  // appInfoArray_, which the search never altered; no new load is needed.
  searchBar_->setText("");
  view()->endEditing(true);
  searchResultArray_.reset();
  searchButton_->setTitle(text("Search"));
  searchMode_ = false;
  updateEmptyLabel(appInfoArray_);
  contentCollectionView_->reloadData();
}

void AppListViewController::searchBarSearchButtonClicked(plat::SearchBar& bar) {
  // Set before the keyword is checked, so an empty keyword also switches to search mode. The list
  // on screen stays as it is in that case.
  searchMode_ = true;
  auto hud = plat::ProgressHUD::showHUDAddedTo(view(), true);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->setYOffset(kSearchNoticeOffset);
  if (zxu_stringIsEmpty(bar.text())) {
    hud->setMode(plat::ProgressHUD::Mode::Text);
    hud->setLabelText(text("KeyWord"));
    hud->hide(true, kNoticeDelay);
    // A pull in search mode may have led here, and its spinner would go on turning if this early
    // return did not stop it.
    endRefreshing();
    return;
  }
  view()->endEditing(true);
  hud->setMode(plat::ProgressHUD::Mode::Indeterminate);
  hud->setLabelText(text("Searching"));
  const auto weak = weakSelf();
  std::weak_ptr<plat::ProgressHUD> weakHud = hud;
  // doSearch calls the block before it returns, so the progress view is shown and told to hide
  // within the same call.
  doSearch([weak, weakHud](std::vector<ABCategory> result) {
    if (auto shownHud = weakHud.lock()) shownHud->hide(true);
    auto page = weak.lock();
    if (!page) return;
    // Must come before the move: afterwards result no longer reliably holds the hits, and the
    // label could show over a full grid.
    page->updateEmptyLabel(result);
    page->searchResultArray_ = std::move(result);
    page->endRefreshing();
    page->contentCollectionView_->reloadData();
  });
}

// Keeps the items whose name contains the keyword, by an exact, case-sensitive match: "ail" finds
// "Mail", "mail" does not. Items that are null or have no name drop out, and a category left
// without items disappears with its header. Each search starts from the whole catalogue, so a
// second keyword does not narrow the first one's result.
void AppListViewController::doSearch(const std::function<void(std::vector<ABCategory>)>& block) {
  const std::string keyword = searchBar_ ? searchBar_->text() : std::string();
  std::vector<ABCategory> result;
  for (const ABCategory& category : appInfoArray_) {
    // Items are erased from a copy, so the catalogue stays complete for the next search and for a
    // cancel.
    ABCategory copy = category.mutableCopy();
    std::erase_if(copy.items, [&](const ABCategoryItemPtr& item) {
      return !item || !item->name || item->name->find(keyword) == std::string::npos;
    });
    if (!copy.items.empty()) result.push_back(std::move(copy));
  }
  if (block) block(std::move(result));
}

void AppListViewController::dismissKeyBoard() {
  // While a search is shown the button must go on offering the cancel, as that is the way back to
  // the catalogue.
  if (!searchMode_ && searchButton_) searchButton_->setTitle(text("Search"));
  view()->endEditing(true);
}

// ---- grid

long AppListViewController::numberOfSections(plat::CollectionView&) {
  return static_cast<long>(shown().size());
}

long AppListViewController::numberOfItems(plat::CollectionView&, long section) {
  const auto& list = shown();
  if (section < 0 || static_cast<std::size_t>(section) >= list.size()) return 0;
  return static_cast<long>(list[static_cast<std::size_t>(section)].items.size());
}

plat::CollectionViewCellPtr AppListViewController::cellForItem(plat::CollectionView& view,
                                                               plat::IndexPath indexPath) {
  auto cell =
      std::dynamic_pointer_cast<AppCollectionCell>(view.dequeueReusableCell(kCellIdentifier, indexPath));
  if (!cell) return nullptr;
  const auto& list = shown();
  const auto section = static_cast<std::size_t>(indexPath.section);
  const auto row = static_cast<std::size_t>(indexPath.item());
  // A path outside the current list gives back the cell unfilled. A negative index turns into a
  // huge unsigned number and is caught by the same test.
  if (section >= list.size() || row >= list[section].items.size()) return cell;
  const ABCategoryItemPtr& item = list[section].items[row];
  // A reused cell that still holds this item keeps its service, and with it the download status.
  // The comparison has to come before setAppInfo, after which the two would be equal.
  if (cell->appInfo() != item) {
    const auto self = std::static_pointer_cast<AppListViewController>(shared_from_this());
    cell->service = AppCellUtil::createAppCellService(item, self);
    // Only services of separate apps report to the page; through this delegate their download
    // request reaches downloadApp.
    if (auto separate = std::dynamic_pointer_cast<ThirdPartyAppCellService>(cell->service))
      separate->delegate = std::static_pointer_cast<ThirdPartyAppDelegate>(self);
  }
  cell->setAppInfo(item);
  return cell;
}

std::shared_ptr<plat::CollectionReusableView> AppListViewController::viewForSupplementaryElement(
    plat::CollectionView& view, const std::string& kind, plat::IndexPath indexPath) {
  auto header = view.dequeueReusableSupplementaryView(kind, kHeaderIdentifier, indexPath);
  if (!header) return nullptr;
  setColor(*header, "appbox_sectionview_background");
  // Headers are reused, so the label is looked up by its tag and added only once; without that,
  // labels would pile up on one header. The text is set on each call, as the header may have
  // served another section.
  auto label = std::dynamic_pointer_cast<plat::Label>(header->viewWithTag(kHeaderLabelTag));
  if (!label) {
    label = std::make_shared<plat::Label>(plat::Rect{10, 0, 300, kHeaderHeight});
    label->setTag(kHeaderLabelTag);
    label->setBackgroundColor(plat::Color::clearColor());
    label->setFont(plat::Font::systemFont(12));
    if (const auto color = AppBoxUtil::colorWithKey("appbox_sectionview_label")) label->setTextColor(*color);
    header->addSubview(label);
  }
  const auto& list = shown();
  const auto section = static_cast<std::size_t>(indexPath.section);
  label->setText(section < list.size() ? list[section].categoryName.value_or("") : "");
  return header;
}

// ---- downloads

void AppListViewController::downloadApp(const std::shared_ptr<ThirdPartyAppCellService>& service) {
  if (!service) return;
  const auto weak = weakSelf();
  std::weak_ptr<ThirdPartyAppCellService> weakService = service;
  AppCellUtil::downloadSeparateApp(
      service->appInfo,
      [weak, weakService] {
        auto page = weak.lock();
        auto started = weakService.lock();
        if (!page || !started) return;
        started->appDwonLoadStatus = ThirdPartyAppCellService::kDownloading;
        page->watchInstall(started);
      },
      [](const plat::Error&) {});
}

// Checks at once and then every 5 seconds whether the app is installed; when it is, the status
// becomes current, a notice appears and the watch ends.
void AppListViewController::watchInstall(const std::shared_ptr<ThirdPartyAppCellService>& service) {
  const auto weak = weakSelf();
  std::weak_ptr<ThirdPartyAppCellService> weakService = service;
  // Serves as a map key only and is never dereferenced; the service itself is reached through the
  // weak pointer.
  const ThirdPartyAppCellService* key = service.get();
  auto check = [weak, weakService, key] {
    auto page = weak.lock();
    auto watched = weakService.lock();
    if (!page) return;
    if (!watched) {
      page->watches_.erase(key);
      return;
    }
    if (!watched->appInfo || !watched->appInfo->isInstalled()) return;
    watched->appDwonLoadStatus = ThirdPartyAppCellService::kCurrent;
    page->notice(watched->appInfo->name.value_or("") + text("InstallFinish"), "", kNoticeDelay);
    // Stopping from inside the timer's own task: hand the handle back to the queue.
    auto found = page->watches_.find(key);
    if (found != page->watches_.end()) {
      plat::DispatchQueue::main()->async(
          [handle = std::make_shared<plat::TimerHandle>(std::move(found->second))] { handle->cancel(); });
      page->watches_.erase(found);
    }
  };
  // A second download of the same service replaces its earlier watch, so there is at most one
  // timer for each service.
  watches_.erase(key);
  watches_[key] = plat::DispatchQueue::main()->scheduleRepeating(
      std::chrono::seconds(0), std::chrono::seconds(static_cast<int>(kInstallWatchInterval)), check);
}

// Makes no cancel call of its own: the timers end because clearing the map destroys their handles.
void AppListViewController::stopWatches() {
  watches_.clear();
}
