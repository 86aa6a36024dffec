/*
 * Shows a three-row menu in a box near the top right of its frame and serves as data source and
 * delegate of its own table. Use create: build needs a shared pointer to the view, which exists
 * only once make_shared has finished. The titles in dataArray_ and the branches in didSelectRow
 * are tied by row number, so a new order has to be made in both.
 */
#include "social/forum/sections/SectionListMoreView.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"

std::shared_ptr<SectionListMoreView> SectionListMoreView::create(plat::Rect frame) {
  auto view = std::make_shared<SectionListMoreView>(frame);
  view->build();
  return view;
}

void SectionListMoreView::build() {
  const double W = frame().width();
  setBackgroundColor(plat::Color::clearColor());
  // The right edge lies 4 points inside the frame. For a width of 320, x is about 211.3 and the
  // box about 104.7 wide, ending at 316.
  backView_ = std::make_shared<plat::ImageView>(plat::Rect{W - W / 3 - 2, 0, W / 3 - 2, 100});
  backView_->setImage(ForumComponentHelper::imageNamed("set_dropdown_bottom.png"));
  // In UIKit an image view takes no touches by default, and the table lies inside this one, so its
  // rows would get no taps without this.
  backView_->setUserInteractionEnabled(true);
  addSubview(backView_);
  const auto menu = backView_->frame();
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{0, 10, menu.width(), menu.height() - 10});
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::SingleLine);
  const auto self = plat::shared(this);
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  backView_->addSubview(tableView_);
  dataArray_ = {ForumComponentHelper::localizedString("SectionListMoreView.FirstCellTitle"),
                ForumComponentHelper::localizedString("SectionListMoreView.SecondCellTitle"),
                ForumComponentHelper::localizedString("SectionListMoreView.ThirdCellTitle")};
}

long SectionListMoreView::numberOfRows(plat::TableView&, long) {
  return long(dataArray_.size());
}

std::optional<double> SectionListMoreView::heightForRow(plat::TableView& table, plat::IndexPath) {
  // The rows share the table's height: 100 - 10 = 90 points over three titles gives 30 each. The
  // empty check avoids a division by zero.
  return dataArray_.empty() ? 0 : table.frame().height() / double(dataArray_.size());
}

plat::TableViewCellPtr SectionListMoreView::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  // Styling is done once, when the cell is made; the title is set on each request because a reused
  // cell may hold another row's.
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
    cell->setBackgroundColor(plat::Color::clearColor());
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    if (const auto color = ForumComponentHelper::colorWithKey(kTextColorKey))
      cell->textLabel()->setTextColor(*color);
    cell->textLabel()->setFont(plat::Font::systemFont(12));
  }
  // A negative row becomes a huge number here, so it fails the range check below and gets an empty
  // title, like a row past the end.
  const auto row = std::size_t(indexPath.row);
  cell->textLabel()->setText(row < dataArray_.size() ? dataArray_[row] : std::string());
  return cell;
}

void SectionListMoreView::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  // Leaving the superview may release the last other owner of this view, so this pointer keeps it
  // alive until the callback has returned.
  const auto keep = plat::shared(this);
  close();
  if (indexPath.row == 0)
    createSection();
  else if (indexPath.row == 1)
    searchSection();
  else if (indexPath.row == 2)
    jumpToMessageBox();
}

void SectionListMoreView::touchesBegan(const plat::TouchSet&, const plat::Event&) {
  // The touch's position is not looked at: whatever reaches this view closes it.
  close();
}

void SectionListMoreView::close() {
  // The check makes a repeated close harmless, for example when a callback closes the menu again.
  if (superview()) removeFromSuperview();
}

void SectionListMoreView::createSection() {
  // With no callback set, choosing the row just closes the menu.
  if (createSectionBlock_) createSectionBlock_();
}
void SectionListMoreView::searchSection() {
  if (searchSectionBlock_) searchSectionBlock_();
}
void SectionListMoreView::jumpToMessageBox() {
  if (jumpToMessageBoxBlock_) jumpToMessageBoxBlock_();
}
