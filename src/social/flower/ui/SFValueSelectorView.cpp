/*
 * Builds a table with a fixed band over its middle and derives the marked row from the scroll
 * offset. The first layout pass calls build, which fixes the band, the insets and the fonts;
 * afterwards the table's callbacks drive everything. Scrolling only changes fonts through
 * highlight, while settle selects the row once movement ends and then tells the delegate.
 * rowInBand is the shared source for all of these and for markedRow.
 */
#include "social/flower/ui/SFValueSelectorView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "social/flower/ui/SFUtil.h"

SFValueSelectorView::SFValueSelectorView(plat::Rect frame) : plat::View(frame) {}

void SFValueSelectorView::layoutSubviews() {
  // Building waits for the first layout because shared_from_this cannot be used in the
  // constructor. The data source has to be set by then, as its fonts and colour are read only in
  // build.
  if (!built_) build();
}

double SFValueSelectorView::rowHeight() {
  const auto source = dataSource_.lock();
  return source ? source->rowHeightInSelector(*this) : 30;
}

void SFValueSelectorView::build() {
  // Set before the work, so a layout pass caused by adding the subviews does not build a second
  // time.
  built_ = true;
  if (const auto source = dataSource_.lock()) {
    if (auto font = source->selectedRowLabelFont()) selectedFont_ = *font;
    if (auto font = source->normalRowLabelFont()) normalFont_ = *font;
    if (auto color = source->rowLabelColor()) labelColor_ = *color;
  }
  // The band keeps this height, while heightForRow asks the source again, so the source must
  // return the same height throughout. It must be above 0, being a divisor below.
  const double h = rowHeight();
  const double W = bounds().size.width;
  const double H = bounds().size.height;
  // Works out to (H - h) / 2: with H 150 and h 30, 30 * ((5 - 1) * 0.5) = 60, so the band covers
  // 60 to 90.
  selectionRect_ = {0, h * ((H / h - 1) * 0.5), W, h};

  contentTableView_ = std::make_shared<plat::TableView>(bounds());
  contentTableView_->setBackgroundColor(plat::Color::clearColor());
  contentTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  contentTableView_->setShowsVerticalScrollIndicator(false);
  contentTableView_->setShowsHorizontalScrollIndicator(false);
  contentTableView_->setRowHeight(h);
  // The insets let the first and the last row reach the band. In the example both are 60: the top
  // from the band's origin, the bottom from 150 - 60 - 30.
  contentTableView_->setContentInset({selectionRect_.origin.y, 0, H - selectionRect_.origin.y - h, 0});
  // The inset alone leaves the list at its top, which puts a later row in the band while the
  // first row is the one that shows selected: start with the first row in the band.
  contentTableView_->setContentOffset({0, -selectionRect_.origin.y});
  const auto self = std::static_pointer_cast<SFValueSelectorView>(shared_from_this());
  contentTableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  contentTableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  addSubview(contentTableView_);
  bandImage_ = std::make_shared<plat::ImageView>(selectionRect_);
  bandImage_->setImage(SFUtil::imageNamed("send_flower_selector.png"));
  // The image lies over the middle of the table and would otherwise take the taps and drags meant
  // for the rows beneath it.
  bandImage_->setUserInteractionEnabled(false);
  addSubview(bandImage_);
  contentTableView_->reloadData();
}

// Reports the table's own selection, so it is empty until a drag has settled or a row was tapped,
// even though the first row already shows the selected font.
std::optional<plat::IndexPath> SFValueSelectorView::indexPathForSelectedRow() const {
  return contentTableView_ ? contentTableView_->indexPathForSelectedRow() : std::nullopt;
}

std::optional<plat::IndexPath> SFValueSelectorView::markedRow() {
  return rowInBand();
}

void SFValueSelectorView::reloadData() {
  if (contentTableView_) contentTableView_->reloadData();
}

long SFValueSelectorView::numberOfRows(plat::TableView&, long) {
  const auto source = dataSource_.lock();
  return source ? source->numberOfRowsInSelector(*this) : 0;
}

plat::TableViewCellPtr SFValueSelectorView::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  std::shared_ptr<plat::Label> label;
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(plat::Color::clearColor());
    label = std::make_shared<plat::Label>(plat::Rect{0, 0, bounds().size.width, rowHeight()});
    label->setTag(kLabelTag);
    label->setTextAlignment(plat::TextAlignment::Center);
    label->setBackgroundColor(plat::Color::clearColor());
    label->setTextColor(labelColor_);
    cell->contentView()->addSubview(label);
  } else {
    label = std::dynamic_pointer_cast<plat::Label>(cell->contentView()->viewWithTag(kLabelTag));
  }
  if (label) {
    const auto source = dataSource_.lock();
    label->setText(source ? source->titleForRowAtIndex(*this, indexPath.row) : std::string());
    // The font is set on every pass, since a reused cell may still carry the selected one. With no
    // row in the band, row 0 counts as selected.
    const auto inBand = rowInBand();
    const bool selected = inBand ? inBand->row == indexPath.row : indexPath.row == 0;
    label->setFont(selected ? selectedFont_ : normalFont_);
  }
  return cell;
}

std::optional<double> SFValueSelectorView::heightForRow(plat::TableView&, plat::IndexPath) {
  return rowHeight();
}

std::optional<plat::IndexPath> SFValueSelectorView::rowInBand() {
  if (!contentTableView_) return std::nullopt;
  // Converts the band to content coordinates. With the band at 60 and height 30, offset -60 gives
  // 0 to 30, exactly row 0.
  const double bandTop = contentTableView_->contentOffset().y + selectionRect_.origin.y;
  const double bandBottom = bandTop + selectionRect_.size.height;
  std::optional<plat::IndexPath> best;
  double bestOverlap = 0;
  const long rows = contentTableView_->numberOfRows(0);
  for (long row = 0; row < rows; ++row) {
    const plat::Rect rect = contentTableView_->rectForRow({0, row});
    const double overlap =
        std::min(bandBottom, rect.origin.y + rect.size.height) - std::max(bandTop, rect.origin.y);
    // The >= lets the later row win a tie: at offset -45 the band spans 15 to 45, rows 0 and 1
    // overlap it by 15 each, and row 1 is taken. Requiring more than 0 leaves the result empty
    // when the list is pulled clear of the band.
    if (overlap > 0 && overlap >= bestOverlap) {
      bestOverlap = overlap;
      best = plat::IndexPath{0, row};
    }
  }
  return best;
}

// Touches only visible cells; the others get their font in cellForRow when they appear. An empty
// row sets all visible labels to the normal font. The table must exist, so this is called only
// from its callbacks.
void SFValueSelectorView::highlight(std::optional<plat::IndexPath> row) {
  for (const auto& cell : contentTableView_->visibleCells()) {
    const auto path = contentTableView_->indexPathForCell(*cell);
    auto label = std::dynamic_pointer_cast<plat::Label>(cell->contentView()->viewWithTag(kLabelTag));
    if (label && path) label->setFont(row && path->row == row->row ? selectedFont_ : normalFont_);
  }
}

// The delegate is told last, so markedRow and the selection can be read in endDragging. It is told
// even when no row overlaps the band and nothing was selected.
void SFValueSelectorView::settle() {
  if (const auto row = rowInBand()) {
    contentTableView_->selectRow(*row, true, plat::TableView::ScrollPosition::Bottom);
    highlight(row);
  }
  if (auto d = delegate_.lock()) d->endDragging();
}

void SFValueSelectorView::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // Bottom aligns the row with the lower edge inside the insets, which is the band's lower edge:
  // 150 - 60 = 90. A tap does not go through settle, so the delegate gets no endDragging for it.
  table.scrollToRow(indexPath, plat::TableView::ScrollPosition::Bottom, true);
  highlight(indexPath);
}

void SFValueSelectorView::scrollViewDidScroll(plat::ScrollView&) {
  highlight(rowInBand());
}

void SFValueSelectorView::scrollViewWillBeginDragging(plat::ScrollView&) {
  if (auto d = delegate_.lock()) d->beginDragging();
}

void SFValueSelectorView::scrollViewDidEndDragging(plat::ScrollView&, bool willDecelerate) {
  // With deceleration still to come the list has not reached its resting row, so settling is left
  // to scrollViewDidEndDecelerating; each stop thus settles once.
  if (!willDecelerate) settle();
}

void SFValueSelectorView::scrollViewDidEndDecelerating(plat::ScrollView&) {
  settle();
}
