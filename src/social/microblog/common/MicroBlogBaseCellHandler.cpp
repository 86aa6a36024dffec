#include "social/microblog/common/MicroBlogBaseCellHandler.h"

#include "platform/ui/Label.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

long MicroBlogBaseCellHandler::numberOfSectionsInTableView(plat::TableView&, const plat::Value&) {
  return 1;
}

long MicroBlogBaseCellHandler::numberOfRowsInSection(plat::TableView&, long, const plat::Value&) {
  return 0;
}

double MicroBlogBaseCellHandler::heightForHeaderInSection(plat::TableView&, long, const plat::Value&) {
  return 0;
}

double MicroBlogBaseCellHandler::heightForFooterInSection(plat::TableView&, long, const plat::Value&) {
  return 0;
}

double MicroBlogBaseCellHandler::heightForRowAtIndexPath(plat::TableView&, plat::IndexPath,
                                                         const plat::Value&) {
  return 0;
}

plat::TableViewCellPtr MicroBlogBaseCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                       plat::IndexPath,
                                                                       const plat::Value& data) {
  if (!(data.isArray() && data.empty())) {
    if (auto cell = tableView.dequeueReusableCell(kBaseCellIdentifier)) return cell;
    return std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kBaseCellIdentifier);
  }
  if (auto cell = tableView.dequeueReusableCell(kEmptyCellIdentifier)) return cell;
  auto cell =
      std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kEmptyCellIdentifier);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  auto label = std::make_shared<plat::Label>();
  label->setText(MicroBlogComponentHelper::localizedString(kNoDataKey));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setTextColor(plat::Color::blackColor());
  if (const auto font = MicroBlogComponentHelper::fontWithKey("character_3")) label->setFont(*font);
  const double height = 20 + static_cast<double>(FONT_LEVEL_INDEX());
  label->setFrame(plat::Rect{0, 10, tableView.frame().size.width, height});
  cell->contentView()->addSubview(label);
  return cell;
}

void MicroBlogBaseCellHandler::didSelectRowAtIndexPath(plat::TableView&, plat::IndexPath,
                                                       const plat::Value&) {}
