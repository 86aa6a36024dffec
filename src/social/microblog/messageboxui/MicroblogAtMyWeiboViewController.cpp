/*
 * Loads mention records page by page and turns them into posts in two steps. loadData and
 * loadMoreData ask the interaction service for records, handleData collects their post ids and
 * fetches those posts in one batch, and the resulting page goes to the inherited
 * loadMicroblogCounter. The token from startLoad travels with the page through every step up to
 * that call. atIrtList_ links one page to the next, since its last record gives the key for
 * load-more. Service callbacks hold the page weakly, so a pending request does not keep it alive.
 */
#include "social/microblog/messageboxui/MicroblogAtMyWeiboViewController.h"

#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogConventionProtocol.h"
#include "social/microblog/service/MicroblogServiceManager.h"

namespace {

// Handed to the recorder at the end of each timing. It sets no limit on the requests themselves.
constexpr std::int64_t kSlowThreshold = 2000;

void begin(const char* key) {
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(key);
}

void end(const char* key) {
  MBTimeCostRecord::shareInstance()->endRecordTimeKey(key, std::nullopt, kSlowThreshold);
}

}  // namespace

// Moves a table that starts at y 64 to the top and makes it taller by the same 64, so its bottom
// edge stays put: y 64 with height 600 becomes y 0 with height 664, both ending at 664. A table at
// any other y is left alone, so the shift cannot be applied to one already at 0.
void MicroblogAtMyWeiboViewController::viewDidLoad() {
  MicroblogListBaseViewController::viewDidLoad();
  const auto& table = tableView();
  if (!table || table->frame().origin.y != 64) return;
  auto frame = table->frame();
  frame.origin.y = 0;
  frame.size.height += 64;
  table->setFrame(frame);
}

void MicroblogAtMyWeiboViewController::loadDefaultData() {
  refreshView();
}

void MicroblogAtMyWeiboViewController::endIndicator(bool isLoadMore) {
  if (isLoadMore) {
    endLoadMore();
  } else {
    endRefreshing();
  }
}

void MicroblogAtMyWeiboViewController::loadData() {
  // Posted before the service is looked up, so the notice goes out even when no request can be
  // made.
  MicroblogMessageBoxService::instance()->postUnreadCountChanged(
      MicroblogMessageBoxService::kMentionMicroblog);
  MicroblogListBaseViewController::loadData();
  const auto service = CmtIrtServiceManager::currentManager()->interactionService();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  std::weak_ptr<MicroblogAtMyWeiboViewController> weak =
      std::dynamic_pointer_cast<MicroblogAtMyWeiboViewController>(plat::Object::shared_from_this());
  begin(kFirstPageKey);
  service->getAtMeObjectList(
      kBusinessType, {kObjectType}, kFirstMaxId, kMentionPageSize, orgId(), vOrgId(),
      [weak, token](const CmtIrtInterActionList& list) {
        // The timing ends before the weak pointer is tried, so a record begun for this request is
        // closed even if the page has gone meanwhile. The other callbacks here keep the same
        // order.
        end(kFirstPageKey);
        if (const auto self = weak.lock()) self->handleData(list, false, token);
      },
      [failure = pageFailure(false, false, true)](const plat::Error& error) {
        end(kFirstPageKey);
        failure(error);
      });
}

void MicroblogAtMyWeiboViewController::loadMoreData() {
  MicroblogListBaseViewController::loadMoreData();
  const auto service = CmtIrtServiceManager::currentManager()->interactionService();
  // The next key is read from atIrtList_.back(), which must not be called on an empty vector.
  if (!service || atIrtList_.empty()) {
    endLoadMore();
    return;
  }
  const std::uint64_t token = startLoad(true);
  std::weak_ptr<MicroblogAtMyWeiboViewController> weak =
      std::dynamic_pointer_cast<MicroblogAtMyWeiboViewController>(plat::Object::shared_from_this());
  begin(kNextPageKey);
  service->getAtMeObjectList(
      kBusinessType, {kObjectType}, atIrtList_.back().interactionID, kMentionPageSize, orgId(), vOrgId(),
      [weak, token](const CmtIrtInterActionList& list) {
        end(kNextPageKey);
        if (const auto self = weak.lock()) self->handleData(list, true, token);
      },
      [failure = pageFailure(true, false, true)](const plat::Error& error) {
        end(kNextPageKey);
        failure(error);
      });
}

void MicroblogAtMyWeiboViewController::handleData(const CmtIrtInterActionList& list, bool isLoadMore,
                                                  std::uint64_t token) {
  if (list.count == 0) return shouldLoadMoreWithInteractionList(list, isLoadMore, token);
  // Replaced, not appended to: the list holds the newest page alone, so back() is the last of its
  // records with a post id. If a page brings records 90, 85 and 81 and 81 has no post id, 85
  // becomes the key of the next request.
  atIrtList_.clear();
  std::vector<std::string> ids;
  for (const auto& record : list.interactionList) {
    if (!record.objectID || record.objectID->empty()) continue;
    ids.push_back(*record.objectID);
    atIrtList_.push_back(record);
  }
  // Records came but none names a post, so the batch request is skipped and the page ends like one
  // without records.
  if (ids.empty()) return shouldLoadMoreWithInteractionList(list, isLoadMore, token);
  const auto service = MicroblogServiceManager::currentManager()->microblogService();
  if (!service) return endIndicator(isLoadMore);
  // Finished by the records, not the posts: a deleted post must not end the list early.
  const bool isFinished = list.interactionList.size() < kMentionPageSize;
  std::weak_ptr<MicroblogAtMyWeiboViewController> weak =
      std::dynamic_pointer_cast<MicroblogAtMyWeiboViewController>(plat::Object::shared_from_this());
  // Third timing key, kept apart from the record requests, so the post fetch is measured on its
  // own for first and later pages alike.
  begin(kPostsKey);
  service->getMicroblogDetailList(
      ids, orgId(), vOrgId(),
      [weak, isLoadMore, isFinished, token](const std::vector<MicroblogInfo>& posts) {
        end(kPostsKey);
        const auto self = weak.lock();
        if (!self) return;
        // The flag worked out from the records is put on the page of posts. Ten records of which
        // three lack a post id ask for seven posts, yet 10 < 10 is false and the list stays open
        // for more.
        MicroblogDetailList page;
        page.items = posts;
        page.isFinished = isFinished;
        self->loadMicroblogCounter(page, isLoadMore, false, token);
      },
      [weak, isLoadMore](const plat::Error& error) {
        end(kPostsKey);
        const auto self = weak.lock();
        if (!self) return;
        // The indicator is ended here because loadMicroblogCounter is not reached on this path.
        // The rows are not touched.
        self->endIndicator(isLoadMore);
        MicroBlogCommonMethods::showMicroblogError(error, self->view());
      });
}

void MicroblogAtMyWeiboViewController::shouldLoadMoreWithInteractionList(const CmtIrtInterActionList& list,
                                                                         bool isLoadMore,
                                                                         std::uint64_t token) {
  const bool isFinished = list.interactionList.size() < kMentionPageSize;
  // An empty later page adds nothing, so the shown posts stay and the table is reloaded just to
  // carry the new finished state.
  if (isLoadMore) {
    endLoadMore();
    reloadTable(isFinished, false);
    return;
  }
  // A first page without posts empties the list through the base, which shows its empty row.
  MicroblogDetailList empty;
  empty.isFinished = isFinished;
  loadMicroblogCounter(empty, false, false, token);
}
