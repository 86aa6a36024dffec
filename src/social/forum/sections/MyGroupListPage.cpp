/*
 * Keeps a paged list of the user's sections current from two sides: answers of the section service
 * and notifications from other pages. Subclasses supply the service call, the timing label and the
 * handler chain, and the paging here is the same for them. A first-page load takes a new
 * generation and replaces the rows, while loading more appends under the current one, so an answer
 * overtaken by a newer pull is dropped. The notification handlers edit the rows in place and
 * reload the table without asking the server.
 */
#include "social/forum/sections/MyGroupListPage.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "uikit/QYVPullToRefresh.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

void MyGroupListPage::viewDidLoad() {
  ForumSectionListPage::viewDidLoad();
  initCellHandler();
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto self = plat::shared(this);
  std::weak_ptr<MyGroupListPage> weak = self;
  // The callback holds the page weakly, so it does not keep the page alive and does nothing after
  // it is gone. Handlers receive the notification's object, not the notification itself.
  const auto observe = [&](const char* name, void (MyGroupListPage::*handler)(const plat::Value&)) {
    center->addObserver(self, name, [weak, handler](const plat::Notification& note) {
      if (const auto page = weak.lock()) ((*page).*handler)(note.object);
    });
  };
  // Pages that answer false are not told of sections followed elsewhere, though they still take
  // cancelled, created and role-change notices.
  if (observesFollow()) observe(kFollowSectionNotification, &MyGroupListPage::handleFollowSection);
  observe(kCancelFollowSectionNotification, &MyGroupListPage::handleCancelFollowSection);
  observe(kCreateSectionNotification, &MyGroupListPage::handleCreateSectionSuccess);
  observe(kRoleChangeNotification, &MyGroupListPage::handleRoleChange);
  observeSectionEdits();
}

void MyGroupListPage::initContentView() {
  ForumSectionListPage::initContentView();
  const auto table = contentTableView();
  table->setFrame(view()->bounds());
  table->setBackgroundColor(plat::Color::clearColor());
  table->setAutoresizingMask(plat::kFlexibleSize);
  // The background is optional; without one the clear table simply lies over the page's own view.
  if (auto background =
          ForumComponentHelper::getBgViewImageWithImageKey(kBackgroundImageKey, kBackgroundColorKey)) {
    background->setFrame(table->bounds());
    // It follows the page as its holder sizes it, as the list does: no part of it lies past the page.
    background->setAutoresizingMask(plat::kFlexibleSize);
    view()->insertSubviewBelow(background, table);
  }
  addPullControls();
  // Comes after addPullControls, so the refresh control exists when it is started. This is what
  // sets off the first load.
  QYV_beginRefreshing(*table);
}

void MyGroupListPage::loadData() {
  // Leaves before a new generation is taken, so a pull without network does not outdate an answer
  // that is still on its way. The rows stay as they are.
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    endRefreshing();
    return;
  }
  // Kept as a string that the callbacks copy, so the timing is ended under the very label it was
  // begun with.
  const std::string label = timingLabel();
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(label);
  std::weak_ptr<MyGroupListPage> weak = plat::shared(this);
  // The method is called through the member pointer from serviceCall(), which is how one loader
  // serves different lists; MyAllGroupViewController, for example, gives getMyFollowSectionList.
  const auto service = ForumServiceManager::currentManager()->sectionService();
  const std::uint64_t asked = nextGeneration();
  ((*service).*serviceCall())(
      false, 0, kPageSize,
      [weak, label, asked](const std::optional<std::vector<ForumSectionInfo>>& sections) {
        const auto page = weak.lock();
        if (!page) return;
        if (page->generation() == asked) {
          // A missing list is treated as an empty one and clears the rows.
          const auto rows = sections.value_or(std::vector<ForumSectionInfo>{});
          page->replaceSections(rows);
          page->shouldLoadMore(rows.size());
          page->reloadTable();
        }
        page->endRefreshing();
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "", kWriteThreshold);
      },
      [weak, label, asked](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        page->endRefreshing();
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "", kWriteThreshold);
        // An outdated failure must not replace the rows of a newer load, though its refresh has
        // been ended above all the same.
        if (page->generation() == asked) page->firstPageFailed(error);
      });
}

void MyGroupListPage::loadMoreData() {
  if (!ForumPostProgress::isNetworkAvaible(true) || rowCount() < kPageSize) {
    endLoadMore();
    return;
  }
  const std::string label = timingLabel();
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(label);
  std::weak_ptr<MyGroupListPage> weak = plat::shared(this);
  const auto service = ForumServiceManager::currentManager()->sectionService();
  // The current generation is only read. The division below drops the remainder, so with 20 a page
  // both 20 rows and 21, after one was inserted by a notice, ask for page 1.
  const std::uint64_t asked = generation();
  ((*service).*serviceCall())(
      false, static_cast<std::uint32_t>(rowCount() / kPageSize), kPageSize,
      [weak, label, asked](const std::optional<std::vector<ForumSectionInfo>>& sections) {
        const auto page = weak.lock();
        if (!page) return;
        // A pull since the page was asked for started the list over without it.
        if (page->generation() == asked) {
          const auto rows = sections.value_or(std::vector<ForumSectionInfo>{});
          page->appendSections(rows);
          page->shouldLoadMore(rows.size());
          page->reloadTable();
        }
        page->endLoadMore();
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "", kWriteThreshold);
      },
      [weak, label](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        page->endLoadMore();
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "", kWriteThreshold);
        // Rows already loaded stay, and the error is shown over them whatever the generation.
        ForumComponentHelper::showForumError(error, page->view());
      });
}

// Shared by the follow and create notices. An object that does not yield a section is ignored,
// without a reload.
void MyGroupListPage::insertPosted(const plat::Value& object) {
  const auto posted = ForumSectionInfoObject::from(object);
  if (!posted) return;
  insertSection(posted);
  reloadTable();
}

void MyGroupListPage::handleFollowSection(const plat::Value& object) {
  insertPosted(object);
}

void MyGroupListPage::handleCreateSectionSuccess(const plat::Value& object) {
  insertPosted(object);
}

// The object is expected to be the section's id as a string. A section that is not among the
// loaded rows changes nothing.
void MyGroupListPage::handleCancelFollowSection(const plat::Value& object) {
  if (!object.isString()) return;
  const auto index = indexOf(object.stringValue());
  if (!index) return;
  removeSectionAt(*index);
  reloadTable();
}

// Expects a dictionary with section_id, user_id and role. The notice may concern another member,
// so it counts only when user_id equals the signed-in user's id; with nobody signed in it is
// ignored.
void MyGroupListPage::handleRoleChange(const plat::Value& object) {
  if (!object.isDictionary() || !object["section_id"].isString()) return;
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  if (!user || object["user_id"].unsignedLongLongValue() != user->uid()) return;
  const auto index = indexOf(object["section_id"].stringValue());
  if (!index) return;
  const auto role = static_cast<std::uint32_t>(object["role"].unsignedLongLongValue());
  // Role 0 takes the section off the list. Another value, such as 2, is written into the listed
  // section itself, and the reload then draws the row from it.
  if (role == 0)
    removeSectionAt(*index);
  else
    sectionAt(*index)->info.role = role;
  reloadTable();
}
