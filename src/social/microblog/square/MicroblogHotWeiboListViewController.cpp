#include "social/microblog/square/MicroblogHotWeiboListViewController.h"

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

void MicroblogHotWeiboListViewController::viewDidLoad() {
  MicroblogListBaseViewController::viewDidLoad();
  const auto& table = tableView();
  if (!table || table->frame().origin.y != 64) return;
  plat::Rect frame = table->frame();
  frame.origin.y = 0;
  frame.size.height += 64;
  table->setFrame(frame);
}

void MicroblogHotWeiboListViewController::loadDefaultData() {
  refreshView();
}

void MicroblogHotWeiboListViewController::loadData() {
  MicroblogListBaseViewController::loadData();
  const auto service = timeline();
  if (!service) return;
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
