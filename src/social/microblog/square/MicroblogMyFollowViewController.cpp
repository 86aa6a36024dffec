/*
 * Fills the timeline from three requests: the cached page, a fresh first page and the page below
 * the last post the server knows. The two timed loads begin the record under one shared key just
 * before their request and wrap both callbacks, so that success and failure alike end it. The
 * cached load is not timed.
 */
#include "social/microblog/square/MicroblogMyFollowViewController.h"

#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogTimeLineProtocol.h"

namespace {

std::shared_ptr<MicroblogTimeLineProtocol> timeline() {
  return MicroblogServiceManager::currentManager()->timeLineService();
}

void endTiming() {
  MBTimeCostRecord::shareInstance()->endRecordTimeKey(MicroblogMyFollowViewController::kTimeKey, std::nullopt,
                                                      MicroblogMyFollowViewController::kSlowThreshold);
}

// The timing ends before the page sees the answer, whether or not the page is still there.
template <class Callback>
Callback timed(Callback callback) {
  // The generic parameter lets one wrapper serve page answers and failures alike. The wrapped
  // callback is moved into the closure and so lives as long as the request keeps it.
  return [callback = std::move(callback)](const auto& result) {
    endTiming();
    callback(result);
  };
}

}  // namespace

void MicroblogMyFollowViewController::loadDefaultData() {
  MicroblogListBaseViewController::loadDefaultData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  // The third argument is false here and true in loadData, which otherwise sends the same request.
  service->getMyFollowMicroBlogListFromDBCacheIsNeedCount(
      false, kPageSize, false, orgId(), vOrgId(), pageAnswer(false, true, token), cachedPageFailure());
}

void MicroblogMyFollowViewController::loadData() {
  MicroblogListBaseViewController::loadData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  // Begins only after the service check: a timing begun before an early return would have no
  // callback to end it.
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimeKey);
  service->getMyFollowMicroBlogListFromDBCacheIsNeedCount(false, kPageSize, true, orgId(), vOrgId(),
                                                          timed(pageAnswer(false, false, token)),
                                                          timed(pageFailure(false, true, true)));
}

void MicroblogMyFollowViewController::loadMoreData() {
  MicroblogListBaseViewController::loadMoreData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(true);
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimeKey);
  service->getFollowUserMicroBlogList(lastServerMicroBlogMID().value_or(0), false, kPageSize, orgId(),
                                      vOrgId(), timed(pageAnswer(true, false, token)),
                                      timed(pageFailure(true, true, true)));
}
