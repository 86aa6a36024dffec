/*
 * Builds and runs a drop-down menu whose single table shows one or two sections. The factory
 * creates the view tree, setContentOriginPoint stores both lists, works out the panel height and
 * reloads, and the table then reads those lists back through the data source methods. Row heights
 * and the panel height rest on the same constants and must change together. Both a chosen row and
 * an outside touch end in close(), which tells the delegate before the view leaves its superview.
 */
#include "social/microblog/publish/MicroblogDropDownSelectView.h"

#include "container/KQPSkin.h"
#include "platform/ui/Touch.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {

// Empty when the skin has no such colour; callers then leave the view's colour as it is.
std::optional<plat::Color> skinColor(const char* key) {
  return MicroBlogComponentHelper::colorWithKey(key);
}

// The y counts only when the line is created. That is enough because title and button cells have
// separate reuse identifiers: a title cell keeps its line at 0, a button cell at 43.5.
std::shared_ptr<plat::View> separator(plat::TableViewCell& cell, double y) {
  // One line per cell, however often the cell is reused.
  auto line = cell.contentView()->viewWithTag(MicroblogDropDownSelectView::kSeparatorTag);
  if (!line) {
    line = std::make_shared<plat::View>(plat::Rect{0, y, MicroblogDropDownSelectView::kPanelWidth, 0.5});
    line->setTag(MicroblogDropDownSelectView::kSeparatorTag);
    if (const auto color = skinColor("color_8")) line->setBackgroundColor(*color);
    cell.contentView()->addSubview(line);
  }
  return line;
}

}  // namespace

// Creation takes two steps because createTableView calls shared_from_this, which needs a shared
// pointer to own the view already. A view made through the constructor alone has no panel.
std::shared_ptr<MicroblogDropDownSelectView> MicroblogDropDownSelectView::initWithFrame(plat::Rect frame) {
  auto view = std::make_shared<MicroblogDropDownSelectView>(frame);
  view->createTableView();
  return view;
}

MicroblogDropDownSelectView::MicroblogDropDownSelectView(plat::Rect frame) : plat::View(frame) {}

void MicroblogDropDownSelectView::createTableView() {
  setBackgroundColor(plat::Color::clearColor());
  dimView_ = std::make_shared<plat::View>(bounds());
  dimView_->setBackgroundColor(plat::Color::blackColor().withAlpha(0.2));
  dimView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  addSubview(dimView_);

  // The table sits inside this image view, so the image view has to accept touches for rows to be
  // tapped.
  bgView_ = std::make_shared<plat::ImageView>();
  bgView_->setBackgroundColor(plat::Color::clearColor());
  bgView_->setUserInteractionEnabled(true);
  bgView_->setImage(MicroBlogComponentHelper::imageNamed(kPanelImage)
                        .resizableImage({9, 4, 2, 4}, plat::Image::ResizingMode::Stretch));
  addSubview(bgView_);

  tableView_ = std::make_shared<plat::TableView>(plat::Rect{}, plat::TableView::Style::Plain);
  const auto me = std::static_pointer_cast<MicroblogDropDownSelectView>(shared_from_this());
  // The menu owns the table through the panel, so the table gets only weak links back; strong ones
  // would form a cycle.
  tableView_->setDataSource(
      std::weak_ptr<plat::TableViewDataSource>(std::static_pointer_cast<plat::TableViewDataSource>(me)));
  tableView_->setDelegate(
      std::weak_ptr<plat::TableViewDelegate>(std::static_pointer_cast<plat::TableViewDelegate>(me)));
  if (const auto color = skinColor("color_7")) tableView_->setBackgroundColor(*color);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setShowsHorizontalScrollIndicator(false);
  bgView_->addSubview(tableView_);
  setNeedsLayout();
}

void MicroblogDropDownSelectView::layoutSubviews() {
  plat::View::layoutSubviews();
  // A layout pass may come before createTableView has made the panel.
  if (!bgView_) return;
  bgView_->setFrame({(bounds().size.width - kPanelWidth) / 2, 0, kPanelWidth, panelHeight_});
  // Until content is set the panel height is 0, and the clamp keeps the table from getting a
  // height of -12.
  tableView_->setFrame({0, 9, kPanelWidth, std::max(0.0, panelHeight_ - kPanelMargins)});
}

// Three items without circles give 3 * 44 + 12 = 144. With eight circles only five count: (3 + 5)
// * 44 + 20 + 12 = 384, which leaves the table 372 high for 504 of rows, so it scrolls.
void MicroblogDropDownSelectView::setContentOriginPoint(
    plat::Point, const std::vector<MeMypageItemInfo>& defaultArray,
    const std::vector<MicroblogServiceInfo>& circleArray) {
  dataArray_ = defaultArray;
  circleListArray_ = circleArray;
  const double m = static_cast<double>(dataArray_.size());
  const std::size_t c = circleListArray_.size();
  if (c == 0) {
    panelHeight_ = m * kRowHeight + kPanelMargins;
  } else {
    const double shown = static_cast<double>(std::min(c, kVisibleCircles));
    panelHeight_ = (m + shown) * kRowHeight + kTitleHeight + kPanelMargins;
  }
  // Layout is forced before the reload so that the table already has its new frame when it asks
  // for rows.
  setNeedsLayout();
  layoutIfNeeded();
  tableView_->reloadData();
}

// Does nothing when the menu is not on screen, so closing it again after removal does not notify
// the delegate twice.
void MicroblogDropDownSelectView::close() {
  if (!superview()) return;
  if (const auto delegate = delegate_.lock()) delegate->onRemoveFromeSuperView();
  removeFromSuperview();
}

void MicroblogDropDownSelectView::touchesBegan(const plat::TouchSet& touches, const plat::Event& event) {
  if (touches.empty()) {
    plat::View::touchesBegan(touches, event);
    return;
  }
  const plat::Point at = touches.front()->locationInView(this);
  // The table is nested in the panel, so its bounds are converted to this view's coordinates
  // before the test. The panel's own margins lie outside the table, so a touch there closes the
  // menu too.
  const plat::Rect table = tableView_->convertRectTo(tableView_->bounds(), this);
  if (!table.contains(at)) close();
}

// The second section exists only when there are circles, so its title row never stands alone.
long MicroblogDropDownSelectView::numberOfSections(plat::TableView&) {
  return circleListArray_.empty() ? 1 : 2;
}

// The extra row in section 1 is the title, which shifts the circles by one: row 1 shows circle 0.
long MicroblogDropDownSelectView::numberOfRows(plat::TableView&, long section) {
  return section == 0 ? static_cast<long>(dataArray_.size()) : static_cast<long>(circleListArray_.size()) + 1;
}

std::optional<double> MicroblogDropDownSelectView::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  return indexPath.section == 1 && indexPath.row == 0 ? kTitleHeight : kRowHeight;
}

// Fonts and colours are set once, when a cell is created; text and line visibility are set on
// every call, because a reused cell still carries those of its previous row.
plat::TableViewCellPtr MicroblogDropDownSelectView::cellForRow(plat::TableView& table,
                                                               plat::IndexPath indexPath) {
  const bool title = indexPath.section == 1 && indexPath.row == 0;
  const char* identifier = title ? kTitleCell : kButtonCell;
  auto cell = table.dequeueReusableCell(identifier);
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, identifier);
    cell->textLabel()->setTextAlignment(plat::TextAlignment::Center);
    cell->textLabel()->setBackgroundColor(plat::Color::clearColor());
    if (title) {
      if (const auto color = skinColor("color_10")) cell->setBackgroundColor(*color);
      cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
      if (const auto color = skinColor("color_4")) cell->textLabel()->setTextColor(*color);
      cell->textLabel()->setFont(plat::Font::systemFont(12));
    } else {
      cell->setBackgroundColor(plat::Color::clearColor());
      cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::Gray);
      if (const auto color = skinColor("color_1")) cell->textLabel()->setTextColor(*color);
      cell->textLabel()->setFont(plat::Font::systemFont(16));
    }
  }
  if (title) {
    separator(*cell, 0);
    cell->textLabel()->setText(MicroBlogComponentHelper::localizedString(kTitleKey));
    return cell;
  }
  const auto line = separator(*cell, kRowHeight - 0.5);
  const long rows = numberOfRows(table, indexPath.section);
  // The last row of a section shows no line. The flag is written both ways, since a reused cell
  // may arrive with its line hidden.
  line->setHidden(indexPath.row + 1 == rows);
  if (indexPath.section == 0) {
    cell->textLabel()->setText(dataArray_.at(static_cast<std::size_t>(indexPath.row)).itemName);
  } else {
    cell->textLabel()->setText(circleListArray_.at(static_cast<std::size_t>(indexPath.row - 1)).serviceName);
  }
  return cell;
}

void MicroblogDropDownSelectView::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  if (indexPath.section == 1 && indexPath.row == 0) return;
  // The key holds a copy of the item or circle, so it stays valid even if the lists are replaced
  // during the callbacks below.
  std::optional<MicroblogDropDownKey> key;
  if (indexPath.section == 0 && indexPath.row < static_cast<long>(dataArray_.size()))
    key = dataArray_[static_cast<std::size_t>(indexPath.row)];
  // The title row has already returned, so row - 1 is at least 0 here.
  if (indexPath.section == 1 && indexPath.row - 1 < static_cast<long>(circleListArray_.size()))
    key = circleListArray_[static_cast<std::size_t>(indexPath.row - 1)];
  if (!key) return;
  // The delegate may drop the last reference to the menu while it is told.
  const auto keepAlive = shared_from_this();
  // The delegate is locked before closing, so one and the same object hears first that the menu is
  // going and then, once it is off screen, which page to show.
  const auto delegate = delegate_.lock();
  close();
  if (delegate) delegate->switchPageWithKey(*key);
}
