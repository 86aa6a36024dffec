/*
 * Runs the activity list page: viewDidLoad builds the views and starts the first refresh, and from
 * then on refresh, load-more and search requests feed listArr, which the table draws. resultStauts
 * holds the kind of request begun last, and late answers check it so that they don't overwrite a
 * newer search. shownFilter_ is stored together with the rows it produced, so load-more can extend
 * the same list. The activity table and the area table share this object as data source and
 * delegate and are told apart by address. Most methods use the views without a null check and so
 * need viewDidLoad to have run.
 */
#include "social/activity/ui/ActivityListViewController.h"

#include <algorithm>
#include <sstream>

#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityComponentSettings.h"
#include "social/activity/ui/ActivityDetailViewController.h"
#include "social/activity/ui/ActivityListPages.h"
#include "social/activity/ui/ActivityListViewCell.h"
#include "social/activity/ui/ActivityViews.h"
#include "social/activity/ui/MyActivityViewController.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr double kAreaButtonRightInset = 8;
// The smallest share of its font an area name shrinks to in the bar, so it still reads.
constexpr double kAreaTitleMinimumScale = 0.6;

using activity_views::color;
using activity_views::rect;

std::string text(const char* key) {
  return ActivityComponentHelper::localizedString(key);
}

// Puts the joiner only between clauses: {"name like run", "area2_id eq 7"} becomes "name like run
// and area2_id eq 7", and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& clauses) {
  std::string out;
  for (const auto& clause : clauses)
    out += (out.empty() ? "" : " and ") + clause;
  return out;
}

}  // namespace

// Handlers stored in the page's own views and in pending requests capture this weak pointer, since
// a strong one would keep the page alive through its own members. It needs the page to be owned by
// a shared_ptr already, so it can't be used in a constructor.
std::weak_ptr<ActivityListViewController> ActivityListViewController::weakSelf() {
  return std::static_pointer_cast<ActivityListViewController>(shared_from_this());
}

ActivityListViewController::~ActivityListViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Replaces the row with the same activityId in place, so order and paging offset stay as they are.
// A record that can't be read, or an activity that isn't in the list, changes nothing.
void ActivityListViewController::showLoadedActivity(const plat::Value& record) {
  Activity fresh;
  if (!Activity::fields().read(record, fresh)) return;
  for (std::size_t row = 0; row < listArr.size(); ++row) {
    if (listArr[row].activityId != fresh.activityId) continue;
    listArr[row] = fresh;
    if (tableView_) tableView_->reloadData();
    return;
  }
}

void ActivityListViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto self = std::static_pointer_cast<ActivityListViewController>(shared_from_this());
  const auto weak = weakSelf();
  // A detail page opened from here shows the activity as it is now (after a sign-up, say): so
  // does its row.
  plat::NotificationCenter::defaultCenter()->addObserver(
      self, ActivityDetailViewController::kActivityDidLoadNotification, [weak](const plat::Notification& n) {
        if (auto page = weak.lock()) page->showLoadedActivity(n.object);
      });
  const plat::Rect bounds = view()->bounds();
  view()->setBackgroundColor(color("activity_activitylistvc_tableview_background"));

  // Title with its drop-down arrow.
  titleButton_ = std::make_shared<plat::Button>(rect(0, 0, 120, 44));
  title_Label_ = activity_views::label(rect(0, 0, 100, 44), 17, "activity_activitylistvc_title");
  title_Label_->setTextAlignment(plat::TextAlignment::Center);
  title_Label_->setText(text("actlist_nav_title"));
  // The label and the arrow lie on top of titleButton_; with their own interaction off, a tap on
  // either reaches the button.
  title_Label_->setUserInteractionEnabled(false);
  titleButton_->addSubview(title_Label_);
  selectTipView_ = std::make_shared<plat::ImageView>(rect(title_Label_->frame().maxX() + 1, 18, 15, 10));
  selectTipView_->setImage(ActivityComponentHelper::imageNamed("icon_arrowdown.png"));
  selectTipView_->setUserInteractionEnabled(false);
  titleButton_->addSubview(selectTipView_);
  titleButton_->addTarget(
      [weak](plat::Control&) {
        if (auto page = weak.lock()) page->onDropDown();
      },
      plat::kTouchUpInside);
  navigationItem().setTitleView(titleButton_);

  // With the setting off, areaButton_ stays null and no areas are requested here, so code that
  // touches the button has to test it first.
  if (ActivityComponentSettings::showAreaConfig()) {
    areaButton_ = std::make_shared<plat::Button>(rect(0, 0, 80, 30));
    areaButton_->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Right);
    // Right-aligned text keeps the bar's own margin from the edge, as the icons beside titles do.
    areaButton_->setContentEdgeInsets({0, 0, 0, kAreaButtonRightInset});
    areaButton_->setTitle(text("actlist_nav_right_btn"));
    // A long area name shrinks to fit its 80 points rather than losing its middle ("West…pus").
    areaButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    areaButton_->titleLabel()->setMinimumScaleFactor(kAreaTitleMinimumScale);
    areaButton_->titleLabel()->setTextAlignment(plat::TextAlignment::Right);
    if (auto c = color("activity_activitylistvc_popbtn_title_normal")) areaButton_->setTitleColor(*c);
    if (auto c = color("activity_activitylistvc_popbtn_title_high"))
      areaButton_->setTitleColor(*c, plat::kStateHighlighted);
    areaButton_->addTarget(
        [weak](plat::Control&) {
          if (auto page = weak.lock()) page->popupAreaList();
        },
        plat::kTouchUpInside);
    navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(areaButton_));
    // filterTable_ doesn't exist yet at this point. That works because requestAreas posts its
    // answer to the main queue, where it runs after this method has returned.
    requestAreas();
  }
  activity_list_pages::addBackButton(*this);

  searchBar_ = std::make_shared<plat::SearchBar>(
      rect(0, activity_views::kContentTop, bounds.width(), kSearchBarHeight));
  searchBar_->setDelegate(std::static_pointer_cast<plat::SearchBarDelegate>(self));
  searchBar_->setTranslucent(false);
  searchBar_->setClipsToBounds(true);
  searchBar_->setPlaceholder(text("actlist_search_placeholder"));
  // The bar draws no background of its own over the page.
  if (const auto background = searchBar_->backgroundView()) background->removeFromSuperview();
  view()->addSubview(searchBar_);

  // The table takes the height left under the search bar, so the bar must have its frame before
  // this.
  tableView_ = std::make_shared<plat::TableView>(
      rect(0, searchBar_->frame().maxY(), bounds.width(), bounds.height() - searchBar_->frame().maxY()),
      plat::TableView::Style::Plain);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setBackgroundColor(color("activity_activitylistvc_tableview_background"));
  tableView_->setRowHeight(kRowHeight);
  tableView_->registerCellClass<ActivityListViewCell>(kCellIdentifier);
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  view()->addSubview(tableView_);

  // Not added to the page's view: popupAreaList hands it to the popover, and fitFilterTable sets
  // its height before it is shown.
  filterTable_ =
      std::make_shared<plat::TableView>(rect(0, 0, 120, kAreaTableHeight), plat::TableView::Style::Plain);
  filterTable_->setShowsVerticalScrollIndicator(false);
  filterTable_->setShowsHorizontalScrollIndicator(false);
  filterTable_->setRowHeight(kAreaRowHeight);
  filterTable_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  filterTable_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  popover_ = std::make_shared<ActivityPopover>();
  popover_->didDismissHandler = [weak] {
    if (auto page = weak.lock()) page->bounceAreaButton();
  };

  // The first handler refreshes, the second loads more. Each sets resultStauts before its request,
  // because the answers compare against it. forceRequest is raised only after the first load has
  // read it, so the first refresh may answer from the cache and later pulls ask with force.
  QYV_addPullToRefreshWithActionHandler(
      *tableView_,
      [weak](QYVRefreshControl&) {
        auto page = weak.lock();
        if (!page) return;
        page->resultStauts = kRefresh;
        page->loadDataWithForceRequest(page->forceRequest);
        page->forceRequest = true;
      },
      [weak](QYVRefreshControl&) {
        auto page = weak.lock();
        if (!page) return;
        page->resultStauts = kLoadMore;
        page->loadMoreData();
      });
  // Comes last because the refresh handler works on tableView_ and reads forceRequest, which must
  // still be false for the first load.
  forceRequest = false;
  QYV_beginRefreshing(*tableView_);
}

// The area column depends on the level areaCode stands for. With areaCode equal to kRootAreaCode,
// a chosen area 7 gives "area1_id eq 7" and no choice gives "area0_id eq 100000". With another
// code, say 500, the same cases give "area2_id eq 7" and "area1_id eq 500". A selectedArea of 0
// means no choice, and a keyword clause comes first.
std::string ActivityListViewController::buildFilter() const {
  std::vector<std::string> clauses;
  if (searchKeyword && !searchKeyword->empty()) clauses.push_back("name like " + *searchKeyword);
  if (selectedArea != 0)
    clauses.push_back((areaCodeMean() == 1 ? "area2_id eq " : "area1_id eq ") + std::to_string(selectedArea));
  else
    clauses.push_back((areaCodeMean() == 1 ? "area1_id eq " : "area0_id eq ") + std::to_string(areaCode));
  return joined(clauses);
}

// When a filter does apply, it includes selectedArea, so a pull after an area choice stays within
// that area.
std::string ActivityListViewController::pagingFilter() const {
  if (areaCode == 0 || !ActivityComponentSettings::showAreaConfig()) return {};
  return buildFilter();
}

// Compares whole words, split at whitespace and without regard to case: "rock AND roll" is
// refused, while "Andes" and "rock-and-roll" pass. An empty keyword passes too, so callers test
// for that themselves.
bool ActivityListViewController::isAcceptableKeyword(const std::string& keyword) {
  static const char* const kOperatorWords[] = {"and", "or", "not", "eq",   "ne", "gt",
                                               "ge",  "lt", "le",  "like", "in"};
  std::istringstream words(keyword);
  std::string word;
  while (words >> word) {
    std::string lower = word;
    // Taking the character as unsigned matters for UTF-8 text: std::tolower is undefined for
    // negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* op : kOperatorWords)
      if (lower == op) return false;
  }
  return true;
}

void ActivityListViewController::setNoMoreData(bool noMore) {
  activity_list_pages::setNoMoreData(*tableView_, noMore);
}

// Searches for the highest id instead of taking the first row, so it doesn't depend on the order
// of the rows. An empty list records nothing.
void ActivityListViewController::saveMaxActivityId() {
  if (listArr.empty()) return;
  const auto newest =
      std::max_element(listArr.begin(), listArr.end(),
                       [](const Activity& a, const Activity& b) { return a.activityId < b.activityId; });
  ActivityComponentHelper::saveMaxActivityId(newest->activityId);
}

// Used for both the cached and the server's first page. Only the server's page ends the refresh
// and decides whether more can follow: with a limit of 20, 13 rows mean the end, while 20 rows
// leave load-more open even if the next page turns out empty. An empty cached page leaves an
// earlier failure notice in place, as it proves nothing about the server.
void ActivityListViewController::showFirstPage(std::vector<Activity> rows, bool fromServer) {
  listArr = std::move(rows);
  if (fromServer || !listArr.empty()) activity_list_pages::clearLoadFailure(*tableView_);
  tableView_->reloadData();
  if (fromServer) {
    QYV_endRefreshing(*tableView_);
    setNoMoreData(static_cast<long>(listArr.size()) < limit);
  }
  saveMaxActivityId();
}

// Loads the first page, up to twice: a cached answer is shown and then, if the network is there,
// this method calls itself with force on for the server's rows. During the very first refresh
// forceRequest is still false, so the network check is passed over and cached rows can appear
// offline.
void ActivityListViewController::loadDataWithForceRequest(bool force) {
  if (forceRequest && !ACSingleton::isNetworkAvaible(true)) {
    activity_list_pages::endOffline(*tableView_);
    return;
  }
  offset = 0;
  // Taken once and captured by the callbacks, so shownFilter_ gets the filter these rows were
  // requested with, even if the user picks another area meanwhile.
  const std::string filter = pagingFilter();
  const auto weak = weakSelf();
  // Locks the page inside the main-queue block and not before posting, so a page released in
  // between is simply skipped.
  auto onMain = [weak](std::function<void(ActivityListViewController&)> step) {
    plat::DispatchQueue::main()->async([weak, step = std::move(step)] {
      if (auto page = weak.lock()) step(*page);
    });
  };
  ActivityManager::getLatestActivityListByCacheWithLimit(
      limit, filter, force,
      [onMain, filter](const std::vector<Activity>& rows) {
        onMain([rows, filter](ActivityListViewController& page) {
          page.shownFilter_ = filter;
          page.showFirstPage(rows, false);
          if (ACSingleton::isNetworkAvaible(false))
            page.loadDataWithForceRequest(true);
          else
            activity_list_pages::endOffline(*page.tableView_);
        });
      },
      [onMain, filter](const std::vector<Activity>& rows) {
        onMain([rows, filter](ActivityListViewController& page) {
          // A search begun during the refresh owns the list now; this late page must replace
          // neither its rows nor shownFilter_.
          if (page.resultStauts == kSearch) return;
          page.shownFilter_ = filter;
          page.showFirstPage(rows, true);
        });
      },
      [onMain](const plat::Error& error) {
        // listArr isn't touched, so rows already loaded survive a failed refresh.
        onMain([error](ActivityListViewController& page) {
          QYV_endRefreshing(*page.tableView_);
          page.showResultWithHUD(ActivityComponentHelper::parseError(error));
          activity_list_pages::showLoadFailure(*page.tableView_, error);
        });
      });
}

// Asks for the rows after those already held: with 40 rows the offset is 40. An empty list has
// nothing to continue, so the load-more control is just ended.
void ActivityListViewController::loadMoreData() {
  if (!ACSingleton::isNetworkAvaible(true) || listArr.empty()) {
    QYV_endLoadMore(*tableView_);
    return;
  }
  offset = static_cast<long>(listArr.size());
  const auto weak = weakSelf();
  ActivityManager::getActivityListWithOffset(
      offset, limit, shownFilter_,
      [weak](const std::vector<Activity>& rows) {
        auto page = weak.lock();
        if (!page) return;
        QYV_endLoadMore(*page->tableView_);
        // The load-more handler had set kLoadMore, so kSearch here means a search has started
        // since. Its rows answer another filter, and appending these would mix two lists. The
        // control is ended before this test so that it stops in either case.
        if (page->resultStauts == kSearch) return;
        page->listArr.insert(page->listArr.end(), rows.begin(), rows.end());
        page->tableView_->reloadData();
        page->offset = static_cast<long>(page->listArr.size());
        page->setNoMoreData(static_cast<long>(rows.size()) < page->limit);
      },
      activity_list_pages::loadFailure(weak, &ActivityListViewController::tableView, true));
}

// Trims first, so "  run " searches for "run" and blanks alone count as empty. A refused keyword
// leaves searchKeyword and the rows as they were.
void ActivityListViewController::searchWithKeyword(const std::string& typed) {
  const std::string keyword = plat::text::trimWhitespaceAndNewlines(typed);
  if (zxu_isEmpty(keyword) || !isAcceptableKeyword(keyword)) {
    showResultWithHUD(text("actlist_search_prompt"));
    return;
  }
  searchKeyword = keyword;
  offset = 0;
  searchRequestList();
}

// Serves both keyword searches and area choices; the two differ only in whether searchKeyword is
// set. Callers set offset to 0 beforehand, since the request starts at that offset. Setting
// kSearch before sending makes load-more answers and server refresh answers still on their way
// drop their rows.
void ActivityListViewController::searchRequestList() {
  if (!ACSingleton::isNetworkAvaible(true)) return;
  resultStauts = kSearch;
  QYVToastHud::instance()->showWithLable(true, "", text("actlist_search_state"), view());
  const std::string filter = buildFilter();
  const auto weak = weakSelf();
  ActivityManager::getActivityListWithOffset(
      offset, limit, filter,
      [weak, filter](const std::vector<Activity>& rows) {
        auto page = weak.lock();
        if (!page) return;
        QYVToastHud::instance()->hide(true, page->view());
        // The notice is laid over the table while listArr and shownFilter_ keep the previous
        // result, so hiding it brings back rows that still match their filter.
        if (rows.empty()) {
          page->noSearchResultView()->setHidden(false);
          return;
        }
        page->hideNoSearchResult();
        page->listArr = rows;
        page->shownFilter_ = filter;
        page->tableView_->reloadData();
        // The list before may have been scrolled far down; a new result starts at its first row.
        page->tableView_->setContentOffset({0, 0}, false);
        page->offset = static_cast<long>(page->listArr.size());
        page->setNoMoreData(static_cast<long>(rows.size()) < page->limit);
        page->saveMaxActivityId();
        // Ending the edit leads to searchBarTextDidEndEditing, which keeps the words in the field
        // because resultStauts is kSearch and searchKeyword is set.
        page->searchBar_->resignFirstResponder();
      },
      [weak](const plat::Error& error) {
        auto page = weak.lock();
        if (!page) return;
        QYVToastHud::instance()->hide(true, page->view());
        page->showResultWithHUD(ActivityComponentHelper::parseError(error));
      });
}

// Built hidden, with the size of the table at that moment, so the caller has to show it. A tap on
// it does the same as the search bar's cancel button.
std::shared_ptr<plat::View> ActivityListViewController::noSearchResultView() {
  if (!noSearchResultView_) {
    const plat::Rect list = tableView_->frame();
    noSearchResultView_ =
        std::make_shared<plat::View>(rect(0, searchBar_->frame().maxY(), list.width(), list.height()));
    noSearchResultView_->setBackgroundColor(color("activity_activitylistvc_tableview_background"));
    auto label = activity_views::label(rect(0, 0, list.width(), 44), 17);
    label->setTextAlignment(plat::TextAlignment::Center);
    label->setText(text("actlist_not_has_activity"));
    noSearchResultView_->addSubview(label);
    const auto weak = weakSelf();
    noSearchResultView_->addGestureRecognizer(
        std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
          if (auto page = weak.lock()) page->searchBarCancelButtonClicked(*page->searchBar_);
        }));
    noSearchResultView_->setHidden(true);
    view()->addSubview(noSearchResultView_);
  }
  return noSearchResultView_;
}

void ActivityListViewController::hideNoSearchResult() {
  if (noSearchResultView_) noSearchResultView_->setHidden(true);
}

// isLoadingArea keeps a second request from starting while one is running. Both the answer and the
// failure clear it; otherwise a later popupAreaList could not try again.
void ActivityListViewController::requestAreas() {
  if (isLoadingArea) return;
  isLoadingArea = true;
  const auto weak = weakSelf();
  const std::int64_t parent = areaCode;
  ActivityManager::getActivityAreasByCacheWithParentID(
      std::to_string(areaCode), false,
      [weak, parent](const std::vector<Area>& areas) {
        plat::DispatchQueue::main()->async([weak, parent, areas] {
          auto page = weak.lock();
          if (!page) return;
          // The entry for all areas goes first with areaID 0, the value buildFilter reads as no
          // choice. Three areas thus make four rows, and an empty answer still leaves this one.
          Area all;
          all.name = text("actlist_area_all");
          all.parentID = parent;
          all.areaID = 0;
          page->areaList.clear();
          page->areaList.push_back(all);
          page->areaList.insert(page->areaList.end(), areas.begin(), areas.end());
          page->isLoadingArea = false;
          page->filterTable_->reloadData();
          page->fitFilterTable();
        });
      },
      [weak](const plat::Error&) {
        plat::DispatchQueue::main()->async([weak] {
          if (auto page = weak.lock()) page->isLoadingArea = false;
        });
      });
}

void ActivityListViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  if (popover_) popover_->dismiss();
}

// The area table is as high as its rows, up to its full height: a list of one area covered a
// third of the page with an empty table.
void ActivityListViewController::fitFilterTable() {
  plat::Rect frame = filterTable_->frame();
  // With 35 points a row, 4 rows give 140, while 12 would give 420 and are cut to 315, the height
  // of nine rows; the rest is reached by scrolling. An empty list counts as one row, so the table
  // doesn't collapse to nothing.
  const double rows = static_cast<double>(std::max<std::size_t>(areaList.size(), 1));
  frame.size.height = std::min(kAreaTableHeight, rows * kAreaRowHeight);
  filterTable_->setFrame(frame);
}

void ActivityListViewController::popupAreaList() {
  searchBar_->resignFirstResponder();
  // The list is empty while the first request runs or after it failed. Asking again here is the
  // retry, and the popover opens without waiting: the answer reloads and resizes the same table.
  if (areaList.empty()) requestAreas();
  fitFilterTable();
  const auto navigation = navigationController();
  const auto host = navigation ? navigation->view() : view();
  const plat::Rect button = areaButton_ ? areaButton_->frame() : plat::Rect{};
  popover_->showAtPoint({button.midX(), button.maxY() + 23}, filterTable_, host);
}

void ActivityListViewController::bounceAreaButton() {
  if (!areaButton_) return;
  areaButton_->setTransform(plat::AffineTransform::scale(0.9, 0.9));
  // The animation holds the button weakly, so it doesn't keep the button alive after the page is
  // gone.
  const std::weak_ptr<plat::Button> button = areaButton_;
  plat::View::animateWithSpring(0.5, 0, 0.3, 5, 0, [button] {
    if (auto b = button.lock()) b->setTransform(plat::AffineTransform::identity());
  });
}

// Narrows the list to the area at once by running a search. Choosing all areas also drops the
// keyword, whereas a named area keeps the keyword of a search on show: "run" with area 7 can
// become "name like run and area2_id eq 7".
void ActivityListViewController::chooseArea(const Area& area) {
  searchBar_->resignFirstResponder();
  if (area.name == text("actlist_area_all")) {
    if (areaButton_) areaButton_->setTitle(text("actlist_nav_right_btn"));
    searchKeyword.reset();
    searchBar_->setText("");
  } else if (areaButton_) {
    areaButton_->setTitle(area.name);
  }
  offset = 0;
  // Must be set before searchRequestList, which builds its filter from it.
  selectedArea = area.areaID;
  searchRequestList();
  popover_->dismiss();
  view()->endEditing(true);
}

// Creates the menu on first use and then toggles it. Whether it has a superview is the only record
// of being open, and the arrow image is changed along with it.
void ActivityListViewController::onDropDown() {
  if (!selectView_) {
    const double width = view()->bounds().width();
    // The page's view runs under the status and navigation bars: the menu hangs below them.
    selectView_ = DropDownListView::initWithFrame(rect(0, 64, width, activity_views::screenHeight() - 64),
                                                  {text("actlist_myactivity_nav_title")});
    selectView_->setDelegate(std::static_pointer_cast<DropDownListViewDelegate>(
        std::static_pointer_cast<ActivityListViewController>(shared_from_this())));
    selectView_->setContentOriginPoint({width / 2 - 60, 0});
  }
  if (selectView_->superview()) {
    selectView_->removeFromSuperview();
    selectTipView_->setImage(ActivityComponentHelper::imageNamed("icon_arrowdown.png"));
  } else {
    view()->addSubview(selectView_);
    selectTipView_->setImage(ActivityComponentHelper::imageNamed("icon_arrowup.png"));
  }
}

// Sets the arrow as the closing branch of onDropDown does, so that it points down again when the
// menu reports its own removal.
void ActivityListViewController::onRemoveFromeSuperView() {
  selectTipView_->setImage(ActivityComponentHelper::imageNamed("icon_arrowdown.png"));
}

// The menu is built with a single entry, so index 0 is the only one that opens a page.
void ActivityListViewController::selectedIndex(long index) {
  if (index != 0) return;
  auto page = std::make_shared<MyActivityViewController>();
  page->uid = static_cast<std::int64_t>(ActivityManager::signedInUid());
  page->setHidesBottomBarWhenPushed(true);
  if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void ActivityListViewController::showResultWithHUD(const std::string& message) {
  activity_list_pages::toast(view(), message);
}

long ActivityListViewController::numberOfRows(plat::TableView& table, long) {
  return static_cast<long>(&table == filterTable_.get() ? areaList.size() : listArr.size());
}

plat::TableViewCellPtr ActivityListViewController::cellForRow(plat::TableView& table,
                                                              plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (&table == filterTable_.get()) {
    // No cell class is registered for this identifier here, so a null result is expected and a
    // cell is made. Font, alignment and text are set on each pass, for new and reused cells alike.
    auto cell = table.dequeueReusableCell(kFilterIdentifier);
    if (!cell)
      cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kFilterIdentifier);
    cell->textLabel()->setFont(plat::Font::systemFont(13));
    cell->textLabel()->setTextAlignment(plat::TextAlignment::Center);
    cell->textLabel()->setAdjustsFontSizeToFitWidth(true);
    cell->textLabel()->setText(row < areaList.size() ? areaList[row].name : std::string());
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<ActivityListViewCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell)
    cell = std::make_shared<ActivityListViewCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
  // Passes the element of listArr itself, so a negative join count is corrected in the list too. A
  // row past the end leaves the cell unfilled instead of reading outside the vector.
  if (row < listArr.size()) cell->setupActivityValue(listArr[row]);
  return cell;
}

std::optional<double> ActivityListViewController::heightForRow(plat::TableView& table, plat::IndexPath) {
  return &table == filterTable_.get() ? kAreaRowHeight : kRowHeight;
}

void ActivityListViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  table.deselectRow(indexPath, true);
  if (&table == filterTable_.get()) {
    // Passes a copy, because requestAreas clears and refills areaList, and a reference into it
    // would not outlive that.
    if (row < areaList.size()) chooseArea(Area(areaList[row]));
    return;
  }
  searchBar_->resignFirstResponder();
  if (row < listArr.size()) activity_list_pages::openDetail(*this, listArr[row].activityId);
}

void ActivityListViewController::scrollViewWillBeginDragging(plat::ScrollView& scrollView) {
  // The area table reports its drags here as well; only dragging the activity list should close
  // the keyboard.
  if (&scrollView != tableView_.get()) return;
  searchBar_->resignFirstResponder();
  searchBar_->setShowsCancelButton(false, false);
}

void ActivityListViewController::searchBarTextDidBeginEditing(plat::SearchBar& bar) {
  bar.setShowsCancelButton(true, true);
}

void ActivityListViewController::searchBarTextDidEndEditing(plat::SearchBar& bar) {
  bar.setShowsCancelButton(false, true);
  // The words of the search shown stay in the field, so the person sees what the rows answer.
  if (resultStauts == kSearch && searchKeyword) return;
  // Reached when the rows don't answer a keyword search, for instance after a refresh or an area
  // choice without a keyword. Field and keyword are cleared together, as a keyword left behind
  // would narrow later filters with no word visible in the bar.
  bar.setText("");
  searchKeyword.reset();
}

void ActivityListViewController::searchBarTextDidChange(plat::SearchBar&, const std::string& typed) {
  // The words of a search shown were taken out: the rows answer the words no longer.
  if (showsKeywordResult() && zxu_isEmpty(plat::text::trimWhitespaceAndNewlines(typed))) leaveKeywordResult();
}

void ActivityListViewController::searchBarSearchButtonClicked(plat::SearchBar& bar) {
  // Submitting an empty field while a keyword result is shown means going back to the full list.
  // Without this branch searchWithKeyword would refuse it with a prompt.
  if (showsKeywordResult() && zxu_isEmpty(plat::text::trimWhitespaceAndNewlines(bar.text()))) {
    leaveKeywordResult();
    return;
  }
  searchWithKeyword(bar.text());
}

void ActivityListViewController::searchBarCancelButtonClicked(plat::SearchBar& bar) {
  // Read before the keyword is reset, since showsKeywordResult depends on it and would answer
  // false afterwards. Without a keyword result, cancelling only clears the bar and the notice and
  // loads nothing.
  const bool leaving = showsKeywordResult();
  bar.setText("");
  searchKeyword.reset();
  bar.resignFirstResponder();
  hideNoSearchResult();
  if (leaving) leaveKeywordResult();
}

bool ActivityListViewController::showsKeywordResult() const {
  return resultStauts == kSearch && searchKeyword.has_value();
}

// The keyword goes first so that the refresh filter no longer contains it. resultStauts must leave
// kSearch as well, or loadDataWithForceRequest would discard the server's page. selectedArea is
// kept, so an area choice outlasts the search.
void ActivityListViewController::leaveKeywordResult() {
  searchKeyword.reset();
  hideNoSearchResult();
  resultStauts = kRefresh;
  QYV_beginRefreshing(*tableView_);
}
