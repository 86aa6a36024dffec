/*
 * Holds one label that is placed again on each layout pass. registerNib stores a builder under the
 * cell's name, and fromNib asks the registry for a cell by that name, so registration has to come
 * first.
 */
#include "elearning/training/views/CourseChooseInfoCell.h"

#include "appframework/NibRegistry.h"
#include "platform/ui/Font.h"

CourseChooseInfoCell::CourseChooseInfoCell(const std::string& reuseIdentifier)
    : plat::TableViewCell(Style::Default, reuseIdentifier), markLabel_(std::make_shared<plat::Label>()) {
  markLabel_->setFont(plat::Font::systemFont(12));
  markLabel_->setNumberOfLines(0);
  contentView()->addSubview(markLabel_);
}

std::shared_ptr<CourseChooseInfoCell> CourseChooseInfoCell::fromNib() {
  return appfw::NibRegistry::shared().lastObject<CourseChooseInfoCell>(kNibName);
}

void CourseChooseInfoCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    return appfw::NibRegistry::Objects{std::make_shared<CourseChooseInfoCell>()};
  });
}

// The margins are 15 at the sides and 10 above and below: a 320 × 60 content view gives a 290 × 40
// label.
void CourseChooseInfoCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Size size = contentView()->bounds().size;
  markLabel_->setFrame({{15, 10}, {size.width - 30, size.height - 20}});
}
