#include "social/microblog/square/MicroblogMyFollowViewController.h"

#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogTimeLineProtocol.h"

namespace {

template <class T>
std::weak_ptr<T> weakOf(T* list) {
  return std::dynamic_pointer_cast<T>(list->plat::Object::shared_from_this());
}

std::shared_ptr<MicroblogTimeLineProtocol> timeline() {
  return MicroblogServiceManager::currentManager()->timeLineService();
}

void endTiming() {
  MBTimeCostRecord::shareInstance()->endRecordTimeKey(MicroblogMyFollowViewController::kTimeKey, std::nullopt,
                                                      MicroblogMyFollowViewController::kSlowThreshold);
}

}  // namespace

void MicroblogMyFollowViewController::loadDefaultData() {
  MicroblogListBaseViewController::loadDefaultData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  service->getMyFollowMicroBlogListFromDBCacheIsNeedCount(
      false, kPageSize, false, orgId(), vOrgId(),
      [weak = weakOf(this), token](const MicroblogDetailList& page) {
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
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimeKey);
  service->getMyFollowMicroBlogListFromDBCacheIsNeedCount(
      false, kPageSize, true, orgId(), vOrgId(),
      [weak = weakOf(this), token](const MicroblogDetailList& page) {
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
