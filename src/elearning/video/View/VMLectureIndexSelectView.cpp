/*
 * Shows a list of page rows and reports the chosen one. The registered builder creates the view
 * and its table, connects the two and runs awakeFromNib, which makes the view the table's data
 * source and delegate. From then on the table pulls its content from selectIndex_ and pageCount_,
 * so a change to either shows once the table reloads. setSelectIndex changes them from outside and
 * didSelectRow changes the mark from a tap; of the two, only the tap notifies the delegate.
 */
#include "elearning/video/View/VMLectureIndexSelectView.h"

#include "appframework/NibRegistry.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace {

const plat::Color kMarkColor = plat::Color::rgb255(0xFF, 0x8D, 0x14);
const plat::Color kHairlineColor = plat::Color::rgb255(0x27, 0x29, 0x2D);

}  // namespace

VMLectureIndexSelectView::VMLectureIndexSelectView(plat::Rect frame) : plat::View(frame) {}

void VMLectureIndexSelectView::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    const plat::Rect frame{{0, 0}, {160, 320}};
    auto view = std::make_shared<VMLectureIndexSelectView>(frame);
    auto table = std::make_shared<plat::TableView>(frame);
    table->setAutoresizingMask(plat::kFlexibleSize);
    view->addSubview(table);
    view->tableView_ = table;
    // awakeFromNib reads the table through tableView_, so the outlet has to be connected first.
    view->awakeFromNib();
    return appfw::NibRegistry::Objects{view};
  });
}

std::shared_ptr<VMLectureIndexSelectView> VMLectureIndexSelectView::loadFromNib() {
  return appfw::NibRegistry::shared().lastObject<VMLectureIndexSelectView>(kNibName);
}

void VMLectureIndexSelectView::awakeFromNib() {
  setBackgroundColor(plat::Color::rgb255(0x11, 0x11, 0x11, 0.8));
  auto table = tableView();
  if (!table) return;
  // shared_from_this needs a view already owned by a shared_ptr, which is why this setup cannot
  // move into the constructor.
  auto self = std::static_pointer_cast<VMLectureIndexSelectView>(shared_from_this());
  table->setBackgroundColor(plat::Color::clearColor());
  table->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  table->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
}

void VMLectureIndexSelectView::setSelectIndex(long long selectIndex, long long count) {
  selectIndex_ = selectIndex;
  pageCount_ = count;
  auto table = tableView();
  if (!table) return;
  // Both fields are stored before the reload because numberOfRows and cellForRow read them, and
  // the row is selected after it so that it exists by then. With (2, 10) the table has rows 0 to
  // 9, and row 2, labelled page 3, is marked.
  table->reloadData();
  if (selectIndex >= 0 && selectIndex < count)
    table->selectRow(plat::IndexPath{0, static_cast<long>(selectIndex)}, false,
                     plat::TableView::ScrollPosition::Middle);
}

long VMLectureIndexSelectView::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  // A zero or negative count gives an empty list.
  return pageCount_ > 0 ? static_cast<long>(pageCount_) : 0;
}

plat::TableViewCellPtr VMLectureIndexSelectView::cellForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  // The hairline and clear backgrounds are set up just once, when the cell is created. Adding the
  // hairline outside this branch would stack another one on the cell at each reuse.
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(plat::Color::clearColor());
    cell->contentView()->setBackgroundColor(plat::Color::clearColor());
    auto hairline =
        std::make_shared<plat::ImageView>(plat::Rect{{10, 43}, {table.frame().width() - 10, 0.5}});
    hairline->setBackgroundColor(kHairlineColor);
    cell->addSubview(hairline);
  }
  auto label = cell->textLabel();
  // Rows count from 0 and pages from 1, so row 0 shows page 1.
  label->setText(plat::formatText(localStringByKey("ls_page_a"), {std::to_string(indexPath.row + 1)}));
  // Set on each call, in both cases, because a reused cell still carries the colour of the row it
  // showed before.
  label->setTextColor(indexPath.row == selectIndex_ ? kMarkColor : plat::Color::whiteColor());
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setBackgroundColor(plat::Color::clearColor());
  label->setFont(plat::Font::systemFont(14));
  return cell;
}

std::optional<double> VMLectureIndexSelectView::heightForRow(plat::TableView& /*table*/,
                                                             plat::IndexPath /*indexPath*/) {
  return kRowHeight;
}

std::optional<double> VMLectureIndexSelectView::heightForFooter(plat::TableView& /*table*/,
                                                                long /*section*/) {
  return 1;
}

// A plain empty view fills the one-point footer.
plat::ViewPtr VMLectureIndexSelectView::viewForFooter(plat::TableView& /*table*/, long /*section*/) {
  return std::make_shared<plat::View>();
}

void VMLectureIndexSelectView::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // The mark is stored before the reload so that cellForRow colours the new row, and the delegate
  // comes last, so it already reads the new selectIndex().
  selectIndex_ = indexPath.row;
  table.reloadData();
  if (auto d = delegate()) d->indexSelectViewSelectIndex(*this, indexPath.row);
}
