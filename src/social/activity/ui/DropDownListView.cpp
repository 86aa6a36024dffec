/*
 * Shows a list of strings as table rows inside a framed image view and reports the choice to a
 * weakly held delegate. initWithFrame only creates and wires the views; setContentOriginPoint has
 * to follow, as it gives them their size and loads the rows. A tap outside the frame and a chosen
 * row both leave through close(), so for a choice the delegate hears of the removal first and of
 * the index second.
 */
#include "social/activity/ui/DropDownListView.h"

#include <algorithm>

#include "foundation/categories/ZXUImageColor.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityViews.h"

std::shared_ptr<DropDownListView> DropDownListView::initWithFrame(const plat::Rect& frame,
                                                                  std::vector<std::string> data) {
  // Wired here and not in the constructor, since the table's data source, its delegate and the
  // weak reference all need a shared_ptr that already owns the view.
  auto view = std::make_shared<DropDownListView>(frame);
  view->dataArray_ = std::move(data);
  view->bgView_ = std::make_shared<plat::ImageView>();
  view->tableView_ = std::make_shared<plat::TableView>(plat::Rect{}, plat::TableView::Style::Plain);
  view->tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(view));
  view->tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(view));
  view->bgView_->addSubview(view->tableView_);
  view->addSubview(view->bgView_);
  // A tap beside the rows closes the drop-down; the rows take their own touches.
  const std::weak_ptr<DropDownListView> weak = view;
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer& recognizer) {
    auto self = weak.lock();
    if (!self) return;
    // Taken in this view's coordinates, the same space as the frame of its child bgView_.
    const plat::Point at = recognizer.locationInView(self.get());
    if (!self->bgView_->frame().contains(at)) self->close();
  });
  // Lets touches go on to the table even when the tap is recognised, so that a row can still be
  // selected.
  tap->setCancelsTouchesInView(false);
  view->addGestureRecognizer(tap);
  return view;
}

DropDownListView::DropDownListView(const plat::Rect& frame) : plat::View(frame) {}

void DropDownListView::setContentOriginPoint(plat::Point origin) {
  setBackgroundColor(plat::Color::clearColor());
  // Four rows give 4 * 35 = 140 points. A list taller than this view is cut to the view's height,
  // and heightForRow then shrinks its rows to fit.
  const double height = std::min(bounds().height(), kRowHeight * static_cast<double>(dataArray_.size()));
  bgView_->setFrame(activity_views::rect(origin.x, origin.y, kWidth, height));
  bgView_->setBackgroundColor(plat::Color::clearColor());
  // The table is a child of the image view and gets touches only if its parent accepts them.
  bgView_->setUserInteractionEnabled(true);
  bgView_->setImage(zxu_stretchableImageWithCapInsets(ActivityComponentHelper::imageNamed("bg_tip.png"),
                                                      plat::EdgeInsets{15, 15, 0, 0}));
  tableView_->setFrame(activity_views::rect(0, 0, kWidth, height));
  tableView_->setBackgroundColor(plat::Color::clearColor());
  // Reload comes after the frame is set, because heightForRow divides the table's current height.
  tableView_->reloadData();
}

void DropDownListView::close() {
  // A second call finds no superview and returns, so the delegate is told once per removal.
  if (!superview()) return;
  // The delegate is called while the view is still in its superview, so it must not call close()
  // from there: the check above would pass again.
  if (auto delegate = delegate_.lock()) delegate->onRemoveFromeSuperView();
  removeFromSuperview();
}

long DropDownListView::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(dataArray_.size());
}

plat::TableViewCellPtr DropDownListView::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  if (!cell)
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
  cell->setBackgroundColor(plat::Color::clearColor());
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  cell->textLabel()->setFont(plat::Font::systemFont(13));
  if (auto c = activity_views::color("activity_dropdownlistview_cell_textlabel"))
    cell->textLabel()->setTextColor(*c);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Cells are reused, so the text is written on each call; a row beyond the data gets an empty
  // string instead of an old one.
  cell->textLabel()->setText(row < dataArray_.size() ? dataArray_[row] : std::string());
  return cell;
}

std::optional<double> DropDownListView::heightForRow(plat::TableView& table, plat::IndexPath) {
  // Shares the height evenly: 140 / 4 = 35, while ten rows cut to 280 points get 28 each. The
  // empty list is answered first to avoid dividing by zero.
  return dataArray_.empty() ? 0 : table.bounds().height() / static_cast<double>(dataArray_.size());
}

void DropDownListView::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  // close() may release the last outside reference, and delegate_ is still read after it.
  const auto keep = std::static_pointer_cast<DropDownListView>(shared_from_this());
  close();
  if (auto delegate = delegate_.lock()) delegate->selectedIndex(indexPath.row);
}
