/*
 * Supplies the cell's layout in code under a resource name. registerNib stores a builder that
 * creates the cell, places its views and connects the outlets; cellWithReuseIdentifier later asks
 * the registry for the result, so registration has to come first. Frames are worked out from the
 * screen width when the builder runs, not at registration.
 */
#include "elearning/training/views/TrainListTableViewCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/shell/ui/ColorScheme.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

std::shared_ptr<plat::Label> label(plat::Rect frame, double size, int grey) {
  auto view = std::make_shared<plat::Label>(frame);
  view->setFont(plat::Font::systemFont(size));
  view->setTextColor(plat::Color::rgb255(grey, grey, grey));
  view->setBackgroundColor(plat::Color::clearColor());
  return view;
}

}  // namespace

// The argument has no effect on reuse: the constructor has already given the cell
// kReuseIdentifier.
std::shared_ptr<TrainListTableViewCell> TrainListTableViewCell::cellWithReuseIdentifier(const std::string&) {
  return appfw::NibRegistry::shared().lastObject<TrainListTableViewCell>(kNibName);
}

void TrainListTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<TrainListTableViewCell>();
    const double width = plat::Screen::main().bounds().size.width;
    cell->setFrame({{0, 0}, {width, kHeight}});
    const auto content = cell->contentView();
    auto picture = std::make_shared<plat::ImageView>(plat::Rect{{10, 12}, {106, 80}});
    picture->setClipsToBounds(true);
    // The text column starts at 126 and leaves 10 at the right, hence width - 136. On a 320 wide
    // screen that is 184, and the two counts below get 92 each, the second starting at 218.
    auto title = label({{126, 12}, {width - 136, 20}}, 16, 0x33);
    auto info = label({{126, 36}, {width - 136, 32}}, 12, 0x81);
    info->setNumberOfLines(2);
    auto learners = label({{126, 72}, {(width - 136) / 2, 20}}, 12, 0x81);
    auto courses = label({{126 + (width - 136) / 2, 72}, {(width - 136) / 2, 20}}, 12, 0x81);
    auto line = std::make_shared<plat::View>(plat::Rect{{10, kHeight - 0.5}, {width - 10, 0.5}});
    // No background is set: the border alone colours the half-point line, with the colour scheme
    // in force when the cell is built.
    line->layer().setBorderWidth(1);
    line->layer().setBorderColor(SkinManage::shareInstance()->colorScheme().elearningTableCellSepColor);
    for (const plat::ViewPtr& view : {plat::ViewPtr(picture), plat::ViewPtr(title), plat::ViewPtr(info),
                                      plat::ViewPtr(learners), plat::ViewPtr(courses), plat::ViewPtr(line)})
      content->addSubview(view);
    // The outlets are weak, so a view that was not added to the content view above would be gone
    // once the builder returns.
    cell->trainImage_ = picture;
    cell->trainTitle_ = title;
    cell->trainInfo_ = info;
    cell->userCount_ = learners;
    cell->courseNum_ = courses;
    return appfw::NibRegistry::Objects{cell};
  });
}
