/*
 * Loads one message-box list page by page and hands the answers to the page's controller. loadData
 * and loadMoreData both go through load, which notes the list's generation, calls the subclass's
 * requestList and checks the generation again when the answer arrives. A current answer updates
 * the records and then the table through reloadTable; an outdated one merely ends its animation.
 * The subclasses at the end supply the service call and the matching unread count.
 */
#include "social/forum/messagebox/MessageBoxListDecorator.h"

#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVRefreshControl.h"
#include "uikit/QYVToastHud.h"

std::shared_ptr<MyMessageBoxChildViewController> MessageBoxListDecorator::page() const {
  // Null when the controller is gone or is of another type; load and reloadTable then return
  // without doing anything.
  return std::dynamic_pointer_cast<MyMessageBoxChildViewController>(controller());
}

void MessageBoxListDecorator::loadData() {
  ForumBaseControllerDecorator::loadData();
  load(MyMessageBoxService::kWayTypeFirstPage);
}

void MessageBoxListDecorator::loadMoreData() {
  ForumBaseControllerDecorator::loadMoreData();
  load(MyMessageBoxService::kWayTypeNextPage);
}

void MessageBoxListDecorator::load(std::int64_t wayType) {
  const bool firstPage = wayType == MyMessageBoxService::kWayTypeFirstPage;
  const auto shown = page();
  if (!shown) return;
  std::weak_ptr<MyMessageBoxChildViewController> weak = shown;
  // A first page (a pull) starts the list over; a next page continues the list it was asked for.
  const std::uint64_t asked = firstPage ? shown->nextGeneration() : shown->generation();
  // The callbacks share ownership of the decorator, so it lives until the answer, while they hold
  // the page weakly and a pending request does not keep it alive.
  const auto self = std::static_pointer_cast<MessageBoxListDecorator>(shared_from_this());
  auto endAnimation = [firstPage](plat::TableView& table) {
    if (firstPage)
      QYV_endRefreshing(table);
    else
      QYV_endLoadMore(table);
  };
  // The list comes newest first: its first rows are the ones not read before.
  const std::uint64_t unread = firstPage ? unreadCount() : 0;
  // The unread count was read before this request goes out, because the service resets it; asking
  // for it in the callback could give 0.
  requestList(
      wayType,
      [self, weak, firstPage, endAnimation, unread, asked](bool hasMore, Records records) {
        const auto controller = weak.lock();
        if (!controller) return;
        // Example: a next page is asked for at generation 4 and a pull then moves the page to 5.
        // The late answer finds 5 != 4, so its rows are not appended to the new list, but its
        // load-more animation still has to end.
        if (controller->generation() != asked) {
          if (controller->contentTableView()) endAnimation(*controller->contentTableView());
          return;
        }
        if (firstPage) {
          // Records and new count are set before reloadTable, so the reload works from the new
          // state.
          controller->setContentArray(std::move(records));
          controller->setNewCount(static_cast<std::size_t>(unread));
        } else
          controller->appendContent(records);
        self->reloadTable(hasMore);
        if (controller->contentTableView()) endAnimation(*controller->contentTableView());
      },
      [weak, endAnimation, firstPage, asked](const std::string& message) {
        const auto controller = weak.lock();
        if (!controller) return;
        // The animation ends before the generation check, so an outdated failure stops its spinner
        // too but shows no message.
        if (controller->contentTableView()) endAnimation(*controller->contentTableView());
        if (controller->generation() != asked) return;
        QYVToastHud::instance()->show(true, message, controller->view());
        const auto& shown = controller->contentArray();
        // The failure view is for a page with nothing to show, whether its array is missing or
        // empty; rows already there stay visible under the toast.
        if (firstPage && (!shown || shown->empty())) controller->showLoadFailure(message);
      });
}

void MessageBoxListDecorator::reloadTable(bool hasMore) {
  const auto controller = page();
  if (!controller || !controller->contentTableView()) return;
  auto& table = *controller->contentTableView();
  // A table without a load-more control skips the flag and still reloads.
  if (const auto control = PullToRefresh::loadMoreControl(table)) {
    if (const auto content = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()))
      content->setLoadMoreFlag(hasMore ? 0 : 1);
  }
  table.reloadData();
}

void PraiseMessageBoxDecorator::requestList(std::int64_t wayType, Answer success,
                                            MyMessageBoxService::ListFailure failure) {
  // The records adapter turns the service's typed vector into the common Records, so load can
  // treat the four lists alike.
  MyMessageBoxService::instance()->getPraiseListWithWayType(
      wayType, records<UIMessageBoxInterAction>(std::move(success)), std::move(failure));
}

void AtMessageBoxDecorator::requestList(std::int64_t wayType, Answer success,
                                        MyMessageBoxService::ListFailure failure) {
  MyMessageBoxService::instance()->getMentionListWithWayType(
      wayType, records<UIMessageBoxInterAction>(std::move(success)), std::move(failure));
}

void ReplyPostMessageBoxDecorator::requestList(std::int64_t wayType, Answer success,
                                               MyMessageBoxService::ListFailure failure) {
  MyMessageBoxService::instance()->getThreadListWithWayType(
      wayType, records<UIMessageBoxThread>(std::move(success)), std::move(failure));
}

void ReplyThreadMessageBoxDecorator::requestList(std::int64_t wayType, Answer success,
                                                 MyMessageBoxService::ListFailure failure) {
  MyMessageBoxService::instance()->getCommentListWithWayType(
      wayType, records<UIMessageBoxComment>(std::move(success)), std::move(failure));
}

// Each unreadCount must name the same list as its class's requestList, or the new count would be
// applied to the wrong rows.
std::uint64_t PraiseMessageBoxDecorator::unreadCount() const {
  return MyMessageBoxService::instance()->getUnreadPraiseNum();
}

std::uint64_t AtMessageBoxDecorator::unreadCount() const {
  return MyMessageBoxService::instance()->getUnreadMentionNum();
}

std::uint64_t ReplyPostMessageBoxDecorator::unreadCount() const {
  return MyMessageBoxService::instance()->getUnreadThreadNum();
}

std::uint64_t ReplyThreadMessageBoxDecorator::unreadCount() const {
  return MyMessageBoxService::instance()->getUnreadCommentNum();
}
