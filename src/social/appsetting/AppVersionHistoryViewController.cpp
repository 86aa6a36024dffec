/*
 * Shows the app's past versions from a JSON resource in the main bundle, one section per version
 * and one row per note. On load the page creates its table, reads the resource into a Value and
 * turns that into arrVersion_, which the table methods then index. Input that can't be used is
 * dropped on the way, so a missing or broken resource gives an empty table. The table is released
 * when the page leaves its parent, or at the latest on destruction.
 */
#include "social/appsetting/AppVersionHistoryViewController.h"

#include <cmath>

#include "container/KQPSkin.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "social/appsetting/AppSettingUIHelper.h"
#include "uikit/QYVNavigationExtensions.h"

AppVersionHistoryViewController::~AppVersionHistoryViewController() {
  releaseTable();
}

// The table is created before the data is generated, because genArrayDataSource ends with a reload
// that is skipped without a table.
void AppVersionHistoryViewController::viewDidLoad() {
  selfViewInit();
  tableViewInit();
  genArrayDataSource(getVersionArrayJSON());
}

void AppVersionHistoryViewController::selfViewInit() {
  qyv_setLeftBarButtonItemWithImage(*this, KQPSkin::imageNamed("navigationbar_backitem_image.png"),
                                    plat::Image());
  setTitle(AppSettingUIHelper::localizedString("VersionHistory"));
  view()->setBackgroundColor(plat::Color::rgb255(241, 239, 239));
}

void AppVersionHistoryViewController::tableViewInit() {
  tableView_ = std::make_shared<plat::TableView>(view()->bounds(), plat::TableView::Style::Plain);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setAutoresizingMask(view()->autoresizingMask());
  tableView_->setDataSource(plat::shared(this));
  tableView_->setDelegate(plat::shared(this));
  view()->addSubview(tableView_);
}

// A missing path, an unreadable or empty file and JSON that is not an array all end as an empty
// array, so the caller needs no error handling.
plat::Value AppVersionHistoryViewController::getVersionArrayJSON() {
  const std::string path = plat::Bundle::main().pathForResource(kResourceName);
  if (path.empty()) return plat::Value::array();
  const auto text = plat::AtomicFile::read(path);
  if (!text || text->empty()) return plat::Value::array();
  plat::Value json = zxu_jsonValue(*text);
  return json.isArray() ? json : plat::Value::array();
}

// Elements that are no dictionary or do not convert are skipped singly and the rest still appear.
// A non-empty desc takes precedence: its lines replace the record's items.
void AppVersionHistoryViewController::genArrayDataSource(const plat::Value& array) {
  arrVersion_.clear();
  for (const plat::Value& element : array.arrayItems()) {
    if (!element.isDictionary()) continue;
    auto record = ASVersionRecord::fields().fromJSON(element);
    if (!record) continue;
    if (!record->desc.empty()) {
      std::vector<ASVersionDetail> notes;
      std::size_t start = 0;
      // Cuts the text at line breaks and leaves out empty lines. For "a\n\nb", size 4, the ranges
      // are 0 to 1, 2 to 2 and 3 to 4, so the notes are "a" and "b"; start then becomes 5 and the
      // loop ends. Limiting find's result to the size handles the last line, which has no break
      // after it.
      while (start <= record->desc.size()) {
        const std::size_t end = std::min(record->desc.find('\n', start), record->desc.size());
        if (end > start) notes.push_back({record->desc.substr(start, end - start), "", {}});
        start = end + 1;
      }
      // A desc made of line breaks alone yields no notes, and the record then keeps the items it
      // came with.
      if (!notes.empty()) record->items = std::move(notes);
    }
    // Versions without notes are left out, so no header stands without rows below it.
    if (!record->items.empty()) arrVersion_.push_back(std::move(*record));
  }
  if (tableView_) tableView_->reloadData();
}

long AppVersionHistoryViewController::numberOfSections(plat::TableView&) {
  return static_cast<long>(arrVersion_.size());
}

long AppVersionHistoryViewController::numberOfRows(plat::TableView&, long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= arrVersion_.size()) return 0;
  return static_cast<long>(arrVersion_[static_cast<std::size_t>(section)].items.size());
}

plat::TableViewCellPtr AppVersionHistoryViewController::cellForRow(plat::TableView& table,
                                                                   plat::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  // The look is the same for all rows and is set once per new cell; a reused cell just gets
  // another text. Zero lines means no limit, which long notes need in order to wrap.
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(plat::Color::clearColor());
    const auto label = cell->textLabel();
    label->setFont(plat::Font::systemFont(17));
    if (auto color = AppSettingUIHelper::colorWithKey("versionHistroy_cell_label_text"))
      label->setTextColor(*color);
    label->setLineBreakMode(plat::LineBreakMode::WordWrap);
    label->setNumberOfLines(0);
  }
  const auto& items = arrVersion_.at(static_cast<std::size_t>(indexPath.section)).items;
  cell->textLabel()->setText(items.at(static_cast<std::size_t>(indexPath.row)).title);
  return cell;
}

// Measures in the same font size 17 that cellForRow uses; changing one without the other would
// make text and row differ. The width is the screen's less 30, and the box limits the text to a
// height of 120.
std::optional<double> AppVersionHistoryViewController::heightForRow(plat::TableView&,
                                                                    plat::IndexPath indexPath) {
  auto& items = arrVersion_.at(static_cast<std::size_t>(indexPath.section)).items;
  auto& item = items.at(static_cast<std::size_t>(indexPath.row));
  item.sizeTitle = AppSettingUIHelper::sizeOfText(item.title, plat::Font::systemFont(17), std::nullopt,
                                                  {plat::Screen::main().bounds().width() - 30, 120});
  // The last row gets 10 below it, others 4, and the first another 10. With a text height of 20.5,
  // a sole row has 20.5 + 10 + 10 = 40.5, cut to 40; the first of several has 34.5, cut to 34.
  double height =
      item.sizeTitle.height + (static_cast<std::size_t>(indexPath.row) + 1 == items.size() ? 10 : 4);
  if (indexPath.row == 0) height += 10;
  return std::floor(height);
}

std::optional<double> AppVersionHistoryViewController::heightForHeader(plat::TableView&, long) {
  return 40;
}

plat::ViewPtr AppVersionHistoryViewController::viewForHeader(plat::TableView&, long section) {
  const auto& record = arrVersion_.at(static_cast<std::size_t>(section));
  auto label = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {view()->bounds().width(), 40}});
  label->setBackgroundColor(plat::Color::rgb255(232, 226, 223));
  if (auto color = AppSettingUIHelper::colorWithKey("versionHistroy_section_title"))
    label->setTextColor(*color);
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setFont(plat::Font::systemFont(18));
  label->setText(record.version + "   " + record.date);
  return label;
}

// A null parent means the page has been taken out of its container, so the table is let go then,
// without waiting for the last reference to the page.
void AppVersionHistoryViewController::didMoveToParentViewController(plat::ViewController* parent) {
  plat::ViewController::didMoveToParentViewController(parent);
  if (!parent) releaseTable();
}

// Can run twice, on removal and again in the destructor; the second call finds no table and
// returns. Data source and delegate are cleared first, so a table still held elsewhere no longer
// calls this page.
void AppVersionHistoryViewController::releaseTable() {
  if (!tableView_) return;
  tableView_->setDataSource({});
  tableView_->setDelegate({});
  tableView_->removeFromSuperview();
  tableView_.reset();
}

// The table fills the page; its rows start below the navigation bar.
void AppVersionHistoryViewController::viewWillLayoutSubviews() {
  if (tableView_) qyv_adjustScrollViewInsetsBelowNavigationBar(*this, *tableView_);
}
