/*
 * Builds the header row of a filter group in code and reports taps on its arrow button.
 * registerNib stores a factory that lays out the labels and the button and then calls awakeFromNib
 * to connect the tap; cellWithReuseIdentifier takes its cell from that registration, which must
 * therefore come first. A tap flips the button's selected state and hands the new state to
 * openBtnClicked.
 */
#include "elearning/catalogue/screens/CourseFilterInfoTableViewCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "elearning/shell/ui/ElearningResources.h"

namespace {

// The width the row is laid out at; the resizing masks below adapt it to the real one.
constexpr double kWidth = 320;

}  // namespace

CourseFilterInfoTableViewCell::CourseFilterInfoTableViewCell(std::string reuseIdentifier)
    : plat::TableViewCell(plat::TableViewCell::Style::Default, std::move(reuseIdentifier)) {
  setFrame({{0, 0}, {kWidth, kHeight}});
}

std::shared_ptr<CourseFilterInfoTableViewCell> CourseFilterInfoTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  auto cell = appfw::NibRegistry::shared().lastObject<CourseFilterInfoTableViewCell>(kNibName);
  if (!cell) return nullptr;
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  return cell;
}

void CourseFilterInfoTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<CourseFilterInfoTableViewCell>();
    const auto content = cell->contentView();
    cell->title_ =
        catalogue::addRowLabel(content, {{10, 12}, {120, 20}}, 14, plat::Color::rgb255(0x33, 0x33, 0x33));
    // The width is 320 - 180 = 140, so the label ends at 270, 6 short of the button at 276.
    cell->selectedInfo_ = catalogue::addRowLabel(content, {{130, 12}, {kWidth - 180, 20}}, 13,
                                                 plat::Color::rgb255(0x81, 0x81, 0x81));
    cell->selectedInfo_->setAutoresizingMask(plat::kFlexibleWidth);
    auto button = std::make_shared<plat::Button>(plat::Rect{{kWidth - 44, 0}, {44, 44}});
    button->setImage(imageFrombundle("cousrse_arrow_up.png"));
    button->setImage(imageFrombundle("cousrse_arrow_down.png"), plat::kStateSelected);
    button->setAutoresizingMask(plat::kFlexibleLeftMargin);
    content->addSubview(button);
    // Must be set before awakeFromNib, which does nothing without a button.
    cell->openBtn_ = button;
    cell->awakeFromNib();
    return appfw::NibRegistry::Objects{cell};
  });
}

void CourseFilterInfoTableViewCell::awakeFromNib() {
  const auto button = openBtn();
  if (!button) return;
  // A strong capture would make the cell, its button and the handler keep each other alive.
  const std::weak_ptr<CourseFilterInfoTableViewCell> weak =
      std::static_pointer_cast<CourseFilterInfoTableViewCell>(shared_from_this());
  button->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->openBtnClick();
      },
      plat::kTouchUpInside);
}

void CourseFilterInfoTableViewCell::openBtnClick() {
  const auto button = openBtn();
  if (!button) return;
  // Flipped before the callback runs: from unselected, a tap passes true.
  button->setSelected(!button->isSelected());
  if (openBtnClicked) openBtnClicked(button->isSelected());
}
