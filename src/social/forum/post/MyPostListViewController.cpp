/*
 * Lists the user's posts from one service call, used for both first and further pages, and asks
 * for praise counters after each answer. `postIDArray_` holds only the ids of the rows made by the
 * last answer, and loadPostPriaseNum reads it, so it is set before that call. Notifications edit
 * the rows directly between loads, which is why row counts need not be whole pages. A further page
 * is applied only if no first page has replaced the list since it was asked for.
 */
#include "social/forum/post/MyPostListViewController.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/UIForumSendingPostInfo.h"
#include "social/forum/postlist/SubscribePostCellHandler.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

namespace {

// Gives one id per row in row order; a post without a uuid still takes a place, as an empty
// string.
std::vector<std::string> idsOf(const std::vector<std::shared_ptr<UIForumPostInfo>>& rows) {
  std::vector<std::string> ids;
  for (const auto& row : rows)
    ids.push_back(row->postInfo.uuid.value_or(""));
  return ids;
}

}  // namespace

void MyPostListViewController::initContentView() {
  ForumPostListPage::initContentView();
  buildListTable(ForumComponentHelper::localizedString("PostListViewController.MyPost"));
  auto handler = std::make_shared<SubscribePostCellHandler>(plat::shared(this), nullptr);
  handler->setPostType(1);
  setCellHandler(std::move(handler));
  // The first load goes through the pull control, so it shows the same animation as a refresh by
  // hand. The table and its cell handler have to be in place by then.
  QYV_beginRefreshing(*contentTableView());
}

void MyPostListViewController::viewDidLoad() {
  ForumPostListPage::viewDidLoad();
  observeListEdits();
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto self = plat::shared(this);
  std::weak_ptr<MyPostListViewController> weak = self;
  center->addObserver(self, kCreateNotification, [weak](const plat::Notification& note) {
    if (const auto page = weak.lock()) page->handlePostCreate(note.object);
  });
  center->addObserver(self, kDeleteNotification, [weak](const plat::Notification& note) {
    if (const auto page = weak.lock()) page->handlePostDelete(note.object);
  });
}

void MyPostListViewController::refreshView() {
  if (contentTableView()) QYV_beginRefreshing(*contentTableView());
}

void MyPostListViewController::loadData() {
  ForumPostListPage::loadData();
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    endRefreshing();
    // Rows from an earlier load stay on show while offline; the failure takes their place only
    // when there are none.
    if (rowCount() == 0) showOfflineFailure();
    return;
  }
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimingLabel);
  std::weak_ptr<MyPostListViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->postService()->getMyPostList(
      false, 0, kPageSize,
      [weak](const std::vector<ForumPostInfo>& answer) {
        const auto page = weak.lock();
        if (!page) return;
        // From here on a load-more asked for earlier no longer matches the generation, so its
        // answer cannot be appended to the new rows.
        page->nextGeneration();
        page->postIDArray_ = idsOf(page->replaceRows(answer));
        page->nowIndex_ = 0;
        // A short page marks the end: 20 posts leave load-more open, 19 close it.
        page->setNoMoreData(answer.size() < kPageSize);
        page->loadPostPriaseNum();
        page->reloadTable();
        page->endRefreshing();
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTimingLabel, "", kWriteThreshold);
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        page->endRefreshing();
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTimingLabel, "", kWriteThreshold);
        page->firstPageFailed(error);
      });
}

void MyPostListViewController::loadMoreData() {
  ForumPostListPage::loadMoreData();
  // With fewer than 20 rows there is no full first page, hence nothing further to ask for.
  if (!ForumPostProgress::isNetworkAvaible(true) || rowCount() < kPageSize) {
    endLoadMore();
    return;
  }
  const std::uint64_t asked = generation();
  // Whole pages already listed: 40 rows ask for page 2. Edits can shift this: after one deletion
  // 39 rows give 39 / 20 = 1, so page 1 is asked for again, and appendRows adds only those of its
  // posts that are not listed yet.
  const auto pageNumber = static_cast<std::uint32_t>(rowCount() / kPageSize);
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimingLabel);
  std::weak_ptr<MyPostListViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->postService()->getMyPostList(
      false, pageNumber, kPageSize,
      [weak, asked](const std::vector<ForumPostInfo>& answer) {
        const auto page = weak.lock();
        if (!page) return;
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTimingLabel, "", kWriteThreshold);
        if (asked != page->generation()) {
          page->endLoadMore();
          return;
        }
        // Judged by the size of the answer and not by the rows added, since a full page may hold
        // posts that are already listed.
        page->setNoMoreData(answer.size() < kPageSize);
        // Index of the first new row, so it is read before appendRows changes the count.
        page->nowIndex_ = static_cast<long>(page->rowCount());
        page->postIDArray_ = idsOf(page->appendRows(answer));
        page->loadPostPriaseNum();
        page->reloadTable();
        page->endLoadMore();
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        ForumComponentHelper::showForumError(error, page->view());
        page->endLoadMore();
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTimingLabel, "", kWriteThreshold);
      });
}

void MyPostListViewController::loadPostPriaseNum() {
  loadCounters(postIDArray_);
}

// Puts a newly created post at the top without asking the server. The success toast is queued
// first, so it shows even when `result` cannot be read as a post and the list stays unchanged.
void MyPostListViewController::handlePostCreate(const plat::Value& object) {
  std::weak_ptr<MyPostListViewController> weak = plat::shared(this);
  plat::dispatchMainAsync([weak] {
    if (const auto page = weak.lock())
      QYVToastHud::instance()->show(true, ForumComponentHelper::localizedString(kSendSuccessKey),
                                    page->view());
  });
  const auto created = ForumPostInfo::fromJSONDictionary(object["result"]);
  if (!created) return;
  // The editor's sending record may stand in the list; it gives way to the created post.
  if (const auto sending = object["sending"].as<UIForumSendingPostInfo>()) {
    // The search goes over the raw row values, because a sending record is another type than a
    // post and is found by being the same object, not by id. Other rows give null here and never
    // match. The loop must stop after the removal, as `rows` refers to the list being changed.
    const auto& rows = ForumMutableList::itemsOf(rowsData());
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].as<UIForumSendingPostInfo>() == sending) {
        removeRow(i);
        break;
      }
  }
  // A refresh may have fetched the new post before this notification came; the listed row is taken
  // out first so that the post appears once, at the top.
  if (created->uuid) {
    if (const auto listed = indexOf(*created->uuid)) removeRow(*listed);
  }
  insertRow(0, UIForumPostInfo::initUIForumPostInfo(*created));
  reloadTable();
}

// Expects the post id as a string; other objects, and posts that are not in this list, change
// nothing.
void MyPostListViewController::handlePostDelete(const plat::Value& object) {
  if (!object.isString()) return;
  const auto index = indexOf(object.stringValue());
  if (!index) return;
  removeRow(*index);
  reloadTable();
}
