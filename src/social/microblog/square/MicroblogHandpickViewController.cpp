#include "social/microblog/square/MicroblogHandpickViewController.h"

#include "social/microblog/common/MicroBlogCommonMethods.h"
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

std::uint64_t postCount(const MicroblogListBaseViewController& list) {
  return list.microBlogs() ? list.microBlogs()->size() : 0;
}

}  // namespace

void MicroblogHandpickViewController::loadDefaultData() {
  MicroblogListBaseViewController::loadDefaultData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  service->getHandpickMicroBlogListFromDBCacheIsNeedCount(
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

void MicroblogHandpickViewController::loadData() {
  MicroblogListBaseViewController::loadData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  service->getHandpickMicroBlogListFromDBCacheIsNeedCount(
      false, kPageSize, true, orgId(), vOrgId(),
      [weak = weakOf(this), token](const MicroblogDetailList& page) {
        if (const auto self = weak.lock()) self->loadMicroblogCounter(page, false, false, token);
      },
      [weak = weakOf(this)](const plat::Error&) {
        const auto self = weak.lock();
        if (!self) return;
        self->endRefreshing();
        self->postOptionRightChangeNotificationWithVorgId(self->vOrgId(), self->orgId(), self->optionRight());
        self->hideHud();
      });
}

void MicroblogHandpickViewController::loadMoreData() {
  MicroblogListBaseViewController::loadMoreData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(true);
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

bool MicroblogHandpickViewController::isNeedToHandleAddOrForwardForDraftMircoblog(const Post&) {
  return false;
}
