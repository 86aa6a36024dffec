/*
 * Lists the posts of one circle on top of the common list code. Each load method calls the base,
 * takes a token and passes the circle id to the timeline service, with callbacks built by the base
 * that hand the page back to it. The circle id also decides which queued drafts and which newly
 * made posts belong in the list. initWithCircleName must run before the view loads, because the
 * first request already needs the id.
 */
#include "social/microblog/timeline/MicroblogCircleViewController.h"

#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/common/MicroblogSendQueue.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogTimeLineProtocol.h"

void MicroblogCircleViewController::initWithCircleName(std::string circleName, std::string circleId,
                                                       std::uint64_t orgId, std::uint64_t vOrgId) {
  // Must come before setScopeType: initWithOrgId sets the scope type to "0" and would undo the
  // circle's own.
  initWithOrgId(orgId, vOrgId);
  circleId_ = std::move(circleId);
  circleName_ = std::move(circleName);
  setScopeType(kCircleScopeType);
}

void MicroblogCircleViewController::loadDefaultData() {
  MicroblogListBaseViewController::loadDefaultData();
  const auto service = MicroblogServiceManager::currentManager()->timeLineService();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  // The true flag marks the default page, which reloadTable follows with a refresh;
  // cachedPageFailure starts the same refresh, so loadData comes next in both cases.
  service->getCircleMicroBlogListFromDBWithCircleId(circleId_, false, kPageSize, false, orgId(), vOrgId(),
                                                    pageAnswer(false, true, token), cachedPageFailure());
}

void MicroblogCircleViewController::loadData() {
  MicroblogListBaseViewController::loadData();
  const auto service = MicroblogServiceManager::currentManager()->timeLineService();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  // On failure the refresh ends, the known option right is announced again and the error is shown.
  service->getCircleMicroBlogListFromDBWithCircleId(circleId_, false, kPageSize, true, orgId(), vOrgId(),
                                                    pageAnswer(false, false, token),
                                                    pageFailure(false, true, true));
}

void MicroblogCircleViewController::loadMoreData() {
  MicroblogListBaseViewController::loadMoreData();
  const auto service = MicroblogServiceManager::currentManager()->timeLineService();
  const auto last = lastServerMicroBlogMID();
  // No request is made on this path, so no callback would end the animation; it has to be ended
  // here. No token is taken either.
  if (!service || !last) {
    endLoadMore();
    return;
  }
  const std::uint64_t token = startLoad(true);
  service->getCircleMicroBlogList(*last, circleId_, false, kPageSize, orgId(), vOrgId(),
                                  pageAnswer(true, false, token), pageFailure(true, false, true));
}

MicroblogListBaseViewController::Posts MicroblogCircleViewController::getDraftMicroblogs() {
  Posts drafts;
  // The queue is already chosen by the organisation pair, so only circle and scope type are
  // compared. applyRows calls this on every refreshed first page, which takes the drafts anew from
  // the queue.
  const auto queue = MicroblogSendQueue::sendMangerWithOrgId(orgId(), vOrgId());
  if (!queue) return drafts;
  for (const auto& post : queue->sendArray())
    if (post && post->microblog.scopeID == circleId_ && post->microblog.scopeType == scopeType())
      drafts.push_back(post);
  return drafts;
}

bool MicroblogCircleViewController::isNeedToHandleAddOrForwardForDraftMircoblog(const Post& post) {
  // The base test must stay first: it refuses a null post, and the circle id is read only after it
  // has passed.
  return MicroblogListBaseViewController::isNeedToHandleAddOrForwardForDraftMircoblog(post) &&
         post->microblog.scopeID == circleId_;
}

void MicroblogCircleViewController::registerScreen() {
  MicroblogScreenFactory::registerScreen(
      kScreen, [](const plat::Value& arguments) -> plat::ViewControllerPtr {
        // The page must be owned by a shared_ptr before its view loads, because the base obtains
        // weak pointers to itself for its callbacks.
        auto page = std::make_shared<MicroblogCircleViewController>();
        page->initWithCircleName(arguments["circleName"].stringValue(), arguments["circleId"].stringValue(),
                                 arguments["orgId"].unsignedLongLongValue(),
                                 arguments["vOrgId"].unsignedLongLongValue());
        return page;
      });
}
