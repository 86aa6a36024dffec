/*
 * Loads a list of posts in numbered pages, with the next number worked out from the rows held.
 * loadData asks for page 0 and replaces the rows; loadMoreData asks for a later page and appends
 * it, unless the list's generation changed while the request was out. Both take the rows before
 * asking for counters, then reload the table and end their control. The callbacks hold the page
 * weakly, so an answer for a released page does nothing.
 */
#include "social/forum/timeline/MyThreadJoinPostListViewController.h"

#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"

namespace {

void endTiming() {
  ForumTimeCostRecord::shareInstance()->endRecordTimeKey(MyThreadJoinPostListViewController::kTimingLabel, "",
                                                         ForumPostListPage::kWriteThreshold);
}

}  // namespace

void MyThreadJoinPostListViewController::loadData() {
  ForumTimelinePage::loadData();
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    endRefreshing();
    // Rows already listed stay on screen while offline; the failure display is only for an empty
    // list.
    if (rowCount() == 0) showOfflineFailure();
    return;
  }
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimingLabel);
  std::weak_ptr<MyThreadJoinPostListViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->postService()->getMyThreadJoinPostList(
      false, 0, kPageSize,
      [weak](const std::vector<ForumPostInfo>& answer) {
        const auto page = weak.lock();
        if (!page) return;
        page->takeFirstPage(answer);
        page->shouldLoadMore(answer.size());
        // Has to follow takeFirstPage, which sets the ids this request asks about.
        page->loadPostPriaseNum();
        page->reloadTable();
        page->endRefreshing();
        endTiming();
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        page->endRefreshing();
        endTiming();
        page->firstPageFailed(error);
      });
}

void MyThreadJoinPostListViewController::loadMoreData() {
  ForumTimelinePage::loadMoreData();
  // With less than one full page held, the division below would give 0 and fetch the first page
  // again.
  if (!ForumPostProgress::isNetworkAvaible(true) || rowCount() < kPageSize) {
    endLoadMore();
    return;
  }
  const std::uint64_t asked = generation();
  // Pages count from 0, so 40 rows at 20 a page give 2, the third page. 45 rows also give 2, so
  // that page is asked for again and may bring posts already held.
  const auto pageNumber = static_cast<std::uint32_t>(rowCount() / kPageSize);
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimingLabel);
  std::weak_ptr<MyThreadJoinPostListViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->postService()->getMyThreadJoinPostList(
      false, pageNumber, kPageSize,
      [weak, asked](const std::vector<ForumPostInfo>& answer) {
        const auto page = weak.lock();
        if (!page) return;
        endTiming();
        // A first page that came meanwhile replaced the rows this page would follow.
        if (asked != page->generation()) {
          // The dropped answer must still end the footer, or it would keep showing its loading
          // state.
          page->endLoadMore();
          return;
        }
        page->shouldLoadMore(answer.size());
        // A deletion shifts the server's pages: posts already listed are not shown twice.
        page->takeNextPage(answer);
        page->loadPostPriaseNum();
        page->reloadTable();
        page->endLoadMore();
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        ForumComponentHelper::showForumError(error, page->view());
        page->endLoadMore();
        endTiming();
      });
}
