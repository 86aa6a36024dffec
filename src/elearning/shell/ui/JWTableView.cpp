/*
 * Connects a table to its pull-to-refresh controls, its empty-state overlay and a record of
 * collapsed sections. Both controls come from attachControl, whose callback remembers the control
 * that began and then tells the refresh delegate. The owner loads its data and comes back through
 * finishReloadingData or doneWithView. Collapsing only changes the recorded state: the data source
 * has to ask for the row count through getSectionNumberWithSection, and the owner has to reload
 * the table.
 */
#include "elearning/shell/ui/JWTableView.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

JWTableView::JWTableView(plat::Rect frame, plat::TableView::Style style) : plat::TableView(frame, style) {
  setSeparatorInset({0, 15, 0, 0});
  // This zero-sized view takes the table's own footer slot; the pull-up control is a separate
  // object kept in footer_.
  setTableFooterView(std::make_shared<plat::View>(plat::Rect{}));
}

// The pull-up control waits below the last row as the rows change, not over the first rows where
// it stood when the list was empty.
void JWTableView::layoutSubviews() {
  // The base layout runs first so that contentSize is current when the control is placed. With ten
  // 80-point rows and nothing else in the table, the control goes to y = 800.
  plat::TableView::layoutSubviews();
  if (!footer_) return;
  const plat::Rect below{{0, contentSize().height}, {bounds().size.width, appfw::RefreshControl::kHeight}};
  // An unchanged frame is not set again, so a layout pass that moves nothing causes no further
  // frame change.
  if (footer_->frame() != below) footer_->setFrame(below);
}

// Until this or a setter runs, the page size is an empty string and the row height 0. Both are
// only stored for the owner to read; nothing here applies them to the table.
void JWTableView::load() {
  rowsPerPage_ = "10";
  cellHeight_ = 80;
}

void JWTableView::set_delegate(const std::shared_ptr<plat::TableViewDelegate>& delegate,
                               const std::shared_ptr<plat::TableViewDataSource>& dataSourceDelegate,
                               const std::shared_ptr<JWTableView_Delegate>& refreshDelegate) {
  setDelegate(delegate);
  setDataSource(dataSourceDelegate);
  // Held weakly, so the caller must keep this delegate alive. Once it is gone, or when null was
  // passed, a refresh still begins but nobody is told.
  refreshDelegate_ = refreshDelegate;
}

void JWTableView::set_rowsPerPage(std::string rowsPerPage, double cellHeight) {
  rowsPerPage_ = std::move(rowsPerPage);
  cellHeight_ = cellHeight;
}

std::shared_ptr<appfw::RefreshControl> JWTableView::attachControl(appfw::RefreshControl::Position position) {
  // shared_from_this needs the table to be owned by a shared_ptr already, so controls cannot be
  // attached from the constructor.
  auto self = std::dynamic_pointer_cast<JWTableView>(shared_from_this());
  // The table owns the control and the control keeps the callback; a strong pointer in the
  // callback would close a cycle and neither would be freed.
  std::weak_ptr<JWTableView> weakTable = self;
  const bool top = position == appfw::RefreshControl::Position::Header;
  auto control =
      appfw::RefreshControl::attach(self, position, [weakTable, top](appfw::RefreshControl& begun) {
        auto table = weakTable.lock();
        if (!table) return;
        auto shared = std::dynamic_pointer_cast<appfw::RefreshControl>(begun.shared_from_this());
        // The control is recorded before the delegate is told, so a delegate that calls
        // finishReloadingData straight away already finds it.
        if (top) {
          table->curHead_ = shared;
        } else {
          table->curFoot_ = shared;
        }
        if (auto delegate = table->refreshDelegate_.lock()) {
          if (top) {
            delegate->JWTableViewDelegate_beginLoadData_Header();
          } else {
            delegate->JWTableViewDelegate_beginLoadData_Footer();
          }
        }
      });
  control->setStateChangeCallback([](appfw::RefreshControl&) {});
  return control;
}

// Replaces header_ without looking for an earlier control; the callers in this class come here
// only while header_ is null.
void JWTableView::addHeader() {
  header_ = attachControl(appfw::RefreshControl::Position::Header);
}

void JWTableView::addFooter() {
  footer_ = attachControl(appfw::RefreshControl::Position::Footer);
}

// A control that is switched off is hidden, not destroyed, so showing it again reuses the same
// object. With (false, false) on a new table nothing is created.
void JWTableView::setAutoRefreshHeader(bool header, bool footer) {
  if (!header) {
    if (header_) header_->setHidden(true);
  } else if (header_) {
    header_->setHidden(false);
  } else {
    addHeader();
  }
  if (footer && !footer_) {
    addFooter();
  } else if (footer_) {
    footer_->setHidden(!footer);
  }
}

void JWTableView::beginReloadingDataHeader() {
  if (!header_) addHeader();
  header_->beginRefreshing();
}

// Works from the controls that last began, not from header_ and footer_, so one that has never
// begun is skipped. The handles are not cleared, so a second call reaches the same controls again.
void JWTableView::finishReloadingData() {
  if (auto foot = curFoot_.lock()) foot->endRefreshing();
  if (auto head = curHead_.lock()) head->endRefreshing();
}

void JWTableView::doneWithView(appfw::RefreshControl& control) {
  reloadData();
  control.endRefreshing();
}

// Without a header the height is dropped, not remembered, so make the header first.
void JWTableView::setOffsetHeaderHeight(double height) {
  if (header_) header_->setTopOffset(height);
}

void JWTableView::emptyViewInit(const std::optional<std::string>& imageName,
                                const std::optional<std::string>& text,
                                const std::optional<plat::Color>& backColor) {
  emptyViewInit(imageName, text, std::nullopt, backColor);
}

void JWTableView::emptyViewInit(const std::optional<std::string>& imageName,
                                const std::optional<std::string>& text,
                                const std::optional<std::string>& subText,
                                const std::optional<plat::Color>& backColor) {
  // The previous overlay is taken out first; otherwise each rebuild would leave another one
  // stacked in the table.
  if (emptyView_) emptyView_->removeFromSuperview();
  const plat::Size size = frame().size;
  emptyView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, size});
  emptyView_->setBackgroundColor(backColor.value_or(plat::Color::whiteColor()));

  const plat::Image image = plat::Image::named(imageName.value_or(kDefaultEmptyImage));
  const double ih = image.height();
  // The image itself is centred and the texts hang below it. In a 320 by 500 table, a 120 by 100
  // image puts this view at y = 200, the image at x = 100 and the title 115 points down.
  emptyContentView_ =
      std::make_shared<plat::View>(plat::Rect{{0, (size.height - ih) / 2}, {size.width, ih + 25 + 24}});
  emptyContentView_->setBackgroundColor(plat::Color::clearColor());
  emptyView_->addSubview(emptyContentView_);

  auto imageView = std::make_shared<plat::ImageView>(
      plat::Rect{{(size.width - image.width()) / 2, 0}, {image.width(), ih}});
  imageView->setImage(image);
  emptyContentView_->addSubview(imageView);

  emptyTitleLabel_ = std::make_shared<plat::Label>(plat::Rect{{0, ih + 15}, {size.width, 15}});
  emptyTitleLabel_->setText(text.value_or(std::string(kDefaultEmptyText)));
  emptyTitleLabel_->setTextColor(plat::Color::white(119 / 255.0));
  emptyTitleLabel_->setTextAlignment(plat::TextAlignment::Center);
  emptyContentView_->addSubview(emptyTitleLabel_);

  emptySubTitleLabel_ = std::make_shared<plat::Label>(plat::Rect{{0, ih + 15 + 15 + 10}, {size.width, 14}});
  emptySubTitleLabel_->setText(subText.value_or(""));
  emptySubTitleLabel_->setNumberOfLines(0);
  emptySubTitleLabel_->setTextColor(plat::Color::white(129 / 255.0));
  emptySubTitleLabel_->setTextAlignment(plat::TextAlignment::Center);
  emptySubTitleLabel_->setFont(plat::Font::systemFont(12));
  emptySubTitleLabel_->setBackgroundColor(plat::Color::clearColor());
  emptyContentView_->addSubview(emptySubTitleLabel_);

  // A rebuilt overlay starts hidden even if the one it replaces was showing, so call
  // emptyViewShow(true) after a rebuild.
  emptyView_->setHidden(true);
  addSubview(emptyView_);
}

void JWTableView::emptyViewShow(bool show) {
  if (!emptyView_) emptyViewInit(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  emptyView_->setHidden(!show);
}

void JWTableView::hideOrShowSectionWithSection(long long section) {
  const std::string key = std::to_string(section);
  // Toggles: erase returns 0 when the section was not collapsed, and only then is it added.
  // Calling twice for section 3 adds "3" and removes it again.
  if (sectionStatus_.erase(key) == 0) sectionStatus_[key] = "s";
}

long long JWTableView::getSectionNumberWithSection(long long section, long long num) const {
  // The && binds before the ?:, so a collapsed section gives 0 only while isHideSection_ is on.
  // With num = 5 it gives 5 again once the flag is off, and the collapsed state is kept.
  return isHideSection_ && getSectionStatus(section) ? 0 : num;
}

bool JWTableView::getSectionStatus(long long section) const {
  return sectionStatus_.count(std::to_string(section)) > 0;
}

namespace {

plat::TableViewCellPtr staticCell(plat::TableView& table, const plat::ViewPtr& backView,
                                  const std::string& identifier) {
  // A reused cell comes back as it is: backView and the colours are applied only at creation, and
  // content left from its earlier use is for the caller to overwrite.
  if (auto cell = table.dequeueReusableCell(identifier)) return cell;
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, identifier);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::Gray);
  cell->setBackgroundColor(plat::Color::white(225 / 255.0));
  if (backView) cell->setSelectedBackgroundView(backView);
  return cell;
}

}  // namespace

plat::TableViewCellPtr JWTableView::GetStaticCell_ParentTableView(plat::TableView& table,
                                                                  const plat::ViewPtr& backView) {
  return staticCell(table, backView, "Cell");
}

std::string JWTableView::staticCellIdentifier(plat::IndexPath indexPath) {
  // Without the separator, section 1 row 12 and section 11 row 2 would both give "112Cell"; with
  // it they give "1_12Cell" and "11_2Cell".
  const bool wide = indexPath.section > 9 || indexPath.row > 9;
  return std::to_string(indexPath.section) + (wide ? "_" : "") + std::to_string(indexPath.row) + "Cell";
}

plat::TableViewCellPtr JWTableView::GetStaticCell_ParentTableView(plat::TableView& table,
                                                                  const plat::ViewPtr& backView,
                                                                  plat::IndexPath onlyIndex) {
  return staticCell(table, backView, staticCellIdentifier(onlyIndex));
}
