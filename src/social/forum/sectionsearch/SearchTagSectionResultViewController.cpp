/*
 * Loads a list of sections page by page into a table, with the subclasses supplying only the
 * title, the timing label and the request. viewDidLoad builds the table and its cell handler, then
 * asks for page 0; the footer asks for later pages through loadMoreData. Answers land in
 * dataArray_, which stays unset until the first page is settled and from then on decides whether
 * the table has a section. The table's callbacks pass that list to the cell handler. Request
 * callbacks hold the page weakly, so an answer may arrive after the page is gone.
 */
#include "social/forum/sectionsearch/SearchTagSectionResultViewController.h"

#include "platform/net/URLError.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"

namespace {
constexpr std::uint64_t kTimingThreshold = 1000;
}

SearchSectionListPage::~SearchSectionListPage() {
  // The table exists only after viewDidLoad, hence the check. Others can hold it through
  // contentTableView(), so it is detached here and does not call a destroyed page.
  if (contentTableView_) {
    contentTableView_->setDataSource({});
    contentTableView_->setDelegate({});
  }
}

// Gives 0 also when there is no table, no footer or a footer with another content view, so 0 alone
// does not prove that more rows can be loaded.
long long SearchSectionListPage::loadMoreFlag() const {
  const auto control = contentTableView_ ? PullToRefresh::loadMoreControl(*contentTableView_) : nullptr;
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  return content ? content->loadMoreFlag() : 0;
}

void SearchSectionListPage::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  // The table is already placed kTopHeight below the top, so an automatic inset would push its
  // rows down a second time.
  setAutomaticallyAdjustsScrollViewInsets(false);
  setExtendedLayoutIncludesOpaqueBars(true);
  view()->setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));
  if (const auto navigation = navigationController()) {
    navigation->setNavigationBarHidden(false, false);
    std::weak_ptr<SearchSectionListPage> weak = plat::shared(this);
    qyv_setLeftBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed(kBackImage),
                                      ForumComponentHelper::imageNamed(kBackPressedImage), [weak] {
                                        if (const auto page = weak.lock()) page->leftHeaderButtonClick();
                                      });
    setTitle(pageTitle());
  }
  // The table must exist before loading starts: the answer handlers, and the path where nothing is
  // sent, use contentTableView_ without a check.
  initContentView();
  loadCategoryCommunityData();
}

void SearchSectionListPage::initContentView() {
  const plat::Rect bounds = view()->bounds();
  // With bounds 568 high the table starts at 64 and is 504 high, so it ends at the bottom edge.
  contentTableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, kTopHeight, bounds.width(), bounds.height() - kTopHeight}, plat::TableView::Style::Plain);
  contentTableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(plat::shared(this)));
  contentTableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(plat::shared(this)));
  contentTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  contentTableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  contentTableView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));
  view()->addSubview(contentTableView_);
  std::weak_ptr<SearchSectionListPage> weak = plat::shared(this);
  QYV_addPullToLoadMoreWithActionHandler(*contentTableView_, [weak](QYVRefreshControl&) {
    if (const auto page = weak.lock()) page->loadMoreData();
  });
  // Setting the handler after the data source works because numberOfSections is 0 until dataArray_
  // is set, so no row is asked for before the handler exists.
  initCellHandler();
}

void SearchSectionListPage::initCellHandler() {
  baseCellHandler_ = std::make_shared<SearchTagSectionCellHandler>(plat::shared(this));
}

// A page shorter than kPageSize is taken as the last: 19 rows set the flag to 1, 20 leave it at 0.
// A list of exactly 20 is known to be complete only when the next page comes back empty.
void SearchSectionListPage::shouldLoadMore(std::size_t count) {
  const auto control = contentTableView_ ? PullToRefresh::loadMoreControl(*contentTableView_) : nullptr;
  if (const auto content =
          control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr)
    content->setLoadMoreFlag(count < kPageSize ? 1 : 0);
}

void SearchSectionListPage::endLoadMore() {
  if (contentTableView_) QYV_endLoadMore(*contentTableView_);
}

void SearchSectionListPage::showLoadFailure(const plat::Error& error) {
  // A settled list, even an empty one, keeps the notice away; it is meant only for a first page
  // that never arrived.
  if (!contentTableView_ || dataArray_) return;
  std::weak_ptr<SearchSectionListPage> weak = plat::shared(this);
  ForumBaseTableViewController::showLoadFailureIn(*contentTableView_, error, [weak] {
    if (const auto page = weak.lock()) page->loadCategoryCommunityData();
  });
}

void SearchSectionListPage::loadCategoryCommunityData() {
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    showLoadFailure(plat::makeURLError(plat::kURLErrorNotConnectedToInternet, ""));
    return;
  }
  std::weak_ptr<SearchSectionListPage> weak = plat::shared(this);
  const std::string label = timingLabel();
  // Every outcome below has to end this record: success, failure, or a request that was not sent.
  // The callbacks do so outside the page check, so the record closes even when the page is gone.
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(label);
  const bool sent = request(
      0,
      [weak, label](const Rows& rows) {
        if (const auto page = weak.lock()) {
          // A success without rows counts as an empty page, which leaves dataArray_ set and the
          // footer flag at 1.
          const auto list = rows.value_or(std::vector<ForumSectionInfo>{});
          page->shouldLoadMore(list.size());
          page->dataArray_ = list;
          QYVLoadFailureView::removeFrom(*page->contentTableView_);
          page->contentTableView_->reloadData();
        }
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "", kTimingThreshold);
      },
      [weak, label](const plat::Error& error) {
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "", kTimingThreshold);
        if (const auto page = weak.lock()) {
          ForumComponentHelper::showForumError(error, page->view());
          page->showLoadFailure(error);
        }
      });
  if (sent) return;
  // A false result means neither callback will run, so this path closes the timing and settles the
  // list itself.
  ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "", kTimingThreshold);
  shouldLoadMore(0);
  // Stores an empty vector, not an unset optional, so the table gets its one section and the
  // handler is asked what to show for an empty list.
  dataArray_.emplace();
  contentTableView_->reloadData();
}

void SearchSectionListPage::loadMoreData() {
  const std::size_t held = dataArray_ ? dataArray_->size() : 0;
  // Fewer than kPageSize rows means the first page was short or has not arrived, so there is no
  // next page to ask for. The footer still has to be ended.
  if (!ForumPostProgress::isNetworkAvaible(true) || held < kPageSize) {
    endLoadMore();
    return;
  }
  std::weak_ptr<SearchSectionListPage> weak = plat::shared(this);
  const std::string label = timingLabel();
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(label);
  const bool sent = request(
      static_cast<std::uint32_t>(held / kPageSize),
      [weak, label](const Rows& rows) {
        if (const auto page = weak.lock()) {
          const auto list = rows.value_or(std::vector<ForumSectionInfo>{});
          page->shouldLoadMore(list.size());
          // dataArray_ is set here, because at least kPageSize rows were held when the request
          // went out and nothing in this class unsets it.
          page->dataArray_->insert(page->dataArray_->end(), list.begin(), list.end());
          page->contentTableView_->reloadData();
          page->endLoadMore();
        }
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "", kTimingThreshold);
      },
      [weak, label](const plat::Error& error) {
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "", kTimingThreshold);
        if (const auto page = weak.lock()) {
          page->endLoadMore();
          ForumComponentHelper::showForumError(error, page->view());
        }
      });
  if (!sent) {
    ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "", kTimingThreshold);
    endLoadMore();
  }
}

void SearchSectionListPage::leftHeaderButtonClick() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void SearchSectionListPage::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  // The view also disappears when a section's page is pushed on top; the bar must stay then, so it
  // is hidden only when this page itself is leaving.
  if (!(isBeingDismissed() || isMovingFromParentViewController())) return;
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

// Copies the rows into a new list on each call, with an unset list read as empty. Handlers
// therefore never hold a reference into dataArray_.
plat::Value SearchSectionListPage::data() const {
  return SearchSectionList::with(dataArray_.value_or(std::vector<ForumSectionInfo>{}));
}

// An empty but settled list still has one section, which leaves room for the handler's empty row.
long SearchSectionListPage::numberOfSections(plat::TableView&) {
  return dataArray_ ? 1 : 0;
}

long SearchSectionListPage::numberOfRows(plat::TableView& table, long section) {
  return baseCellHandler_->numberOfRowsInSection(table, section, data());
}

std::optional<double> SearchSectionListPage::heightForRow(plat::TableView& table, plat::IndexPath indexPath) {
  return baseCellHandler_->heightForRowAtIndexPath(table, indexPath, data());
}

plat::TableViewCellPtr SearchSectionListPage::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  return baseCellHandler_->cellForRowAtIndexPath(table, indexPath, data());
}

void SearchSectionListPage::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  baseCellHandler_->didSelectRowAtIndexPath(table, indexPath, data());
}

bool SearchTagSectionResultViewController::request(std::uint32_t page, forum::Success<Rows> success,
                                                   forum::Failure failure) {
  ForumServiceManager::currentManager()->sectionService()->searchSectionList(
      tagName_, "", page, kPageSize, false, std::move(success), std::move(failure));
  return true;
}

bool SearchCategorySectionViewController::request(std::uint32_t page, forum::Success<Rows> success,
                                                  forum::Failure failure) {
  const std::string id = categoryInfo_.uuid.value_or("");
  // Returns before the callbacks are handed on, so the caller can settle the list without a second
  // answer arriving later.
  if (id.empty()) return false;
  ForumServiceManager::currentManager()->sectionService()->getSectionListByCategoryId(
      id, false, page, kPageSize, std::move(success), std::move(failure));
  return true;
}
