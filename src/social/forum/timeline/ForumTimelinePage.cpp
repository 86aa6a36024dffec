/*
 * Shared base of the timeline pages: builds the post list, takes in pages of posts, fetches their
 * counters and drops deleted posts. takeFirstPage and takeNextPage store the ids of the page just
 * added in postIDArray_, and loadPostPriaseNum asks for the counters of those ids, so it has to
 * follow one of them. Neither take method reloads the table; here that happens when the counters
 * arrive.
 */
#include "social/forum/timeline/ForumTimelinePage.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/postlist/SubscribePostCellHandler.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// A post without a uuid yields an empty string, so the result has one entry per row in the same
// order.
std::vector<std::string> idsOf(const std::vector<std::shared_ptr<UIForumPostInfo>>& rows) {
  std::vector<std::string> ids;
  ids.reserve(rows.size());
  for (const auto& row : rows)
    ids.push_back(row->postInfo.uuid.value_or(""));
  return ids;
}

}  // namespace

void ForumTimelinePage::buildTimeline(long postType) {
  ForumPostListPage::initContentView();
  const auto navigation = navigationController();
  setIsBeforeNavHidden(navigation && navigation->isNavigationBarHidden());
  setIsNextNavHidden(true);
  buildListTable();
  auto handler = std::make_shared<SubscribePostCellHandler>(plat::shared(this), nullptr);
  handler->setPostType(postType);
  setCellHandler(std::move(handler));
  // Comes last, because the refresh leads to rows that need the table and its cell handler in
  // place.
  QYV_beginRefreshing(*contentTableView());
}

void ForumTimelinePage::viewDidLoad() {
  ForumPostListPage::viewDidLoad();
  observeListEdits();
  const auto self = plat::shared(this);
  std::weak_ptr<ForumTimelinePage> weak = self;
  // The observer captures the page weakly, so a notice that arrives after the page is gone does
  // nothing.
  plat::NotificationCenter::defaultCenter()->addObserver(self, kDeleteNotification,
                                                         [weak](const plat::Notification& note) {
                                                           if (const auto page = weak.lock())
                                                             page->handlePostDelete(note.object);
                                                         });
}

void ForumTimelinePage::viewDidAppear(bool animated) {
  ForumPostListPage::viewDidAppear(animated);
  setIsNextNavHidden(true);
}

void ForumTimelinePage::refreshView() {
  if (contentTableView()) QYV_beginRefreshing(*contentTableView());
}

void ForumTimelinePage::takeFirstPage(const std::vector<ForumPostInfo>& posts) {
  nextGeneration();
  // The ids come from the rows that replaceRows returns, not from the posts passed in.
  postIDArray_ = idsOf(replaceRows(posts));
  nowIndex_ = 0;
}

void ForumTimelinePage::takeNextPage(const std::vector<ForumPostInfo>& posts) {
  // Read before appending, so it is the index of the first new row: with 20 rows held, it becomes
  // 20.
  nowIndex_ = static_cast<std::int64_t>(rowCount());
  postIDArray_ = idsOf(appendRows(posts));
}

void ForumTimelinePage::loadPostPriaseNum() {
  if (postIDArray_.empty() || !ForumPostProgress::isNetworkAvaible(true)) return;
  std::weak_ptr<ForumTimelinePage> weak = plat::shared(this);
  // postIDArray_ may belong to another page of posts by the time the reply comes, so the counters
  // are applied against the ids that were sent.
  const auto asked = postIDArray_;
  CmtIrtServiceManager::currentManager()->counterService()->getObjectCounterList(
      kBusinessType, kObjectType, asked,
      [weak, asked](const CmtIrtObjectCounterList& counters) {
        const auto page = weak.lock();
        if (!page) return;
        page->applyCounters(counters, asked);
        page->nowIndex_ = static_cast<std::int64_t>(page->rowCount());
        page->reloadTable();
      },
      [weak](const plat::Error&) {
        const auto page = weak.lock();
        // The subclass decides through reloadsOnCounterFailure whether the rows are shown without
        // fresh counters.
        if (page && page->reloadsOnCounterFailure()) page->reloadTable();
      });
}

void ForumTimelinePage::handlePostDelete(const plat::Value& object) {
  // The notification's object has to be the post's id as a string; other types, and ids not in
  // this list, are ignored without a reload.
  if (!object.isString()) return;
  const auto index = indexOf(object.stringValue());
  if (!index) return;
  removeRow(*index);
  reloadTable();
}
