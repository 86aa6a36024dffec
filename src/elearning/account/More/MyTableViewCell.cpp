/*
 * Builds the fixed parts of a row once, in the constructor; the owner then changes only text,
 * images, visibility and the bottom line's frame. Positions come from the cell's size at creation,
 * so the top line, the dot and the arrow carry an autoresizing mask to follow the real width.
 */
#include "elearning/account/More/MyTableViewCell.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace {

// Moves the view vertically only: a height of 14 on centre 25 gives y 18.
void centreOn(const std::shared_ptr<plat::View>& view, double centreY) {
  plat::Rect frame = view->frame();
  frame.origin.y = centreY - frame.size.height / 2;
  view->setFrame(frame);
}

std::shared_ptr<plat::ImageView> separator(plat::Rect frame) {
  auto line = std::make_shared<plat::ImageView>(imageFrombundle("separator.png"));
  line->setFrame(frame);
  line->setContentMode(plat::ContentMode::ScaleToFill);
  return line;
}

}  // namespace

MyTableViewCell::MyTableViewCell(std::string reuseIdentifier)
    : plat::TableViewCell(plat::TableViewCell::Style::Default, std::move(reuseIdentifier)) {
  loadUI();
}

void MyTableViewCell::loadUI() {
  const plat::Size cell = frame().size;
  const plat::Size content = contentView()->frame().size;

  separatorViewTop_ = separator({{0, 0}, {cell.width, 0.5}});
  // Made at the default width; the row is laid out at its table's.
  separatorViewTop_->setAutoresizingMask(plat::kFlexibleWidth);
  addSubview(separatorViewTop_);

  // This icon's size fixes the image frame and, through icon.width() + 30, the title's x: an icon
  // 24 points wide would put the title at 54.
  const plat::Image icon = imageFrombundle("my-tuBuXueShi");
  discribeImage_ = std::make_shared<plat::ImageView>(icon);
  discribeImage_->setFrame({{15, 8}, {icon.width(), icon.height()}});
  centreOn(discribeImage_, content.height / 2);
  contentView()->addSubview(discribeImage_);
  const double line = discribeImage_->frame().midY();

  titleLabel_ = std::make_shared<plat::Label>(plat::Rect{{icon.width() + 30, 15}, {115, 17}});
  titleLabel_->setTextColor(plat::Color::rgb255(0x33, 0x33, 0x33));
  titleLabel_->setFont(plat::Font::systemFont(17));
  titleLabel_->setBackgroundColor(plat::Color::clearColor());
  titleLabel_->setText(localStringByKey("ls_sync_records"));
  centreOn(titleLabel_, line);
  contentView()->addSubview(titleLabel_);

  const plat::Image dot = imageFrombundle("common_remind_red");
  tishiImage_ = std::make_shared<plat::ImageView>(dot);
  tishiImage_->setFrame({{content.width - 44, 15}, {dot.width(), dot.height()}});
  centreOn(tishiImage_, line);
  tishiImage_->setHidden(true);
  // The flexible left margin keeps the dot at its distance from the right edge when the row
  // becomes wider than it was at creation.
  tishiImage_->setAutoresizingMask(plat::kFlexibleLeftMargin);
  contentView()->addSubview(tishiImage_);

  directImage_ = std::make_shared<plat::ImageView>(imageFrombundle("set-rightDirect.png"));
  directImage_->setFrame({{content.width - 25, 15}, {8, 14}});
  centreOn(directImage_, line);
  directImage_->setAutoresizingMask(plat::kFlexibleLeftMargin);
  contentView()->addSubview(directImage_);

  // No autoresizing mask here: MoreSetCtrl::cellForRow sets this frame on each pass.
  mySeparatorView_ = separator({{15, cell.height - 0.5}, {cell.width - 15, 0.5}});
  addSubview(mySeparatorView_);
}
