/*
 * Builds one drawer row in code and changes its look with the selection. The constructor lays out
 * the four subviews, then leaves their style to initUI; cellWithReuseIdentifier takes the
 * registered nib's cell first and falls back on the constructor. The table fills in title,
 * pictures and badge, and the pictures come into view through setSelected.
 */
#include "elearning/shell/LeftSideDrawerCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace {

const plat::Color kTitleColor = plat::Color::rgb255(0xCC, 0xCC, 0xCC);

}  // namespace

LeftSideDrawerCell::LeftSideDrawerCell(const std::string& reuseIdentifier)
    : plat::TableViewCell(plat::TableViewCell::Style::Default, reuseIdentifier) {
  setFrame({{0, 0}, {280, kHeight}});
  const auto content = contentView();
  iconImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{20, 12}, {24, 24}});
  titleLab_ = std::make_shared<plat::Label>(plat::Rect{{56, 0}, {140, kHeight}});
  remindBtn_ = std::make_shared<plat::Button>(plat::Rect{{200, 13}, {30, 22}});
  separatorImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, kHeight - 0.5}, {280, 0.5}});
  // Keeps the line on the bottom edge, from 47.5 to 48, when the content view changes its height.
  separatorImageView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  for (const plat::ViewPtr& view : {plat::ViewPtr(iconImageView_), plat::ViewPtr(titleLab_),
                                    plat::ViewPtr(remindBtn_), plat::ViewPtr(separatorImageView_)})
    content->addSubview(view);
  initUI();
}

std::shared_ptr<LeftSideDrawerCell> LeftSideDrawerCell::cellWithReuseIdentifier(
    const std::string& reuseIdentifier) {
  // The factory registered below gives its cell kNibName as identifier, so the argument counts
  // just for the cell built in code.
  if (auto cell = appfw::NibRegistry::shared().lastObject<LeftSideDrawerCell>(kNibName)) return cell;
  return std::make_shared<LeftSideDrawerCell>(reuseIdentifier);
}

void LeftSideDrawerCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    return appfw::NibRegistry::Objects{std::make_shared<LeftSideDrawerCell>(kNibName)};
  });
}

void LeftSideDrawerCell::initUI() {
  setBackgroundColor(plat::Color::clearColor());
  titleLab_->setFont(plat::Font::systemFont(17));
  titleLab_->setBackgroundColor(plat::Color::clearColor());
  titleLab_->setTextColor(kTitleColor);
  const auto badge = imageFrombundle("drawer_remind_bg");
  // The caps are half the picture's size, so its edges keep their shape and the middle stretches.
  const auto stretchedBadge =
      badge.stretchableImage(static_cast<int>(badge.width() / 2), static_cast<int>(badge.height() / 2));
  remindBtn_->setBackgroundImage(stretchedBadge, plat::kStateNormal);
  remindBtn_->setBackgroundImage(stretchedBadge, plat::kStateSelected);
  remindBtn_->setBackgroundColor(plat::Color::clearColor());
  remindBtn_->setHidden(true);
  const auto line = imageFrombundle("separator");
  separatorImageView_->setImage(
      line.stretchableImage(static_cast<int>(line.width() / 2), static_cast<int>(line.height() / 2)));
  // Needs the frame the constructor set before calling initUI: its width is 280 by then.
  auto selected = std::make_shared<plat::View>(plat::Rect{{0, 0}, {frame().size.width, kHeight}});
  selected->setBackgroundColor(plat::Color::rgb255(0x3B, 0x3F, 0x43));
  setSelectedBackgroundView(selected);
}

void LeftSideDrawerCell::setSelected(bool selected, bool animated) {
  plat::TableViewCell::setSelected(selected, animated);
  // Pictures are read at this moment: after changing iconImage or iconSelectImage, call
  // setSelected again.
  titleLab_->setTextColor(selected ? plat::Color::whiteColor() : kTitleColor);
  iconImageView_->setImage(selected ? iconSelectImage : iconImage);
}
