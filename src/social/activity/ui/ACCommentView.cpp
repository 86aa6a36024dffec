/*
 * Lays out the comments block in build() and serves its table from dataArray, which is filled from
 * outside. The table callbacks read dataArray at the moment they are asked, so after a change to
 * it, or to the block's height, updateViewFrame() has to run to resize and reload the table. A
 * swipe goes from canEditRow() through commitEditingStyle() to deleteCommentWithCommentId(), which
 * hands the work to ac_comments along with a callback that posts the notification. The page is
 * held weakly in controller and looked up when it is needed.
 */
#include "social/activity/ui/ACCommentView.h"

#include "platform/notify/NotificationCenter.h"
#include "social/activity/ui/ACCommentList.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityViews.h"

namespace {
using activity_views::color;
using activity_views::rect;
}  // namespace

// Construction takes two steps because build() calls shared_from_this(), which fails until a
// shared_ptr owns the object. A view made with the constructor alone has no subviews, and
// updateViewFrame() would then dereference a null table.
std::shared_ptr<ACCommentView> ACCommentView::initWithFrame(const plat::Rect& frame) {
  auto view = std::make_shared<ACCommentView>(frame);
  view->build();
  return view;
}

ACCommentView::ACCommentView(const plat::Rect& frame) : plat::View(frame) {}

// tableView() hands out shared pointers, so the table may outlive this view; it must not keep
// calling a data source and delegate that are gone. The null test covers a view on which build()
// never ran.
ACCommentView::~ACCommentView() {
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

void ACCommentView::build() {
  const auto self = std::static_pointer_cast<ACCommentView>(shared_from_this());
  const double w = bounds().width();
  headerView_ = std::make_shared<plat::View>(rect(0, 0, w, ac_comments::kTableViewHeadHeight));
  headerView_->setBackgroundColor(plat::Color::clearColor());
  auto title = activity_views::label(rect(15, 0, 100, 34), 13, "activity_commentcell_contentlabel");
  title->setText(ActivityComponentHelper::localizedString("commentview_latest_comment"));
  headerView_->addSubview(title);
  // The 16 by 16 icon is centred 12 from the right edge and at y 17, the middle of the 34 high
  // title. With w = 320 it spans x 300 to 316 and y 9 to 25.
  moreIconView_ = std::make_shared<plat::ImageView>(rect(w - 12 - 8, 17 - 8, 16, 16));
  moreIconView_->setImage(ActivityComponentHelper::imageNamed("icon_arrowright_grey.png"));
  headerView_->addSubview(moreIconView_);
  auto line = std::make_shared<plat::View>(rect(15, 33, w - 15, 1));
  line->setBackgroundColor(color("activity_commentcell_lineview"));
  headerView_->addSubview(line);
  addSubview(headerView_);

  // This cell is not added to any view; heightForRow() uses it only to measure. It is made before
  // the table gets its delegate, so a height can be answered from the first question on.
  calCommentCell_ = std::make_shared<ACCommentCell>(plat::TableViewCell::Style::Default, "");
  // The height stays 0, and so no row is visible, until updateViewFrame() gives the table the room
  // below the header.
  tableView_ = std::make_shared<plat::TableView>(rect(0, ac_comments::kTableViewHeadHeight, w, 0),
                                                 plat::TableView::Style::Plain);
  tableView_->setSeparatorInset({0, 57, 0, 0});
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  addSubview(tableView_);

  noResultLabel_ = activity_views::label(rect(0, 34, w, ac_comments::kTableViewCellHeight), 12,
                                         "activity_commentcell_timelabel");
  noResultLabel_->setTextAlignment(plat::TextAlignment::Center);
  noResultLabel_->setText(ActivityComponentHelper::localizedString("commentview_do_no_comments"));
  noResultLabel_->setHidden(true);
  addSubview(noResultLabel_);
}

// Only the height is recomputed; origin and width stay as build() set them.
void ACCommentView::updateViewFrame() {
  plat::Rect frame = tableView_->frame();
  frame.size.height = bounds().height() - ac_comments::kTableViewHeadHeight;
  tableView_->setFrame(frame);
  tableView_->reloadData();
}

// Label and table are switched together so that exactly one of them shows. The arrow icon itself
// is not touched.
void ACCommentView::isHideMoreIconView(bool noComments) {
  noResultLabel_->setHidden(!noComments);
  tableView_->setHidden(noComments);
}

// The view for the deletion is looked up through weak pointers when it is asked for, and is null
// once this block or its page is gone. dataArray is passed by address, so the pointer is good only
// while this view lives.
void ACCommentView::deleteCommentWithCommentId(const std::string& commentId, long indexRow) {
  const auto self = shared_from_this();
  const std::weak_ptr<ACCommentView> weak = std::static_pointer_cast<ACCommentView>(self);
  ac_comments::deleteComment(
      tableView_, &dataArray, self, commentId, indexRow,
      [weak]() -> std::shared_ptr<plat::View> {
        auto view = weak.lock();
        auto page = view ? view->controller.lock() : nullptr;
        return page ? page->view() : nullptr;
      },
      [] { plat::NotificationCenter::defaultCenter()->post(ac_comments::kAddOneCommentNotification); });
}

long ACCommentView::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(dataArray.size());
}

plat::TableViewCellPtr ACCommentView::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<ACCommentCell>(table.dequeueReusableCell(kCellIdentifier));
  // The queue may have no cell to offer, or one of another type; in both cases the cast gives null
  // and a new cell is made.
  if (!cell) cell = std::make_shared<ACCommentCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  // A negative row turns into a huge unsigned number, so the one comparison with the size rejects
  // it too.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < dataArray.size()) cell->setupValue(dataArray[row]);
  const std::weak_ptr<ACCommentView> weak = std::static_pointer_cast<ACCommentView>(shared_from_this());
  // Set again on each pass, so a reused cell does not keep an older block. The weak pointer keeps
  // the cell from holding the view that holds the table.
  cell->onTapAvatarBlock = [weak](const plat::Value&, std::int64_t uid) {
    auto view = weak.lock();
    auto page = view ? view->controller.lock() : nullptr;
    // Without a page the context is empty, and goOutsidePageWithContext() then logs the fault and
    // opens nothing.
    ActivityComponentHelper::goOutsidePageWithContext(
        page ? plat::Value::dictionary({{ActivityComponentHelper::kSourceControllerKey, plat::Value(page)}})
             : plat::Value::dictionary(),
        uid);
  };
  return cell;
}

// A missing text or a row past the end is measured as an empty comment, so the table still gets a
// height.
std::optional<double> ACCommentView::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  return calCommentCell_->getCellHeightWithString(
      row < dataArray.size() ? dataArray[row].commentContent.value_or("") : std::string());
}

bool ACCommentView::canEditRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  return row < dataArray.size() && ac_comments::isOwn(dataArray[row]);
}

void ACCommentView::commitEditingStyle(plat::TableView&, plat::TableViewCell::EditingStyle style,
                                       plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The row is checked again here, since dataArray can have changed between the swipe and its
  // confirmation.
  if (style != plat::TableViewCell::EditingStyle::Delete || row >= dataArray.size()) return;
  deleteCommentWithCommentId(dataArray[row].uuid.value_or(""), indexPath.row);
}
