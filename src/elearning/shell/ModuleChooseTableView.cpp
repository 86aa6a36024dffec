/*
 * Builds a dimmed overlay holding an arrow picture and a fixed-width list, and passes picks and
 * taps on to a weakly held host. build() creates the list with no height; refreshView() then sizes
 * it from itemArray_ and reloads it, so it must be called after the entries are set for them to
 * show. The table draws its rows through the data source methods here and hands a pick to
 * didSelectRow, while a tap recogniser on the whole view works beside it. A row's number is also
 * its entry's position in itemArray_.
 */
#include "elearning/shell/ModuleChooseTableView.h"

#include "container/KQPWendel.h"
#include "elearning/catalogue/model/LearningTypes.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

using plat::Value;

namespace {

// Paints itself in the chooser's highlight colours while a finger is on it.
class ModuleChooseCell : public plat::TableViewCell {
 public:
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "ModuleChooseCell"; }
  // The base runs first, so the colours set here have the last word. The content view is painted
  // too because it lies over the cell's own background.
  void setHighlighted(bool highlighted, bool animated) override {
    plat::TableViewCell::setHighlighted(highlighted, animated);
    const auto& colors = SkinManage::shareInstance()->colorScheme();
    const plat::Color color = highlighted ? colors.moduleChooseTableViewCellHighlightColor
                                          : colors.moduleChooseTableViewCellUnHighlightColor;
    setBackgroundColor(color);
    contentView()->setBackgroundColor(color);
  }
};

// Callers take a null result as an entry without a title and use an empty string.
std::shared_ptr<TypeEntity> entryType(const Value& entry) {
  return entry["ItemName"].as<TypeEntity>();
}

}  // namespace

std::shared_ptr<ModuleChooseTableView> ModuleChooseTableView::make(plat::Rect frame) {
  // Creation takes two steps because build() calls shared_from_this(), which needs a shared_ptr
  // that already owns the view and so cannot run in the constructor.
  auto chooser = std::make_shared<ModuleChooseTableView>(frame);
  chooser->build();
  return chooser;
}

void ModuleChooseTableView::build() {
  const auto& colors = SkinManage::shareInstance()->colorScheme();
  const double width = frame().size.width;
  setBackgroundColor(plat::Color::blackColor().withAlpha(0.5));

  arrowView_ = std::make_shared<plat::ImageView>(imageFrombundle(kArrowImage).stretchableImage(9, 6));
  // Centred: in a 320-wide view x is (320 - 19) / 2 = 150.5. The arrow is 12 high and the list
  // starts at y 5, so they overlap by 7, with the list on top because it is added later.
  arrowView_->setFrame({{(width - 19) / 2, 0}, {19, 12}});
  addSubview(arrowView_);

  tableView_ = std::make_shared<plat::TableView>(plat::Rect{{(width - kListWidth) / 2, 5}, {kListWidth, 0}});
  tableView_->setBackgroundColor(plat::Color::whiteColor());
  tableView_->setScrollEnabled(false);
  tableView_->setSeparatorInset({});
  tableView_->setSeparatorColor(colors.moduleChooseTableViewSepColor);
  tableView_->registerCell(kCellIdentifier, [](const std::string& id) {
    return std::make_shared<ModuleChooseCell>(plat::TableViewCell::Style::Default, id);
  });
  const auto self = std::dynamic_pointer_cast<ModuleChooseTableView>(shared_from_this());
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  addSubview(tableView_);

  // Rows keep their taps: the recogniser watches without cancelling them.
  const std::weak_ptr<ModuleChooseTableView> weakSelf = self;
  // The view holds the recogniser, so a strong pointer captured here would form a cycle and the
  // view would never be freed.
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weakSelf](plat::GestureRecognizer&) {
    if (const auto me = weakSelf.lock()) me->tapped();
  });
  tap->setCancelsTouchesInView(false);
  addGestureRecognizer(tap);
}

void ModuleChooseTableView::tapped() {
  // The host may already be gone; locking it into a local keeps it alive until the call returns.
  if (const auto host = delegte(); host && host->answersHideChooseView()) host->hideChooseView();
}

void ModuleChooseTableView::refreshView() {
  if (!tableView_) return;
  auto frame = tableView_->frame();
  // Three entries give 3 * 30 = 90, and an empty array gives 0, which leaves no list in sight.
  frame.size.height = kRowHeight * static_cast<double>(itemArray_.size());
  tableView_->setFrame(frame);
  tableView_->reloadData();
}

long ModuleChooseTableView::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(itemArray_.size());
}

std::optional<double> ModuleChooseTableView::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

// Cells are reused, so whatever depends on the entry, such as the title and text colour, is set on
// every pass, with a value for the empty case too.
plat::TableViewCellPtr ModuleChooseTableView::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier, indexPath);
  const auto& colors = SkinManage::shareInstance()->colorScheme();
  const Value& entry = itemArray_[static_cast<std::size_t>(indexPath.row)];
  const auto type = entryType(entry);
  const auto label = cell->textLabel();
  label->setText(type ? type->title() : std::string());
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setFont(plat::Font::systemFont(15));
  label->setBackgroundColor(plat::Color::clearColor());
  label->setTextColor(entry["ItemEnable"].boolValue() ? colors.moduleChooseTableViewEnableTextColor
                                                      : colors.moduleChooseTableViewDisableTextColor);
  cell->setBackgroundColor(plat::Color::whiteColor());
  return cell;
}

void ModuleChooseTableView::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  const Value entry = itemArray_[static_cast<std::size_t>(indexPath.row)];
  const auto type = entryType(entry);
  // Must stay ahead of the "ItemEnable" test, or picks of disabled entries would go unreported.
  KQPWendel::instance()->triggerEvent(
      Value(), kAnalyticsEvent,
      Value::dictionary({{"operate_name", Value(kSwitchEvent)},
                         {"operate_param", Value(type ? type->title() : std::string())}}));
  if (!entry["ItemEnable"].boolValue()) return;
  // The host gets the row number together with the chooser, so it can look the entry up through
  // itemArray().
  if (const auto host = delegte(); host && host->answersModuleChoose())
    host->moduleChooseTableView(*this, indexPath.row);
  table.deselectRow(indexPath, true);
}
