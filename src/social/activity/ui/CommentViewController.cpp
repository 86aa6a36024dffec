/*
 * Shows an activity's comments page by page and lets the user write, delete and report them.
 * dataArray is the one list behind the table: loadData replaces it, loadMoreData appends to it,
 * sendComment puts the new comment in front, and deleteCommentWithCommentId hands it to a shared
 * helper. The list requests start on a global queue, while their answers come back to a page held
 * weakly, so a closed page ignores them. The row decides what a touch may do: own comments can be
 * deleted, those of others reported.
 */
#include "social/activity/ui/CommentViewController.h"

#include "foundation/ZXULog.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ACCommentList.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityListPages.h"
#include "social/activity/ui/ActivityViews.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

using activity_views::rect;

std::string text(const char* key) {
  return ActivityComponentHelper::localizedString(key);
}

}  // namespace

std::weak_ptr<CommentViewController> CommentViewController::weakSelf() {
  return std::static_pointer_cast<CommentViewController>(shared_from_this());
}

void CommentViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  redraw_.appear(tableView_);
}

void CommentViewController::viewDidDisappear(bool animated) {
  plat::ViewController::viewDidDisappear(animated);
  redraw_.disappear();
}

void CommentViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto self = std::static_pointer_cast<CommentViewController>(shared_from_this());
  const auto weak = weakSelf();
  setTitle(text("actComment_nav_title"));
  view()->setBackgroundColor(activity_views::color("activity_common_background"));
  pageSize = kPageSize;
  dataArray.clear();
  activity_list_pages::addBackButton(*this);

  commentButton_ = std::make_shared<plat::Button>(rect(0, 0, 30, 24));
  commentButton_->setImage(ActivityComponentHelper::imageNamed("comment_pencle_normal.png"));
  commentButton_->setImage(ActivityComponentHelper::imageNamed("comment_pencle_click.png"),
                           plat::kStateHighlighted);
  commentButton_->addTarget(
      [weak](plat::Control&) {
        if (auto page = weak.lock()) page->onCommentAction();
      },
      plat::kTouchUpInside);
  navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(commentButton_));

  const plat::Rect bounds = view()->bounds();
  // This cell is not shown; heightForRow uses it to measure texts. It has to exist before the
  // table gets its delegate, because heightForRow uses it without a null check.
  calCommentCell_ = std::make_shared<ACCommentCell>(plat::TableViewCell::Style::Default, "");
  tableView_ = std::make_shared<plat::TableView>(
      rect(0, activity_views::kContentTop, bounds.width(), bounds.height() - 64),
      plat::TableView::Style::Plain);
  tableView_->setSeparatorInset({0, 57, 0, 15});
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  view()->addSubview(tableView_);
  // The two loaders are passed as member pointers together with the weak page, so the paging
  // controls do not keep the page alive.
  activity_list_pages::addPaging(*tableView_, weak, &CommentViewController::loadData,
                                 &CommentViewController::loadMoreData);
}

// An activity nobody has commented on says so, as the detail page's comments do.
void CommentViewController::showEmptyText() {
  // Passing null takes away a text set by an earlier, empty load.
  if (!dataArray.empty()) {
    activity_list_pages::setEmptyLabel(*tableView_, nullptr);
    return;
  }
  auto empty =
      activity_views::label(rect(0, 0, tableView_->bounds().width(), ac_comments::kTableViewCellHeight), 12,
                            "activity_commentcell_timelabel");
  empty->setTextAlignment(plat::TextAlignment::Center);
  empty->setText(text("commentview_do_no_comments"));
  activity_list_pages::setEmptyLabel(*tableView_, std::move(empty));
}

void CommentViewController::setNoMoreData() {
  // The end is reached when as many rows are loaded as the service counts: 20 of 45 leaves more to
  // fetch, 45 of 45 does not. Both loaders call this after storing the count and the rows, as it
  // reads both.
  activity_list_pages::setNoMoreData(*tableView_, static_cast<long>(dataArray.size()) >= totalNum);
}

// Starts over from the newest page: the cursor is 0 and the answer replaces the whole list. The
// old rows stay visible until then, and also when the load fails.
void CommentViewController::loadData() {
  if (!ACSingleton::isNetworkAvaible(true)) {
    // Returning without this would leave the refresh control spinning, as no answer will come to
    // end it.
    activity_list_pages::endOffline(*tableView_);
    return;
  }
  maxId = 0;
  const auto weak = weakSelf();
  const std::string object = std::to_string(activityId_);
  const auto size = static_cast<std::size_t>(pageSize);
  // The block gets copies of the id and the size and a weak page, so it does not read the page's
  // fields from another thread.
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, object, size] {
    const auto svc = ac_comments::service();
    if (!svc) return;
    svc->getCommentList(
        ac_comments::kBizType, object, 0, size,
        [weak](const CmtIrtCommentList& list) {
          auto page = weak.lock();
          if (!page) return;
          QYV_endRefreshing(*page->tableView_);
          // Count and rows are stored first, since the reload, the end-of-list check and the empty
          // text all read them.
          page->totalNum = static_cast<long>(list.count);
          page->dataArray = list.commentList;
          page->tableView_->reloadData();
          page->setNoMoreData();
          page->showEmptyText();
        },
        activity_list_pages::loadFailure(weak, &CommentViewController::tableView, false));
  });
}

void CommentViewController::loadMoreData() {
  if (!ACSingleton::isNetworkAvaible(true)) {
    QYV_endLoadMore(*tableView_);
    return;
  }
  // The id of the last loaded comment is the cursor for the next page. With ids 90, 85 and 80
  // loaded, the request is made with 80.
  maxId = dataArray.empty() ? 0 : dataArray.back().commentID;
  // A cursor of 0 is what loadData sends for the first page, so going on would append that page to
  // the list a second time.
  if (maxId == 0) {
    QYV_endLoadMore(*tableView_);
    return;
  }
  const auto weak = weakSelf();
  const std::string object = std::to_string(activityId_);
  const auto size = static_cast<std::size_t>(pageSize);
  // Copied for the block, because a refresh sets maxId back to 0 and the block may run later.
  const std::uint64_t cursor = maxId;
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, object, size, cursor] {
    const auto svc = ac_comments::service();
    if (!svc) return;
    svc->getCommentList(
        ac_comments::kBizType, object, cursor, size,
        [weak](const CmtIrtCommentList& list) {
          auto page = weak.lock();
          if (!page) return;
          QYV_endLoadMore(*page->tableView_);
          // The total is taken over with each page, so the end-of-list check uses the latest
          // count.
          page->totalNum = static_cast<long>(list.count);
          page->dataArray.insert(page->dataArray.end(), list.commentList.begin(), list.commentList.end());
          page->tableView_->reloadData();
          page->setNoMoreData();
        },
        activity_list_pages::loadFailure(weak, &CommentViewController::tableView, true));
  });
}

// The input view is made on the first tap and kept for later ones. It is added to the key window
// and not to the page's view, and without a key window nothing happens.
void CommentViewController::onCommentAction() {
  const auto window = plat::Window::keyWindow();
  if (!window) return;
  if (!doCommentView_) {
    doCommentView_ = DoCommentView::initWithFrame(window->frame());
    const auto weak = weakSelf();
    // The page owns the input view and that view owns this block, so a strong capture would keep
    // the page alive for good.
    doCommentView_->submitBlock = [weak](const std::string& typed) {
      if (auto page = weak.lock()) page->sendComment(typed);
    };
  }
  window->addSubview(doCommentView_);
  doCommentView_->showKeyboard();
}

// Nothing in the list changes until the service has confirmed the comment. On failure the input
// text is not cleared here; only the success handler does that.
void CommentViewController::sendComment(const std::string& typed) {
  if (!ACSingleton::isNetworkAvaible(true)) return;
  if (zxu_isEmpty(typed)) {
    ac_comments::toast(view(), text("actComment_content_empty"));
    return;
  }
  const auto svc = ac_comments::service();
  if (!svc) return;
  CmtIrtPostComment comment;
  comment.bizType = ac_comments::kBizType;
  comment.commentContent = typed;
  comment.objectUID = ActivityManager::signedInUid();
  comment.clientType = ac_comments::kClientType;
  comment.objectId = std::to_string(activityId_);
  comment.objectType = ac_comments::kObjectType;
  const auto weak = weakSelf();
  svc->createComment(
      comment,
      [weak](const CmtIrtComment& created) {
        auto page = weak.lock();
        if (!page) return;
        // The comment as returned by the service goes to the front, where the user sees it without
        // a refresh.
        page->dataArray.insert(page->dataArray.begin(), created);
        page->tableView_->reloadData();
        // Tells observers elsewhere about the new comment, which is passed along as the
        // notification's object.
        plat::NotificationCenter::defaultCenter()->post(ac_comments::kAddOneCommentNotification,
                                                        ac_comments::noticeObject(created));
        ac_comments::toast(page->view(), text("actComment_success"));
        if (page->doCommentView_) page->doCommentView_->clearInputText();
      },
      [weak](const plat::Error& error) {
        auto page = weak.lock();
        if (!page) return;
        ZXU_LOG_DEBUG("评论失败");
        ac_comments::toast(page->view(),
                           text("actComment_fail") + ": " + ActivityComponentHelper::parseError(error));
      });
}

void CommentViewController::deleteCommentWithCommentId(const std::string& commentId, long indexRow) {
  const auto weak = weakSelf();
  // The helper gets a plain pointer to dataArray, valid only as long as the page lives, which is
  // why the page itself is passed next to it.
  ac_comments::deleteComment(
      tableView_, &dataArray, shared_from_this(), commentId, indexRow,
      [weak]() -> std::shared_ptr<plat::View> {
        auto page = weak.lock();
        return page ? page->view() : nullptr;
      },
      nullptr);
}

void CommentViewController::report(const CmtIrtComment& comment) {
  auto sheet = std::make_shared<plat::ActionSheet>("", text("actPhoto_cancel"), "",
                                                   std::vector<std::string>{text("actComment_report")});
  const auto weak = weakSelf();
  // Copied now, because comment refers to an element of dataArray, and a reload while the sheet is
  // open would leave that reference dangling.
  const std::string uuid = comment.uuid.value_or("");
  sheet->setHandler([weak, uuid](plat::AlertView& alert, long index) {
    // Report is the only button besides cancel, so any other index means report.
    if (index == alert.cancelButtonIndex()) return;
    const auto svc = ac_comments::service();
    if (!svc) return;
    svc->reportsObject(
        ac_comments::kBizType, uuid, 0, ac_comments::kReportDescription,
        [weak](const CmtIrtCommentReportInfo&) {
          if (auto page = weak.lock()) ac_comments::toast(page->view(), text("actComment_report_finish"));
        },
        [weak](const plat::Error& error) {
          if (auto page = weak.lock())
            ac_comments::toast(page->view(), ActivityComponentHelper::parseError(error));
        });
  });
  sheet->showInView(view());
}

long CommentViewController::numberOfRows(plat::TableView&, long) {
  // A comment written or deleted here reloads the list: the empty text goes with the first one
  // and comes back with the last.
  if (tableView_ && tableView_->backgroundView() && !dataArray.empty())
    tableView_->setBackgroundView(nullptr);
  return static_cast<long>(dataArray.size());
}

plat::TableViewCellPtr CommentViewController::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<ACCommentCell>(table.dequeueReusableCell(kCellIdentifier));
  // Made under the same identifier that is asked for above, so that the table can hand the cell
  // out again.
  if (!cell) cell = std::make_shared<ACCommentCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < dataArray.size()) cell->setupValue(dataArray[row]);
  // Set on each pass, for new and reused cells alike, and with a weak page, since the cell belongs
  // to the page's own table.
  cell->onTapAvatarBlock = activity_list_pages::openUserFromAvatar(weakSelf());
  return cell;
}

// A missing text, or a row no longer in the list, is measured as an empty string, so the table
// still gets a height.
std::optional<double> CommentViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  return calCommentCell_->getCellHeightWithString(
      row < dataArray.size() ? dataArray[row].commentContent.value_or("") : std::string());
}

void CommentViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A tap on an own comment only clears the selection; a tap on another user's opens the report
  // sheet. The cast to an unsigned row turns a negative index into a huge one, so one comparison
  // covers both ends.
  if (row < dataArray.size() && !ac_comments::isOwn(dataArray[row])) report(dataArray[row]);
}

// Limits the delete gesture to the user's own comments, the counterpart of didSelectRow.
bool CommentViewController::canEditRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  return row < dataArray.size() && ac_comments::isOwn(dataArray[row]);
}

void CommentViewController::commitEditingStyle(plat::TableView&, plat::TableViewCell::EditingStyle style,
                                               plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Ownership is not tested again here; that rests on canEditRow. The range is, as the list may
  // have changed since the row was drawn.
  if (style != plat::TableViewCell::EditingStyle::Delete || row >= dataArray.size()) return;
  deleteCommentWithCommentId(dataArray[row].uuid.value_or(""), indexPath.row);
}
