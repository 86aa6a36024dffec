/*
 * Loads the hot posts of one period from the server: a refresh asks for page 0, a next-page load
 * for a page number worked out from the posts already shown. Both run the base class's step first,
 * stop when there is no timeline service, and hand the outcome to callbacks built by the base
 * class.
 */
#include "social/microblog/square/MicroblogHotWeiboListViewController.h"

#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogTimeLineProtocol.h"

namespace {

std::shared_ptr<MicroblogTimeLineProtocol> timeline() {
  return MicroblogServiceManager::currentManager()->timeLineService();
}

}  // namespace

void MicroblogHotWeiboListViewController::viewDidLoad() {
  MicroblogListBaseViewController::viewDidLoad();
  const auto& table = tableView();
  // Only a table that starts at exactly 64 is moved: y 64 with height 500 becomes y 0 with height
  // 564, so the bottom edge stays put.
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
  service->getHotMicroblogListWithlistType(type_, 0, 0, static_cast<std::int64_t>(kPageSize), true, orgId(),
                                           vOrgId(), hotPageAnswer(false, token),
                                           pageFailure(false, false, true));
}

void MicroblogHotWeiboListViewController::loadMoreData() {
  MicroblogListBaseViewController::loadMoreData();
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(true);
  const std::uint64_t shown = microBlogs() ? microBlogs()->size() : 0;
  // The division drops the remainder and pages count from 0: 40 posts shown give page 2, and so do
  // 45.
  const auto page = static_cast<std::int64_t>(shown / kPageSize);
  service->getHotMicroblogListWithlistType(type_, 0, page, static_cast<std::int64_t>(kPageSize), true,
                                           orgId(), vOrgId(), hotPageAnswer(true, token),
                                           pageFailure(true, false, true));
}
