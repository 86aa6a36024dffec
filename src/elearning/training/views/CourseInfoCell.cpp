/*
 * Builds the course row in code and registers that builder under the cell's name, where fromNib
 * finds it. The content view owns the pieces and the cell keeps weak pointers to them, so an
 * accessor answers null once its piece is gone. A cell constructed directly, without the builder,
 * has no pieces at all.
 */
#include "elearning/training/views/CourseInfoCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

std::shared_ptr<CourseInfoCell> CourseInfoCell::fromNib() {
  return appfw::NibRegistry::shared().lastObject<CourseInfoCell>(kNibName);
}

void CourseInfoCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<CourseInfoCell>();
    // The screen width is read for each cell built, and the frames are fixed from it: at 320 the
    // title is 207 wide and ends at 310, 10 short of the edge.
    const double width = plat::Screen::main().bounds().size.width;
    cell->setFrame({{0, 0}, {width, kHeight}});
    const auto content = cell->contentView();
    auto choose = std::make_shared<plat::Button>(plat::Rect{{10, 15}, {20, 20}});
    auto picture = std::make_shared<plat::ImageView>(plat::Rect{{40, 5}, {53, 40}});
    auto badge = std::make_shared<plat::ImageView>(imageFrombundle("course_obligatory"));
    badge->setFrame({{40, 5}, {29, 15}});
    wordOnBadge(*badge, localStringByKey("ls_obligatory"));
    auto title = std::make_shared<plat::Label>(plat::Rect{{103, 5}, {width - 113, 22}});
    title->setFont(plat::Font::systemFont(14));
    auto hours = std::make_shared<plat::Label>(plat::Rect{{103, 27}, {width - 113, 18}});
    hours->setFont(plat::Font::systemFont(12));
    hours->setTextColor(plat::Color::grayColor());
    // Drawn thicker in the resource; drawRect makes it a hairline.
    auto line = std::make_shared<plat::Label>(plat::Rect{{0, kHeight - 1}, {width, 1}});
    line->setBackgroundColor(plat::Color::rgb255(0xE1, 0xE1, 0xE1));
    // The order counts: the badge shares the picture's corner at (40, 5) and has to be added after
    // it to lie on top. Adding also gives each piece its lasting owner.
    for (const plat::ViewPtr& view : {plat::ViewPtr(choose), plat::ViewPtr(picture), plat::ViewPtr(badge),
                                      plat::ViewPtr(title), plat::ViewPtr(hours), plat::ViewPtr(line)})
      content->addSubview(view);
    cell->chooseButton_ = choose;
    cell->courseImageView_ = picture;
    cell->obligatoryCourseImageView_ = badge;
    cell->courseTitleLabel_ = title;
    cell->courseTimeLabel_ = hours;
    cell->line_ = line;
    return appfw::NibRegistry::Objects{cell};
  });
}

// Only the height changes, so repeated drawing gives the same frame. The separator is null in a
// cell that wasn't built from the resource.
void CourseInfoCell::drawRect(const plat::Rect& rect) {
  plat::TableViewCell::drawRect(rect);
  if (const auto separator = line()) {
    const plat::Rect frame = separator->frame();
    separator->setFrame({frame.origin, {frame.size.width, 0.5}});
  }
}
