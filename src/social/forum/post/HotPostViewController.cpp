/*
 * Builds the hot list in three chained requests: the ranking gives heat entries, their ids give
 * posts, and the same ids give praise counters. The ranking answer stores its entries in
 * `postIDArray_`, which loadPostData reads next, so it must be set before that call. The
 * generation number travels with the post request and with load-more, and an answer carrying an
 * older number only stops the animations. The page also hides the navigation bar as it appears and
 * brings it back as it leaves.
 */
#include "social/forum/post/HotPostViewController.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumDataSaveManager.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/postlist/HotPostCellHandler.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "uikit/QYVPullToRefresh.h"

void HotPostViewController::initContentView() {
  ForumPostListPage::initContentView();
  const auto navigation = navigationController();
  // The bar's state as found on entry; viewWillDisappear reads it to choose whether the bar comes
  // back with animation. Without a navigation controller it counts as not hidden.
  setIsBeforeNavHidden(navigation && navigation->isNavigationBarHidden());
  setIsNextNavHidden(true);
  buildListTable(ForumComponentHelper::localizedString("HotSectionAndPostViewController.HotPostTitle"));
  const auto self = plat::shared(this);
  setCellHandler(std::make_shared<HotPostCellHandler>(self, nullptr));

  observeListEdits();
  const auto center = plat::NotificationCenter::defaultCenter();
  // The observers hold the page weakly, since a strong pointer inside the closures would keep it
  // alive for as long as they are registered.
  std::weak_ptr<HotPostViewController> weak = self;
  center->addObserver(self, kDeleteNotification, [weak](const plat::Notification& note) {
    if (const auto page = weak.lock()) page->handlePostDelete(note.object);
  });
  // Posted from any thread: the refresh runs on the main queue.
  center->addObserver(
      self, kRefreshNotification,
      [weak](const plat::Notification&) {
        if (const auto page = weak.lock()) page->hanlePostRefresh();
      },
      plat::DispatchQueue::main());
  // Comes last, when the table and its cell handler exist. This first load runs without the pull
  // animation, which refreshTableView would start.
  loadTheData();
}

void HotPostViewController::refreshTableView() {
  if (contentTableView()) QYV_beginRefreshing(*contentTableView());
}

void HotPostViewController::hanlePostRefresh() {
  refreshTableView();
}

// `postIDArray_` is unset, not merely empty, until the first ranking answer. Until then the table
// gets no rows at all, whatever the shared page would count.
long HotPostViewController::numberOfRows(plat::TableView& table, long section) {
  if (!postIDArray_) return 0;
  return ForumPostListPage::numberOfRows(table, section);
}

void HotPostViewController::endAnimations() {
  endRefreshing();
  endLoadMore();
}

void HotPostViewController::loadTheData() {
  // The request goes in every case, and its failure is told (under the list, or over the rows it
  // keeps): a no-network tip before it would say the same words a second time.
  std::weak_ptr<HotPostViewController> weak = plat::shared(this);
  CmtIrtServiceManager::currentManager()->filterService()->getHotObjectList(
      kBusinessType, kObjectType, 0, 0, kPageSize,
      [weak](const CmtIrtHotList& answer) {
        const auto page = weak.lock();
        if (!page) return;
        // Raised only when a ranking has come: after a failed refresh the old rows, entries and
        // generation all stay, and a load-more under way may still be applied.
        page->nextGeneration();
        page->shouldLoadMore(answer.hotList.size());
        page->postIDArray_ = answer.hotList;
        page->postAllIDArray_ = answer.hotList;
        page->clearRows();
        if (!answer.hotList.empty()) {
          page->nowIndex_ = 0;
          page->loadPostData(page->generation());
          // The refresh animation keeps running here; loadPostData ends it when the posts come,
          // fail or cannot be asked for.
          return;
        }
        page->reloadTable();
        page->endRefreshing();
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        page->endRefreshing();
        page->firstPageFailed(error);
      },
      true);
}

void HotPostViewController::loadTheMoreData() {
  // Fewer than 20 entries in total means that the first page was already short, so there is no
  // second page to ask for.
  if (!ForumPostProgress::isNetworkAvaible(true) || postAllIDArray_.size() < kPageSize) {
    endLoadMore();
    return;
  }
  const std::uint64_t asked = generation();
  std::weak_ptr<HotPostViewController> weak = plat::shared(this);
  // The page number comes from the ranking entries, not from the rows: 40 entries ask for page 2
  // (pages count from 0) even if only 37 of them became posts.
  CmtIrtServiceManager::currentManager()->filterService()->getHotObjectList(
      kBusinessType, kObjectType, 0, postAllIDArray_.size() / kPageSize, kPageSize,
      [weak, asked](const CmtIrtHotList& answer) {
        const auto page = weak.lock();
        if (!page) return;
        // A first page came in meanwhile: this page belongs to the list it replaced.
        if (asked != page->generation()) {
          page->endLoadMore();
          return;
        }
        page->shouldLoadMore(answer.hotList.size());
        // Holds this page alone, because loadPostData asks for the posts of whatever stands here;
        // `postAllIDArray_` keeps the running total for the next page number.
        page->postIDArray_ = answer.hotList;
        page->postAllIDArray_.insert(page->postAllIDArray_.end(), answer.hotList.begin(),
                                     answer.hotList.end());
        page->markLoaded();
        if (!answer.hotList.empty()) {
          // Index of the first row about to be added, so it is taken before loadPostData appends.
          page->nowIndex_ = page->rowCount();
          page->loadPostData(asked);
          return;
        }
        page->reloadTable();
        page->endLoadMore();
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        page->endLoadMore();
        ForumComponentHelper::showForumError(error, page->view());
      });
}

void HotPostViewController::loadPostData(std::uint64_t generation) {
  if (!ForumPostProgress::isNetworkAvaible(rowCount() != 0)) {
    // An emptied first page shows no rows that are gone, and says why under the list (the tip
    // only over rows it keeps).
    reloadTable();
    endAnimations();
    if (rowCount() == 0) showOfflineFailure();
    return;
  }
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kPostsTimingLabel);
  // Copied into the callback, so the scores are matched against the entries this request was made
  // for, even if `postIDArray_` is replaced meanwhile.
  const std::vector<CmtIrtHot> entries = postIDArray_.value_or(std::vector<CmtIrtHot>{});
  std::vector<std::string> ids;
  for (const auto& entry : entries)
    ids.push_back(entry.objectID.value_or(""));
  std::weak_ptr<HotPostViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->postService()->getPostDetailList(
      ids,
      [weak, generation, entries, ids](const std::vector<ForumPostInfo>& answer) {
        const auto page = weak.lock();
        if (!page) return;
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kPostsTimingLabel, "", kWriteThreshold);
        if (generation != page->generation()) {
          page->endAnimations();
          return;
        }
        // Must be read before appendRows, which makes the count non-zero. It tells the first page
        // from later ones.
        const bool wasEmpty = page->rowCount() == 0;
        const auto added = page->appendRows(answer);
        // Scores are matched by id and not by position, since the posts may come in another order
        // than the ranking. Entries A (90) and B (80) answered as B, A give the rows B with 80 and
        // A with 90. A post that was already listed is not in `added` and keeps its earlier score.
        for (const auto& row : added) {
          for (const auto& entry : entries)
            if (entry.objectID && *entry.objectID == row->postInfo.uuid.value_or("")) {
              row->hotScore = entry.score;
              break;
            }
        }
        if (wasEmpty && !answer.empty()) {
          // The pid is copied out, so the save on the background queue touches neither the page
          // nor the answer.
          const std::uint64_t pid = answer.front().pid;
          plat::DispatchQueue::global()->async(
              [pid] { ForumDataSaveManager::currentManager()->saveMaxHotForumPid(pid); });
        }
        page->loadPostPraiseNum(ids);
        page->reloadTable();
        page->endAnimations();
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kPostsTimingLabel, "", kWriteThreshold);
        // Reloaded before the failure is told, as the ranking answer may have emptied the rows
        // already.
        page->reloadTable();
        page->endAnimations();
        page->firstPageFailed(error);
      });
}

// Needs no generation: the counters go to rows whose ids are in `ids`, so a late answer passes
// over rows that have left the list. A failure leaves the rows as they are.
void HotPostViewController::loadPostPraiseNum(const std::vector<std::string>& ids) {
  std::weak_ptr<HotPostViewController> weak = plat::shared(this);
  if (ids.empty() || !ForumPostProgress::isNetworkAvaible(true)) return;
  CmtIrtServiceManager::currentManager()->counterService()->getObjectCounterList(
      kBusinessType, kObjectType, ids,
      [weak, ids](const CmtIrtObjectCounterList& counters) {
        const auto page = weak.lock();
        if (!page) return;
        page->applyCounters(counters, ids);
        page->nowIndex_ = page->rowCount();
        page->reloadTable();
      },
      [](const plat::Error&) {});
}

// Takes the post id as a string and ignores other objects and unlisted posts. The ranking entries
// are left untouched, so the next page number does not slip: after one deletion 40 entries still
// ask for page 2.
void HotPostViewController::handlePostDelete(const plat::Value& object) {
  if (!object.isString()) return;
  const auto index = indexOf(object.stringValue());
  if (!index) return;
  removeRow(*index);
  reloadTable();
}

void HotPostViewController::viewWillAppear(bool animated) {
  ForumPostListPage::viewWillAppear(animated);
  const auto navigation = navigationController();
  if (!navigation) return;
  // As the only page of its stack it hides the bar at once, unless both flags say hidden, when the
  // bar is left alone. Further down a stack it always hides it, with animation only if
  // `isNextNavHidden` is false.
  if (navigation->viewControllers().size() == 1) {
    if (!(isBeforeNavHidden() && isNextNavHidden())) navigation->setNavigationBarHidden(true, false);
  } else {
    navigation->setNavigationBarHidden(true, !isNextNavHidden());
  }
}

void HotPostViewController::viewDidAppear(bool animated) {
  ForumPostListPage::viewDidAppear(animated);
  // Back to the default after each appearance, so a false value set for the next page lasts for
  // one round trip only.
  setIsNextNavHidden(true);
}

void HotPostViewController::viewWillDisappear(bool animated) {
  ForumPostListPage::viewWillDisappear(animated);
  const auto navigation = navigationController();
  if (!navigation) return;
  // Leaving for good shows the bar again, animated only if it was visible on entry. When another
  // page covers this one, the bar is shown only if that page was announced as needing it, through
  // a false `isNextNavHidden`.
  if (isBeingDismissed() || isMovingFromParentViewController()) {
    navigation->setNavigationBarHidden(false, !isBeforeNavHidden());
  } else if (navigation->viewControllers().size() >= 2 && !isNextNavHidden()) {
    navigation->setNavigationBarHidden(false, false);
  }
}
