/*
 * Loads a feed paged by activity time and hides or shows the navigation bar around it. loadTheData
 * replaces the rows with the newest page; loadTheMoreData continues from the last row and drops
 * its answer if the list's generation moved on. cacheMode_ links successive first-page loads,
 * deciding whether the next one is forced. viewWillAppear and viewWillDisappear work as a pair,
 * both going by the stack size and the bar settings of the neighbouring pages.
 */
#include "social/forum/timeline/PostSubscriptionViewController.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"

namespace {

void endTiming() {
  ForumTimeCostRecord::shareInstance()->endRecordTimeKey(PostSubscriptionViewController::kTimingLabel, "",
                                                         ForumPostListPage::kWriteThreshold);
}

}  // namespace

void PostSubscriptionViewController::initContentView() {
  // Set before buildTimeline, which starts the first load: that request reads the flag and must go
  // unforced.
  cacheMode_ = false;
  buildTimeline(0);
}

void PostSubscriptionViewController::loadTheData() {
  // Offline, the stored rows may still fill the list: the request goes unforced.
  if (!ForumPostProgress::isNetworkAvaible(true)) cacheMode_ = false;
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimingLabel);
  std::weak_ptr<PostSubscriptionViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->postService()->getMyRssPostList(
      kNewest, false, kPageSize,
      [weak](const std::vector<ForumPostInfo>& answer) {
        const auto page = weak.lock();
        if (!page) return;
        // Set only on success, so after a failed first load the next attempt is still unforced.
        // Once set, it stays until a load is tried offline.
        page->cacheMode_ = true;
        page->shouldLoadMore(answer.size());
        page->takeFirstPage(answer);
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
      },
      cacheMode_);
}

void PostSubscriptionViewController::loadTheMoreData() {
  // Without a last row there is no activity bound to page from.
  const auto last = rowCount() ? rowAt(rowCount() - 1) : nullptr;
  if (!ForumPostProgress::isNetworkAvaible(true) || !last) {
    endLoadMore();
    return;
  }
  const std::uint64_t asked = generation();
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimingLabel);
  std::weak_ptr<PostSubscriptionViewController> weak = plat::shared(this);
  // The last row's minActiveAt is the upper bound. It is raised to at least 0 before the cast,
  // since -1 would otherwise wrap to the largest unsigned value, beyond even kNewest.
  ForumServiceManager::currentManager()->postService()->getMyRssPostList(
      static_cast<std::uint64_t>(std::max<std::int64_t>(last->minActiveAt, 0)), false, kPageSize,
      [weak, asked](const std::vector<ForumPostInfo>& answer) {
        const auto page = weak.lock();
        if (!page) return;
        endTiming();
        // A first page that came meanwhile replaced the rows this page would follow.
        if (asked != page->generation()) {
          page->endLoadMore();
          return;
        }
        // Judged by the number of posts received, not by the rows added: 20 keep the footer armed,
        // 19 end the list.
        page->shouldLoadMore(answer.size());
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

void PostSubscriptionViewController::viewWillAppear(bool animated) {
  ForumTimelinePage::viewWillAppear(animated);
  const auto navigation = navigationController();
  if (!navigation) return;
  const bool bothHidden = isBeforeNavHidden() && isNextNavHidden();
  const bool alone = navigation->viewControllers().size() == 1;
  if (alone && bothHidden) return;
  // The second argument asks for animation: the bar slides away only when other pages are on the
  // stack and at least one neighbour shows it. In the remaining cases it is hidden at once.
  navigation->setNavigationBarHidden(true, !alone && !bothHidden);
}

void PostSubscriptionViewController::viewWillDisappear(bool animated) {
  ForumTimelinePage::viewWillDisappear(animated);
  const auto navigation = navigationController();
  if (!navigation) return;
  // True when this page itself is going away, so the bar comes back with animation for the page
  // before it, unless that one had it hidden.
  if (isBeingDismissed() || isMovingFromParentViewController()) {
    if (!isBeforeNavHidden()) navigation->setNavigationBarHidden(false, true);
  } else if (navigation->viewControllers().size() >= 2 && !isNextNavHidden()) {
    // Here the page stays and is being covered: the bar is shown at once for a next page that
    // wants it. With a single page on the stack nothing changes.
    navigation->setNavigationBarHidden(false, false);
  }
}
