/*
 * Drives a list from request to rows. loadData or loadMoreData asks the subclass for a page of
 * records, handleData fetches their posts, a serial queue builds the rows, and the main queue
 * stores and shows them through applyRows and shouldLoadMore. generation_ ties the steps together:
 * a refresh raises it, and first-page answers and finished builds are dropped when their token no
 * longer matches. dataArray_, rowsValue_ and heights_ describe the same rows by position, so they
 * must change together.
 */
#include "social/microblog/messageboxui/MicroblogMessageBoxBaseViewController.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogConventionProtocol.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/timeline/MicroblogListBaseViewController.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// The recorder is keyed by string. The callers copy the key into their callbacks, because
// timeKeys() returns a temporary and the callback may run after the page is gone.
void begin(const std::string& key) {
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(key);
}

void end(const std::string& key) {
  MBTimeCostRecord::shareInstance()->endRecordTimeKey(key, std::nullopt,
                                                      MicroblogMessageBoxBaseViewController::kSlowThreshold);
}

}  // namespace

MicroblogMessageBoxBaseViewController::MicroblogMessageBoxBaseViewController()
    : buildQueue_(plat::DispatchQueue::serial("microblog.messagebox.rows")) {}

MicroblogMessageBoxBaseViewController::~MicroblogMessageBoxBaseViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

std::shared_ptr<MicroblogMessageBoxBaseViewController> MicroblogMessageBoxBaseViewController::self() {
  return std::dynamic_pointer_cast<MicroblogMessageBoxBaseViewController>(plat::Object::shared_from_this());
}

// Returns a copy taken under the lock, since the build queue may be adding to the vector at the
// same moment. The models themselves are shared with the rows, not copied.
std::vector<UIMicroblogInfo::Ptr> MicroblogMessageBoxBaseViewController::msgUIMicroblogArray() const {
  std::lock_guard lock(cache_->mutex);
  return cache_->posts;
}

void MicroblogMessageBoxBaseViewController::viewWillAppear(bool animated) {
  MicroblogBaseViewController::viewWillAppear(animated);
  redraw_.appear(tableView_);
}

void MicroblogMessageBoxBaseViewController::viewDidDisappear(bool animated) {
  MicroblogBaseViewController::viewDidDisappear(animated);
  redraw_.disappear();
}

void MicroblogMessageBoxBaseViewController::viewDidLoad() {
  MicroblogBaseViewController::viewDidLoad();
  const auto page = view();
  if (const auto colour = MicroBlogComponentHelper::colorWithKey(kBackgroundColour))
    page->setBackgroundColor(*colour);
  const auto me = self();
  plat::NotificationCenter::defaultCenter()->addObserver(
      me, kAvatarChanged, [weak = std::weak_ptr(me)](auto&) {
        if (const auto list = weak.lock(); list && list->tableView_) list->tableView_->reloadData();
      });

  tableView_ = std::make_shared<plat::TableView>(page->bounds(), plat::TableView::Style::Plain);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  const plat::Image background = MicroBlogComponentHelper::imageNamed(kBackgroundImage);
  // The image view is added before the table and so lies beneath it; the clear table colour lets
  // it show through. Without an image the table gets its own colour, if there is one.
  if (!background.isEmpty()) {
    tableView_->setBackgroundColor(plat::Color::clearColor());
    auto image = std::make_shared<plat::ImageView>(background);
    image->setFrame(tableView_->frame());
    image->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
    page->addSubview(image);
  } else if (const auto colour = MicroBlogComponentHelper::colorWithKey(kTableColour)) {
    tableView_->setBackgroundColor(*colour);
  }
  page->addSubview(tableView_);
  tableView_->setDataSource(
      std::weak_ptr<plat::TableViewDataSource>(std::static_pointer_cast<plat::TableViewDataSource>(me)));
  tableView_->setDelegate(
      std::weak_ptr<plat::TableViewDelegate>(std::static_pointer_cast<plat::TableViewDelegate>(me)));
  // The page owns the table, and the table keeps these handlers. A strong pointer in them would
  // close a cycle and the page would never be destroyed.
  std::weak_ptr<MicroblogMessageBoxBaseViewController> weak = me;
  QYV_addPullToRefreshWithActionHandler(
      *tableView_,
      [weak](QYVRefreshControl&) {
        if (const auto list = weak.lock()) list->loadData();
      },
      [weak](QYVRefreshControl&) {
        if (const auto list = weak.lock()) list->loadMoreData();
      });
  // The handler is set up before the first refresh starts, because cells and heights come from it.
  // loadData is not called directly here: it is reached through the refresh handler registered
  // above.
  initCellHandler();
  QYV_beginRefreshing(*tableView_);
}

void MicroblogMessageBoxBaseViewController::endIndicator(bool isLoadMore) {
  if (!tableView_) return;
  if (isLoadMore) {
    QYV_endLoadMore(*tableView_);
  } else {
    QYV_endRefreshing(*tableView_);
  }
}

void MicroblogMessageBoxBaseViewController::loadData() {
  // The badge clears before any answer, whatever the request then does.
  MicroblogMessageBoxService::instance()->postUnreadCountChanged(unreadKind());
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) endIndicator(false);
  // Raising the generation makes every earlier token stale at once. If it goes from 4 to 5, a
  // load-more still under way with token 4 fails isCurrent when its answer comes.
  const std::uint64_t token = ++generation_;
  const std::string key = timeKeys().firstPage;
  begin(key);
  std::weak_ptr<MicroblogMessageBoxBaseViewController> weak = self();
  requestPage(
      kFirstMaxId,
      [weak, token, key](Page page) {
        end(key);
        // A superseded first page leaves without ending the indicator, which now belongs to the
        // newer refresh.
        if (const auto list = weak.lock(); list && list->isCurrent(token))
          list->handleData(std::move(page), false, token);
      },
      [weak, token, key](const plat::Error& error) {
        end(key);
        const auto list = weak.lock();
        if (!list || !list->isCurrent(token)) return;
        list->endIndicator(false);
        MicroBlogCommonMethods::showMicroblogError(error, list->view());
        list->showLoadFailure(error);
      });
}

void MicroblogMessageBoxBaseViewController::loadMoreData() {
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) endIndicator(true);
  const auto maxId = nextMaxId();
  if (!maxId) {
    // Nothing shown gives no key: asking the first page again would append it twice.
    endIndicator(true);
    return;
  }
  // Takes the current generation without raising it: a load-more never cancels a refresh, but a
  // refresh cancels a load-more.
  const std::uint64_t token = generation_;
  const std::string key = timeKeys().nextPage;
  begin(key);
  std::weak_ptr<MicroblogMessageBoxBaseViewController> weak = self();
  requestPage(
      *maxId,
      [weak, token, key](Page page) {
        end(key);
        const auto list = weak.lock();
        if (!list) return;
        // The rows this page was to follow are being replaced, so it is dropped. Its load-more
        // indicator still has to end, as the refresh ends a different one.
        if (!list->isCurrent(token)) {
          list->endIndicator(true);
          return;
        }
        list->handleData(std::move(page), true, token);
      },
      [weak, key](const plat::Error& error) {
        end(key);
        const auto list = weak.lock();
        if (!list) return;
        list->endIndicator(true);
        MicroBlogCommonMethods::showMicroblogError(error, list->view());
      });
}

void MicroblogMessageBoxBaseViewController::handleData(Page page, bool isLoadMore, std::uint64_t token) {
  // Read before the page is moved into shared storage below; finishEmpty needs it too.
  const std::size_t recordCount = page.recordCount;
  // The ending for a page without posts. A first page clears the rows, while a later one leaves
  // them as they are. It captures by reference and must therefore be called within handleData,
  // before page is moved from.
  const auto finishEmpty = [&] {
    if (!isLoadMore) applyRows({}, false);
    if (page.keep) page.keep();
    shouldLoadMore(recordCount, isLoadMore);
  };
  if (stopsOnZeroCount() && page.countIsZero) return finishEmpty();
  // Every record with a post id is asked for, including one that gives no row. A page in which no
  // record has an id ends here without rows.
  std::vector<std::string> ids;
  for (const auto& record : page.records)
    if (!record.postId.empty()) ids.push_back(record.postId);
  if (ids.empty()) return finishEmpty();

  const auto service = MicroblogServiceManager::currentManager()->microblogService();
  if (!service) return endIndicator(isLoadMore);
  const std::string key = timeKeys().posts;
  begin(key);
  std::weak_ptr<MicroblogMessageBoxBaseViewController> weak = self();
  // Shared because the page passes through the fetch callback, the build queue and the main queue,
  // and its makeRow and keep functions are needed at different stages.
  auto shared = std::make_shared<Page>(std::move(page));
  service->getMicroblogDetailList(
      ids, orgId(), vOrgId(),
      [weak, shared, isLoadMore, token, key](const std::vector<MicroblogInfo>& posts) {
        end(key);
        const auto list = weak.lock();
        if (!list) return;
        // Organisation ids and placeholder text are read here and passed by value, so the build
        // does not read the page's members. The cache is passed as a shared pointer and outlives
        // the page if a build is still running.
        const std::uint64_t org = list->orgId(), vorg = list->vOrgId();
        const std::string placeholder = MicroBlogComponentHelper::localizedString(kPlaceholderKey);
        list->buildQueue_->async(
            [weak, shared, posts, isLoadMore, token, org, vorg, placeholder, cache = list->cache_] {
              std::vector<Row> rows;
              // Rows follow the order of the records, not of the fetched posts. With records A, B,
              // A and only post A fetched, the rows are A, placeholder, A, and both A rows share
              // one model from the cache.
              for (const auto& record : shared->records) {
                if (!record.makeRow) continue;
                // Checked for each record, so a long build stops soon after its page is gone.
                if (weak.expired()) return;
                UIMicroblogInfo::Ptr post;
                const MicroblogInfo* fetched = nullptr;
                if (!record.postId.empty())
                  for (const auto& candidate : posts)
                    if (candidate.microBlogID == record.postId) {
                      fetched = &candidate;
                      break;
                    }
                if (fetched) {
                  // The lock covers both the search and the insertion, so a reader sees the cache
                  // before or after the change, never during it.
                  std::lock_guard lock(cache->mutex);
                  for (const auto& known : cache->posts)
                    if (known->microblog.microBlogID == fetched->microBlogID) post = known;
                  if (!post) {
                    post = UIMicroblogInfo::initWithMicroBlogInfoInListPage(*fetched, org, vorg);
                    cache->posts.push_back(post);
                  }
                } else {
                  // A record without an id, or whose post was not returned, still gets its row.
                  // The placeholder model stays out of the cache, which holds fetched posts alone.
                  post = UIMicroblogInfo::initWithContent(placeholder, org, vorg);
                }
                rows.push_back(record.makeRow(post));
              }
              plat::DispatchQueue::main()->async([weak, shared, rows = std::move(rows), isLoadMore, token] {
                const auto list = weak.lock();
                if (!list) return;
                // Checked again because a refresh may have started during the fetch or the build.
                // A stale load-more ends its own indicator; a stale refresh leaves that to its
                // successor.
                if (!list->isCurrent(token)) {
                  if (isLoadMore) list->endIndicator(true);
                  return;
                }
                // The order matters: rows are stored first, then the subclass keeps its next-page
                // key, then the table reloads. As keep runs only once the page has got this far, a
                // failed post fetch does not move the key on.
                list->applyRows(rows, isLoadMore);
                if (shared->keep) shared->keep();
                list->shouldLoadMore(shared->recordCount, isLoadMore);
              });
            });
      },
      [weak, isLoadMore, key](const plat::Error& error) {
        end(key);
        const auto list = weak.lock();
        if (!list) return;
        list->endIndicator(isLoadMore);
        MicroBlogCommonMethods::showMicroblogError(error, list->view());
        if (!isLoadMore) list->showLoadFailure(error);
      });
}

void MicroblogMessageBoxBaseViewController::showLoadFailure(const plat::Error& error) {
  if (tableView_ && !dataArray_) MicroblogListBaseViewController::showLoadFailureIn(*tableView_, error);
}

void MicroblogMessageBoxBaseViewController::applyRows(std::vector<Row> rows, bool isLoadMore) {
  // A load-more that finds no list yet is treated like a first page, since there is nothing to
  // append to.
  if (!isLoadMore || !dataArray_) {
    if (tableView_) QYVLoadFailureView::removeFrom(*tableView_);
    // All three row stores start afresh. Heights are kept by position, so an old one left here
    // would be given to whichever new row took its place.
    dataArray_ = std::move(rows);
    rowsValue_ = plat::Value::array();
    for (const auto& row : *dataArray_)
      rowsValue_.push_back(plat::Value(row));
    heights_.clear();
    return;
  }
  // A page adds its rows: those before keep their places and their heights.
  for (const auto& row : rows)
    rowsValue_.push_back(plat::Value(row));
  dataArray_->insert(dataArray_->end(), rows.begin(), rows.end());
}

void MicroblogMessageBoxBaseViewController::shouldLoadMore(std::size_t recordCount, bool isLoadMore) {
  endIndicator(isLoadMore);
  // From here the list counts as answered, even if empty: numberOfSections turns to 1 and
  // showLoadFailure no longer applies.
  if (!dataArray_) dataArray_.emplace();
  // Counts records, not rows. Ten records may have more after them (10 > 9) even if they gave only
  // seven rows; nine records end the list.
  reloadTable(recordCount > kPageSize - 1);
}

void MicroblogMessageBoxBaseViewController::reloadTable(bool mayHaveMore) {
  if (!tableView_) return;
  if (const auto control = PullToRefresh::loadMoreControl(*tableView_))
    if (const auto more = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()))
      more->setLoadMoreFlag(mayHaveMore ? 0 : 1);
  tableView_->reloadData();
}

// ---- table

long MicroblogMessageBoxBaseViewController::numberOfSections(plat::TableView&) {
  return dataArray_ ? 1 : 0;
}

long MicroblogMessageBoxBaseViewController::numberOfRows(plat::TableView&, long) {
  if (!dataArray_) return 0;
  // An empty list still reports one row, which the cell handler fills as the empty state. Before
  // the first answer there is no section and so no row at all.
  return dataArray_->empty() ? 1 : static_cast<long>(dataArray_->size());
}

plat::TableViewCellPtr MicroblogMessageBoxBaseViewController::cellForRow(plat::TableView& table,
                                                                         plat::IndexPath indexPath) {
  if (!cellHandler_) return std::make_shared<plat::TableViewCell>();
  return cellHandler_->cellForRowAtIndexPath(table, indexPath, rowsValue_);
}

// Kept by row: a page reloads the table, which asks every row, and must not lay out again the
// rows of the pages before it.
std::optional<double> MicroblogMessageBoxBaseViewController::heightForRow(plat::TableView& table,
                                                                          plat::IndexPath indexPath) {
  if (!cellHandler_) return 0.0;
  // False for the empty-state row, which has no entry in dataArray_. Its height is asked anew each
  // time instead of being kept.
  const bool kept = dataArray_ && !dataArray_->empty() && indexPath.row >= 0 &&
                    static_cast<std::size_t>(indexPath.row) < dataArray_->size();
  if (!kept) return cellHandler_->heightForRowAtIndexPath(table, indexPath, rowsValue_);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Growing the vector leaves earlier heights in place. After ten measured rows, a page of seven
  // makes it 17 long with seven unset entries, and only those are laid out.
  if (heights_.size() < dataArray_->size()) heights_.resize(dataArray_->size());
  if (!heights_[row]) {
    heights_[row] = cellHandler_->heightForRowAtIndexPath(table, indexPath, rowsValue_);
    ++rowsMeasured_;
  }
  return *heights_[row];
}

void MicroblogMessageBoxBaseViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (cellHandler_) cellHandler_->didSelectRowAtIndexPath(table, indexPath, rowsValue_);
}
