/*
 * Gives the comment screens their shared operations on a list of comments and its table. Deletion
 * is the main path: the service is asked first, and the list and table change only once it has
 * answered. Comments are found again by id at that point, because the list may have changed
 * meanwhile. The vector and section 0 of the table must stay in step, as an index in one is used
 * as the row in the other.
 */
#include "social/activity/ui/ACCommentList.h"

#include "foundation/categories/ZXUStringHelper.h"
#include "platform/ui/TableView.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "uikit/QYVToastHud.h"

std::shared_ptr<CmtIrtCommentProtocol> ac_comments::service() {
  return CmtIrtServiceManager::currentManager()->commentService();
}

// An id of 0 means nobody is signed in; without that test, a comment whose userID is 0 would count
// as the reader's own.
bool ac_comments::isOwn(const CmtIrtComment& comment) {
  const std::uint64_t me = ActivityManager::signedInUid();
  return me != 0 && comment.userID == me;
}

std::optional<std::size_t> ac_comments::indexOf(const std::vector<CmtIrtComment>& comments,
                                                const std::string& uuid) {
  // A comment without an id never matches, not even an empty uuid.
  for (std::size_t i = 0; i < comments.size(); ++i)
    if (comments[i].uuid && *comments[i].uuid == uuid) return i;
  return std::nullopt;
}

plat::Value ac_comments::noticeObject(const CmtIrtComment& comment) {
  return CmtIrtComment::fields().write(comment);
}

void ac_comments::toast(const std::shared_ptr<plat::View>& view, const std::string& text) {
  if (view) QYVToastHud::instance()->show(true, text, view, QYVToastHud::kInViewDelay);
}

// The vector is held as a raw pointer, so `owner` must be the object that keeps it alive. Both
// handlers lock the owner first and do nothing once it or the table is gone. An empty id or an
// absent service returns without any callback.
void ac_comments::deleteComment(const std::shared_ptr<plat::TableView>& table,
                                std::vector<CmtIrtComment>* comments, const std::shared_ptr<void>& owner,
                                const std::string& uuid, long row,
                                std::function<std::shared_ptr<plat::View>()> hudView,
                                std::function<void()> deleted) {
  if (zxu_stringIsEmpty(uuid)) return;
  const auto svc = service();
  if (!svc) return;
  const std::weak_ptr<void> weakOwner = owner;
  const std::weak_ptr<plat::TableView> weakTable = table;
  svc->deleteComment(
      uuid,
      [weakOwner, weakTable, comments, uuid, deleted](const CmtIrtComment&) {
        const auto alive = weakOwner.lock();
        const auto table = weakTable.lock();
        if (!alive || !table) return;
        // If row 3 was swiped and the comment now sits at 5, row 5 is removed. If it is no longer
        // listed, nothing changes and `deleted` does not run.
        const auto at = indexOf(*comments, uuid);
        if (!at) return;
        comments->erase(comments->begin() + static_cast<std::ptrdiff_t>(*at));
        table->deleteRows({plat::IndexPath::forRow(static_cast<long>(*at), 0)},
                          plat::TableView::RowAnimation::Top);
        if (deleted) deleted();
      },
      [weakOwner, weakTable, row, hudView](const plat::Error& error) {
        const auto alive = weakOwner.lock();
        const auto table = weakTable.lock();
        if (!alive || !table) return;
        // The table may have shrunk since the swipe, so the old row is reloaded only if it still
        // exists.
        if (row >= 0 && row < table->numberOfRows(0))
          table->reloadRows({plat::IndexPath::forRow(row, 0)}, plat::TableView::RowAnimation::Right);
        // The view is asked for only now, when the error is shown; without one, toast does
        // nothing.
        toast(hudView ? hudView() : nullptr, ActivityComponentHelper::parseError(error));
      });
}
