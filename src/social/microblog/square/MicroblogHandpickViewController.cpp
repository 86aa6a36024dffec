/*
 * Loads one timeline page in three ways through the shared microblog service: cached first page,
 * refreshed first page, next page. Each load runs the base class's step first, stops there when
 * the service is missing, and otherwise hands the token from startLoad to its answer callback.
 */
#include "social/microblog/square/MicroblogHandpickViewController.h"

#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogTimeLineProtocol.h"

namespace {

std::shared_ptr<MicroblogTimeLineProtocol> timeline() {
  return MicroblogServiceManager::currentManager()->timeLineService();
}

}  // namespace

void MicroblogHandpickViewController::loadDefaultData() {
  MicroblogListBaseViewController::loadDefaultData();
  const auto service = timeline();
  if (!service) return;
  // Taken only after the service check, so a missing service never starts a load.
  const std::uint64_t token = startLoad(false);
  service->getHandpickMicroBlogListFromDBCacheIsNeedCount(
      false, kPageSize, false, orgId(), vOrgId(), pageAnswer(false, true, token), cachedPageFailure());
}

void MicroblogHandpickViewController::loadData() {
  MicroblogListBaseViewController::loadData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  // A failed refresh keeps the rows quietly.
  service->getHandpickMicroBlogListFromDBCacheIsNeedCount(false, kPageSize, true, orgId(), vOrgId(),
                                                          pageAnswer(false, false, token),
                                                          pageFailure(false, true, false));
}

void MicroblogHandpickViewController::loadMoreData() {
  MicroblogListBaseViewController::loadMoreData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(true);
  // The number of rows already held is the offset of the next page: with 20 rows the request
  // starts at 20, and with no list yet at 0.
  const std::uint64_t shown = microBlogs() ? microBlogs()->size() : 0;
  service->getHandpickMicroBlogListWithIsNeedCount(false, shown, kPageSize, orgId(), vOrgId(),
                                                   pageAnswer(true, false, token),
                                                   pageFailure(true, true, true));
}

bool MicroblogHandpickViewController::isNeedToHandleAddOrForwardForDraftMircoblog(const Post&) {
  return false;
}
