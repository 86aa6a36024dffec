// The three timelines that differ from the list base only in where their posts come from.
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogTimeLineProtocol.h"
#include "social/microblog/square/MicroblogHandpickViewController.h"
#include "social/microblog/square/MicroblogHotWeiboListViewController.h"
#include "social/microblog/square/MicroblogMyFollowViewController.h"

namespace {

// The list must already be owned by a shared_ptr, since shared_from_this needs an owner. Callbacks
// hold the weak pointer so that a pending request does not keep a closed page alive.
template <class T>
std::weak_ptr<T> weakOf(T* list) {
  return std::dynamic_pointer_cast<T>(list->plat::Object::shared_from_this());
}

std::shared_ptr<MicroblogTimeLineProtocol> timeline() {
  return MicroblogServiceManager::currentManager()->timeLineService();
}

// Counts every row, whatever its kind; a list that has not loaded and an empty one both give 0.
std::uint64_t postCount(const MicroblogListBaseViewController& list) {
  return list.microBlogs() ? list.microBlogs()->size() : 0;
}

// Closes the timing that loadData and loadMoreData of the followed list open under the same key.
// Both callbacks of a request call it, so a failed request is closed too.
void endTiming() {
  MBTimeCostRecord::shareInstance()->endRecordTimeKey(MicroblogMyFollowViewController::kTimeKey, std::nullopt,
                                                      MicroblogMyFollowViewController::kSlowThreshold);
}

}  // namespace

// ---- hot

void MicroblogHotWeiboListViewController::viewDidLoad() {
  MicroblogListBaseViewController::viewDidLoad();
  const auto& table = tableView();
  // Only a table at the base's offset of 64 is moved. Raising it by 64 and adding 64 to the height
  // leaves the bottom edge in place: y 64 with height 600 becomes y 0 with height 664, and both
  // end at 664.
  if (!table || table->frame().origin.y != 64) return;
  plat::Rect frame = table->frame();
  frame.origin.y = 0;
  frame.size.height += 64;
  table->setFrame(frame);
}

// This list asks for no cached page. The base version is not called, so no waiting indicator is
// put up that would have to be hidden again, and the pull-to-refresh is started directly.
void MicroblogHotWeiboListViewController::loadDefaultData() {
  refreshView();
}

void MicroblogHotWeiboListViewController::loadData() {
  // The base only checks the network and ends the animation when there is none; it does not stop
  // this method, which goes on to send its request.
  MicroblogListBaseViewController::loadData();
  const auto service = timeline();
  if (!service) return;
  // Taking the token starts a new generation, so answers to loads begun before this one are
  // dropped when they arrive. It is taken only once a service is there to ask.
  const std::uint64_t token = startLoad(false);
  service->getHotMicroblogListWithlistType(
      type_, 0, 0, static_cast<std::int64_t>(kPageSize), true, orgId(), vOrgId(),
      [weak = weakOf(this), token](const MicroblogHotWeiboList& page) {
        if (const auto self = weak.lock()) self->loadMicroblogCounter(page, false, false, token);
      },
      [weak = weakOf(this)](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        self->endRefreshing();
        MicroBlogCommonMethods::showMicroblogError(error, self->view());
      });
}

void MicroblogHotWeiboListViewController::loadMoreData() {
  MicroblogListBaseViewController::loadMoreData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(true);
  // Pages are numbered from 0, the one loadData asks for. With one full page loaded the division
  // gives 1, and with two it gives 2; a few extra rows do not change the number, as the remainder
  // is dropped.
  const auto page = static_cast<std::int64_t>(postCount(*this) / kPageSize);
  service->getHotMicroblogListWithlistType(
      type_, 0, page, static_cast<std::int64_t>(kPageSize), true, orgId(), vOrgId(),
      [weak = weakOf(this), token](const MicroblogHotWeiboList& answer) {
        if (const auto self = weak.lock()) self->loadMicroblogCounter(answer, true, false, token);
      },
      [weak = weakOf(this)](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        self->endLoadMore();
        MicroBlogCommonMethods::showMicroblogError(error, self->view());
      });
}

// ---- hand-picked

void MicroblogHandpickViewController::loadDefaultData() {
  // First of two steps: the base shows the waiting indicator, this request brings the page, and
  // then a refresh is started. On success reloadTable hides the indicator and refreshes; on
  // failure the callback below does both itself, so loadData follows either way.
  MicroblogListBaseViewController::loadDefaultData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  service->getHandpickMicroBlogListFromDBCacheIsNeedCount(
      false, kPageSize, false, orgId(), vOrgId(),
      [weak = weakOf(this), token](const MicroblogDetailList& page) {
        // The flags say that this is not a further page and that it is the default one, so
        // applyRows replaces the rows without adding drafts.
        if (const auto self = weak.lock()) self->loadMicroblogCounter(page, false, true, token);
      },
      [weak = weakOf(this)](const plat::Error&) {
        const auto self = weak.lock();
        if (!self) return;
        self->hideHud();
        self->refreshView();
      });
}

void MicroblogHandpickViewController::loadData() {
  MicroblogListBaseViewController::loadData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  // The same request as in loadDefaultData but with the third argument true, and its answer is
  // treated as a fresh first page: drafts go on top and the refresh animation ends.
  service->getHandpickMicroBlogListFromDBCacheIsNeedCount(
      false, kPageSize, true, orgId(), vOrgId(),
      [weak = weakOf(this), token](const MicroblogDetailList& page) {
        if (const auto self = weak.lock()) self->loadMicroblogCounter(page, false, false, token);
      },
      [weak = weakOf(this)](const plat::Error&) {
        const auto self = weak.lock();
        if (!self) return;
        self->endRefreshing();
        // No new right came with the failure, so the one the list already holds is announced
        // again.
        self->postOptionRightChangeNotificationWithVorgId(self->vOrgId(), self->orgId(), self->optionRight());
        self->hideHud();
      });
}

void MicroblogHandpickViewController::loadMoreData() {
  MicroblogListBaseViewController::loadMoreData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(true);
  // Further pages are asked for by the number of rows already held. That fits this list because
  // posts made meanwhile are kept out of it, so they do not shift the count.
  service->getHandpickMicroBlogListWithIsNeedCount(
      false, postCount(*this), kPageSize, orgId(), vOrgId(),
      [weak = weakOf(this), token](const MicroblogDetailList& page) {
        if (const auto self = weak.lock()) self->loadMicroblogCounter(page, true, false, token);
      },
      [weak = weakOf(this)](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        self->endLoadMore();
        self->postOptionRightChangeNotificationWithVorgId(self->vOrgId(), self->orgId(), self->optionRight());
        MicroBlogCommonMethods::showMicroblogError(error, self->view());
      });
}

// Refusing every post makes onNewMicroblog return at once, so neither new posts nor drafts enter
// this list. onNewForward still raises the forward count of rows already shown.
bool MicroblogHandpickViewController::isNeedToHandleAddOrForwardForDraftMircoblog(const Post&) {
  return false;
}

// ---- followed

void MicroblogMyFollowViewController::loadDefaultData() {
  MicroblogListBaseViewController::loadDefaultData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  service->getMyFollowMicroBlogListFromDBCacheIsNeedCount(
      false, kPageSize, false, orgId(), vOrgId(),
      [weak = weakOf(this), token](const MicroblogDetailList& page) {
        // The default page ends in reloadTable, which hides the indicator and starts the refresh
        // that calls loadData.
        if (const auto self = weak.lock()) self->loadMicroblogCounter(page, false, true, token);
      },
      [weak = weakOf(this)](const plat::Error&) {
        const auto self = weak.lock();
        if (!self) return;
        self->hideHud();
        self->refreshView();
      });
}

void MicroblogMyFollowViewController::loadData() {
  MicroblogListBaseViewController::loadData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  // Begun only after the service is known to exist, so a start is not left open by the early
  // return above.
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimeKey);
  service->getMyFollowMicroBlogListFromDBCacheIsNeedCount(
      false, kPageSize, true, orgId(), vOrgId(),
      [weak = weakOf(this), token](const MicroblogDetailList& page) {
        // Ended before the page is looked up, so the timing closes even when the page has gone in
        // the meantime.
        endTiming();
        if (const auto self = weak.lock()) self->loadMicroblogCounter(page, false, false, token);
      },
      [weak = weakOf(this)](const plat::Error& error) {
        endTiming();
        const auto self = weak.lock();
        if (!self) return;
        self->endRefreshing();
        self->postOptionRightChangeNotificationWithVorgId(self->vOrgId(), self->orgId(), self->optionRight());
        MicroBlogCommonMethods::showMicroblogError(error, self->view());
      });
}

void MicroblogMyFollowViewController::loadMoreData() {
  MicroblogListBaseViewController::loadMoreData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(true);
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimeKey);
  // Further pages are asked for from the last row the server knows and not by count, so drafts
  // among the rows do not matter. With no such row 0 is sent.
  service->getFollowUserMicroBlogList(
      lastServerMicroBlogMID().value_or(0), false, kPageSize, orgId(), vOrgId(),
      [weak = weakOf(this), token](const MicroblogDetailList& page) {
        endTiming();
        if (const auto self = weak.lock()) self->loadMicroblogCounter(page, true, false, token);
      },
      [weak = weakOf(this)](const plat::Error& error) {
        endTiming();
        const auto self = weak.lock();
        if (!self) return;
        self->endLoadMore();
        self->postOptionRightChangeNotificationWithVorgId(self->vOrgId(), self->orgId(), self->optionRight());
        MicroBlogCommonMethods::showMicroblogError(error, self->view());
      });
}
