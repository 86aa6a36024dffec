/*
 * Shows a drop-down list of titles with optional images over a clear view the size of the screen.
 * A button fills the area behind the table and catches taps beside the list, while the table takes
 * taps on rows. Setup creates the views with empty frames, and layout later places the list by its
 * type and number of titles. Picking a row and tapping the blank area both end with the delegate
 * being told and the view leaving its parent.
 */
#include "uikit/media/picker/QYVDropDownListView.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "uikit/media/picker/QYVImagePickerLogic.h"

QYVDropDownListView::QYVDropDownListView() = default;

// The table may be held elsewhere and outlive this view, so its links back are cleared. It is null
// if setup never ran.
QYVDropDownListView::~QYVDropDownListView() {
  if (tableView_) {
    tableView_->setDelegate(std::weak_ptr<plat::TableViewDelegate>());
    tableView_->setDataSource(std::weak_ptr<plat::TableViewDataSource>());
  }
}

std::shared_ptr<QYVDropDownListView> QYVDropDownListView::initWithType(long type,
                                                                       std::vector<std::string> titles,
                                                                       std::vector<std::string> images) {
  // Setup calls shared_from_this, which needs an owning shared pointer, so it runs here after
  // make_shared and not in the constructor.
  auto list = std::make_shared<QYVDropDownListView>();
  list->arrTitle_ = std::move(titles);
  list->arrImage_ = std::move(images);
  list->type_ = type;
  list->setup();
  return list;
}

void QYVDropDownListView::setup() {
  const auto screen = plat::Screen::main().bounds();
  setFrame({{0, 0}, screen.size});
  setBackgroundColor(plat::Color::rgba(0, 0, 0, 0));
  auto self = std::static_pointer_cast<QYVDropDownListView>(shared_from_this());
  // The view owns the button and the button owns the closure, so a strong pointer in the closure
  // would keep the view alive for good.
  std::weak_ptr<QYVDropDownListView> weak = self;

  backTapView_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, screen.size});
  backTapView_->setBackgroundColor(plat::Color::rgba(0, 0, 0, 0));
  backTapView_->addTarget(
      [weak](plat::Control&) {
        if (auto list = weak.lock()) list->onTouchUpInside_BlankSpace();
      },
      plat::kTouchUpInside);
  // Added first so that it lies beneath the list; added last, it would cover the table and take
  // the row taps.
  addSubview(backTapView_);

  tableBackView_ = std::make_shared<plat::ImageView>(
      QYVImagePickerLogic::imageNamed(kBackgroundImage).stretchableImage(34, 6));
  tableBackView_->setFrame({});
  tableBackView_->setBackgroundColor(plat::Color::rgba(0, 0, 0, 0));
  addSubview(tableBackView_);

  tableView_ = std::make_shared<plat::TableView>(plat::Rect{}, plat::TableView::Style::Plain);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setBackgroundColor(plat::Color::rgba(0, 0, 0, 0));
  tableView_->setScrollEnabled(true);
  tableView_->setDelegate(
      std::weak_ptr<plat::TableViewDelegate>(std::static_pointer_cast<plat::TableViewDelegate>(self)));
  tableView_->setDataSource(
      std::weak_ptr<plat::TableViewDataSource>(std::static_pointer_cast<plat::TableViewDataSource>(self)));
  addSubview(tableView_);
  maximumCellNumber_ = 6;
}

void QYVDropDownListView::layoutSubviews() {
  const double w = plat::Screen::main().bounds().width();
  // The height stops at maximumCellNumber_ rows. With the 6 from setup, 8 titles give a list six
  // rows high that scrolls, and 3 titles give three rows and no scrolling.
  const auto n = std::min<std::size_t>(arrTitle_.size(), maximumCellNumber_);
  const double h = static_cast<double>(n) * kRowHeight;
  tableView_->setScrollEnabled(arrTitle_.size() > maximumCellNumber_);
  switch (type_) {
    case kLeft:
      tableBackView_->setFrame({{0, 64}, {142, h}});
      tableView_->setFrame({{9, 64}, {124, h}});
      break;
    case kRight:
      // On a screen 320 wide the background starts at 180 and ends at 322, two past the edge. The
      // table starts at 189 and is 124 wide, which leaves 9 on each side within the background's
      // 142.
      tableBackView_->setFrame({{w - 140, 59}, {142, h}});
      tableView_->setFrame({{w - 140 + 9, 64}, {124, h}});
      break;
    case kCentre:
      // On the same screen the background starts at 90 and the table at 99.
      tableBackView_->setFrame({{(w - 140) * 0.5, 64}, {142, h}});
      tableView_->setFrame({{(w - 140) * 0.5 + 9, 69}, {124, h}});
      break;
    // Another type leaves the frames as they are, which after setup means empty: no list shows,
    // but a tap still closes the view.
    default:
      break;
  }
}

long QYVDropDownListView::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(arrTitle_.size());
}

plat::TableViewCellPtr QYVDropDownListView::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  // The look is set only when a cell is created and stays with it through reuse; the code after
  // this block fills in what depends on the row.
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
    cell->setFrame({{0, 0}, {table.bounds().width(), kRowHeight}});
    cell->setBackgroundColor(plat::Color::rgba(0, 0, 0, 0));
    cell->textLabel()->setTextColor(plat::Color::whiteColor());
    cell->textLabel()->setFont(plat::Font::systemFont(12));
    cell->textLabel()->setTextAlignment(plat::TextAlignment::Center);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    auto separator = std::make_shared<plat::ImageView>(QYVImagePickerLogic::imageNamed(kSeparatorImage));
    // Placed at the row's full height, so the line starts right at the cell's lower edge. The
    // table's own separators are turned off in setup.
    separator->setFrame({{0, cell->frame().height()}, {cell->frame().width(), 1}});
    cell->addSubview(separator);
    cell->setSeparatorInset({});
  }
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < arrTitle_.size()) cell->textLabel()->setText(arrTitle_[row]);
  // The images may be fewer than the titles, so the row is checked against each list separately.
  if (!arrImage_.empty() && row < arrImage_.size())
    cell->imageView()->setImage(plat::Image::named(arrImage_[row]));
  return cell;
}

void QYVDropDownListView::didSelectRow(plat::TableView&, plat::IndexPath indexPath) {
  auto keep = shared_from_this();  // the delegate may drop its reference
  if (auto d = delegate_.lock()) {
    // The choice is reported before the finish, so a delegate that cleans up on finish has already
    // received the row.
    d->dropDownList(*this, indexPath);
    d->dropDownListDidFinishDropDown(*this);
  }
  removeFromSuperview();
}

void QYVDropDownListView::onTouchUpInside_BlankSpace() {
  auto keep = shared_from_this();
  // Only the finish is reported here, which is how the delegate can tell a cancelled list from a
  // choice. The pointer held above keeps this object alive for the removal that follows.
  if (auto d = delegate_.lock()) d->dropDownListDidFinishDropDown(*this);
  removeFromSuperview();
}
