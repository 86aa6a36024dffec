/*
 * Loads one section's posts of one city page by page and keeps their order in step with pin and
 * fine notices. A refresh replaces the rows and starts a new generation; a further page asks from
 * the last row's activity time and is appended only if its generation still holds. The ids of the
 * latest answer are kept so that counters are asked for just those rows. Appearing hides the
 * system navigation bar; disappearing decides whether it comes back, from its state before this
 * page and from what the next page needs.
 */
#include "social/forum/post/TheSameCityPostViewController.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/postlist/SectionPostCellHandler.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// Gives one id for each row, in row order: a post without a uuid adds an empty string instead of
// being skipped.
std::vector<std::string> idsOf(const std::vector<std::shared_ptr<UIForumPostInfo>>& rows) {
  std::vector<std::string> ids;
  for (const auto& row : rows)
    ids.push_back(row->postInfo.uuid.value_or(""));
  return ids;
}

// Flags 1 and 3 count as pinned; handleUnTopPost uses this to find where the pinned rows end.
bool isPinned(std::uint32_t flag) {
  return flag == 1 || flag == 3;
}

}  // namespace

void TheSameCityPostViewController::initContentView() {
  ForumPostListPage::initContentView();
  const auto navigation = navigationController();
  // Noted before viewWillAppear hides the bar: read later, it would say hidden, and
  // viewWillDisappear would not bring the bar back for the page below.
  setIsBeforeNavHidden(navigation && navigation->isNavigationBarHidden());
  setIsNextNavHidden(true);
  buildListTable();
  initCellHandler();
  // Comes last, as the refresh needs the table and its handler in place; the section and city must
  // be set by now too.
  QYV_beginRefreshing(*contentTableView());
}

void TheSameCityPostViewController::initCellHandler() {
  auto handler = std::make_shared<SectionPostCellHandler>(plat::shared(this), nullptr);
  handler->sectionInfo().uuid = teamID_;
  setCellHandler(std::move(handler));
}

void TheSameCityPostViewController::viewDidLoad() {
  ForumPostListPage::viewDidLoad();
  setIsNextNavHidden(true);
  view()->setBackgroundColor(ForumComponentHelper::colorWithKey(kViewBackgroundColorKey));
  observeListEdits();
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto self = plat::shared(this);
  std::weak_ptr<TheSameCityPostViewController> weak = self;
  // The closure holds the page weakly, so a notice that comes after the page is gone does nothing
  // and the closure does not keep the page alive.
  const auto on = [&](const char* name, void (TheSameCityPostViewController::*handler)(const plat::Value&)) {
    center->addObserver(self, name, [weak, handler](const plat::Notification& note) {
      if (const auto page = weak.lock()) ((*page).*handler)(note.object);
    });
  };
  on(kTopNotification, &TheSameCityPostViewController::handleTopPost);
  on(kUnTopNotification, &TheSameCityPostViewController::handleUnTopPost);
  on(kFineNotification, &TheSameCityPostViewController::handleFinePost);
  on(kUnFineNotification, &TheSameCityPostViewController::handleUnFinePost);
}

void TheSameCityPostViewController::loadData() {
  ForumPostListPage::loadData();
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimingLabel);
  std::weak_ptr<TheSameCityPostViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->postService()->getTheSameCityPostList(
      false, 0, kPageSize, teamID_, cityCode_,
      [weak](const std::vector<ForumPostInfo>& answer) {
        const auto page = weak.lock();
        if (!page) return;
        // Makes a further page still under way stale, since it was asked for from a row of the
        // list now being replaced.
        page->nextGeneration();
        // A short answer is the last one: with 20 a page, 19 posts end the list, while exactly 20
        // leave it open and the next, empty answer ends it.
        page->setNoMoreData(answer.size() < kPageSize);
        page->postIDArray_ = idsOf(page->replaceRows(answer));
        page->nowFirstIndex_ = 0;
        page->loadPostPriaseNum();
        page->reloadTable();
        page->endRefreshing();
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTimingLabel, "", kWriteThreshold);
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        page->firstPageFailed(error);
        page->endRefreshing();
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTimingLabel, "", kWriteThreshold);
      });
}

void TheSameCityPostViewController::loadMoreData() {
  ForumPostListPage::loadMoreData();
  // Fewer rows than one page means the first answer was already short, so there is nothing further
  // to ask for. The footer must still be stopped on this early way out.
  if (!ForumPostProgress::isNetworkAvaible(true) || rowCount() < kPageSize) {
    endLoadMore();
    return;
  }
  // The last row's minActiveAt is where the next page starts. A missing row gives 0, the same
  // cursor that loadData uses for the first page.
  const auto last = rowAt(rowCount() - 1);
  const auto cursor = static_cast<std::uint64_t>(last ? last->minActiveAt : 0);
  // Taken when the request goes out, to be compared when its answer comes.
  const std::uint64_t asked = generation();
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimingLabel);
  std::weak_ptr<TheSameCityPostViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->postService()->getTheSameCityPostList(
      false, cursor, kPageSize, teamID_, cityCode_,
      [weak, asked](const std::vector<ForumPostInfo>& answer) {
        const auto page = weak.lock();
        if (!page) return;
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTimingLabel, "", kWriteThreshold);
        // A refresh was answered in the meantime: these rows would follow on from a list that no
        // longer shows, so they are dropped and only the footer is stopped.
        if (asked != page->generation()) {
          page->endLoadMore();
          return;
        }
        page->setNoMoreData(answer.size() < kPageSize);
        // Read before appending, so it is the index of the first new row: with 20 rows listed it
        // becomes 20, and the new rows take 20 onwards.
        page->nowFirstIndex_ = page->rowCount();
        page->postIDArray_ = idsOf(page->appendRows(answer));
        page->loadPostPriaseNum();
        page->reloadTable();
        page->endLoadMore();
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTimingLabel, "", kWriteThreshold);
        ForumComponentHelper::showForumError(error, page->view());
        page->endLoadMore();
      });
}

void TheSameCityPostViewController::loadPostPriaseNum() {
  loadCounters(postIDArray_);
}

// The notified object may be another copy of the post, so the listed row is found by uuid and just
// its flag is overwritten. An object of another type gives none, like a post that is not listed.
std::optional<std::size_t> TheSameCityPostViewController::takeFlag(const plat::Value& object) {
  const auto changed = object.as<UIForumPostInfo>();
  if (!changed) return std::nullopt;
  const auto index = indexOf(changed->postInfo.uuid.value_or(""));
  if (index) rowAt(*index)->postInfo.flag = changed->postInfo.flag;
  return index;
}

void TheSameCityPostViewController::handleTopPost(const plat::Value& object) {
  if (const auto index = takeFlag(object)) {
    // Held in a local, so the row is still at hand for insertRow once removeRow has taken it off
    // the list.
    const auto row = rowAt(*index);
    removeRow(*index);
    insertRow(0, row);
  }
  reloadTable();
}

void TheSameCityPostViewController::handleUnTopPost(const plat::Value& object) {
  const auto index = takeFlag(object);
  if (!index) return;
  const auto row = rowAt(*index);
  // Removed before the search, so the index found fits the shortened list. With A, B, C pinned and
  // D not, unpinning A leaves B, C, D and puts A at 2. If all the others are pinned, it goes to
  // the end.
  removeRow(*index);
  std::size_t at = rowCount();
  for (std::size_t i = 0; i < rowCount(); ++i)
    if (const auto other = rowAt(i); other && !isPinned(other->postInfo.flag)) {
      at = i;
      break;
    }
  insertRow(at, row);
  reloadTable();
}

// Serves both setting and clearing the mark, because the new flag comes from the object; the row
// keeps its place.
void TheSameCityPostViewController::handleFinePost(const plat::Value& object) {
  takeFlag(object);
  reloadTable();
}

void TheSameCityPostViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  const auto row = rowAt(static_cast<std::size_t>(indexPath.row));
  const auto navigation = navigationController();
  if (rowCount() == 0 || !row || !navigation) return;
  const auto& summary = row->postInfo.forumSummary;
  auto detail = ForumScreenFactory::create(
      SectionPostCellHandler::kDetailPageClass,
      plat::Value::dictionary({{"postInfo", plat::Value(row)},
                               {"postId", row->postInfo.uuid.value_or("")},
                               {"isFromeSection", true},
                               {"sectionId", summary ? summary->uuid.value_or("") : ""}}));
  if (!detail) return;
  detail->setHidesBottomBarWhenPushed(true);
  // Set before the push, since viewWillDisappear reads it when the new page covers this one.
  setIsNextNavHidden(true);
  navigation->pushViewController(detail, true);
}

void TheSameCityPostViewController::viewWillAppear(bool animated) {
  ForumPostListPage::viewWillAppear(animated);
  // Repeated on each appearance, because a page pushed from here may have left the bar showing.
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
  const auto header = navigationHeader();
  if (!header) return;
  // The list has no header of its own: hosted, its host's header leads back. Pushed alone over
  // another page, with both bars hidden nothing else would: its header then shows the back
  // button, which pops it.
  const bool alone = plat::isPushedOverAnotherPage(*this);
  if (alone) header->setupLeftButtonWithDefaultImage();
  header->setHidden(!alone);
}

void TheSameCityPostViewController::viewDidAppear(bool animated) {
  ForumPostListPage::viewDidAppear(animated);
  // Back to the default for the next push, in case the flag was cleared for the last one.
  setIsNextNavHidden(true);
}

void TheSameCityPostViewController::viewWillDisappear(bool animated) {
  ForumPostListPage::viewWillDisappear(animated);
  const auto navigation = navigationController();
  if (!navigation) return;
  // Leaving for good restores the bar only if it showed before this page. When another page merely
  // covers this one, the bar is shown if that page does not hide it itself.
  if (isBeingDismissed() || isMovingFromParentViewController()) {
    if (!isBeforeNavHidden()) navigation->setNavigationBarHidden(false, true);
  } else if (!isNextNavHidden()) {
    navigation->setNavigationBarHidden(false, false);
  }
}
