/*
 * Registers a builder for the cell under the nib name, so registerNib has to run before
 * cellWithReuseIdentifier can return anything. A cell made through the constructor alone has no
 * views, and its accessors return null.
 */
#include "elearning/catalogue/screens/JobListTableViewCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"

namespace {

constexpr double kWidth = 320;
const plat::Color kTitleColor = plat::Color::rgb255(0x33, 0x33, 0x33);
const plat::Color kInfoColor = plat::Color::rgb255(0x81, 0x81, 0x81);

}  // namespace

JobListTableViewCell::JobListTableViewCell()
    : plat::TableViewCell(plat::TableViewCell::Style::Default, kReuseIdentifier) {
  setFrame({{0, 0}, {kWidth, kHeight}});
}

std::shared_ptr<JobListTableViewCell> JobListTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  return appfw::NibRegistry::shared().lastObject<JobListTableViewCell>(kNibName);
}

void JobListTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<JobListTableViewCell>();
    const auto content = cell->contentView();
    cell->jobImage_ = catalogue::addRowImage(content, {{10, 10}, {125, 83.5}});
    auto title = catalogue::addRowLabel(content, {{147, 10}, {kWidth - 155, 20}}, 16, kTitleColor);
    auto info = catalogue::addRowLabel(content, {{147, 40}, {kWidth - 155, 30}}, 12, kInfoColor);
    info->setNumberOfLines(2);
    auto users = catalogue::addRowLabel(content, {{170, 80}, {70, 14}}, 12, kInfoColor);
    auto courses = catalogue::addRowLabel(content, {{264, 80}, {kWidth - 270, 14}}, 12, kInfoColor);
    // These labels widen with the cell. The learner count keeps its fixed 70 points, from 170 to
    // 240, because the course count starts at 264 and a growing label would run into it.
    for (const auto& label : {title, info, courses})
      label->setAutoresizingMask(plat::kFlexibleWidth);
    // The fields are weak references, so they do not keep the views alive once the locals here are
    // gone.
    cell->jobTitle_ = title;
    cell->jobInfo_ = info;
    cell->userCount_ = users;
    cell->courseNum_ = courses;
    return appfw::NibRegistry::Objects{cell};
  });
}
