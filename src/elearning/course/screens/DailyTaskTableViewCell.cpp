/*
 * Builds the card entirely in code, from the screen width and a fixed row height, and leaves logo,
 * name and bar width to be filled in by the table's data source. Everything sits in one rounded
 * container that clips its content.
 */
#include "elearning/course/screens/DailyTaskTableViewCell.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/Screen.h"

namespace {

// The layout's places inside the 206-point row.
constexpr double kInset = 10;
// Logo and bar take the first 153 points of the card; the start-study caption gets what is left.
constexpr double kLogoHeight = 150;
constexpr double kTitleHeight = 30;
constexpr double kBarHeight = 3;

}  // namespace

std::shared_ptr<DailyTaskTableViewCell> DailyTaskTableViewCell::cellWithReuseIdentifier(const std::string&) {
  return std::make_shared<DailyTaskTableViewCell>();
}

DailyTaskTableViewCell::DailyTaskTableViewCell() : plat::TableViewCell(Style::Default, kReuseIdentifier) {
  // The inset applies on both sides: a 320-point screen gives a card 300 wide, and the 206-point
  // row gives a height of 186.
  const double width = plat::Screen::main().bounds().size.width - 2 * kInset;
  const double height = heightOfCell() - 2 * kInset;
  setBackgroundColor(plat::Color::clearColor());

  containerView_ = std::make_shared<plat::View>(plat::Rect{{kInset, kInset}, {width, height}});
  containerView_->layer().setCornerRadius(3);
  containerView_->layer().setMasksToBounds(true);
  // Touches pass through the card to the cell, so a tap anywhere on it selects the row.
  containerView_->setUserInteractionEnabled(false);
  containerBgView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {width, height}});
  containerBgView_->setImage(imageFrombundle("course_item_bg"));
  containerBgView_->setBackgroundColor(plat::Color::whiteColor());
  courseLogoView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {width, kLogoHeight}});
  plat::PictureSources::showPlaceholder(*courseLogoView_, imageFrombundle("course_default"));
  courseLogoView_->setBackgroundColor(plat::Color::grayColor());
  // The title overlaps the logo's last 30 points, from 120 to 150; its translucent black
  // background keeps white text readable on a bright picture.
  courseTitleLabel_ =
      std::make_shared<plat::Label>(plat::Rect{{0, kLogoHeight - kTitleHeight}, {width, kTitleHeight}});
  courseTitleLabel_->setFont(plat::Font::boldSystemFont(15));
  courseTitleLabel_->setTextColor(plat::Color::whiteColor());
  courseTitleLabel_->setBackgroundColor(plat::Color(0, 0, 0, 0.3));
  // The bar starts with no width, so a course without hours shows none.
  sepView_ = std::make_shared<plat::View>(plat::Rect{{0, kLogoHeight}, {0, kBarHeight}});
  sepView_->setBackgroundColor(plat::Color::rgb255(0x3D, 0x8E, 0xDD));
  const double captionY = kLogoHeight + kBarHeight;
  startStudyLabel_ =
      std::make_shared<plat::Label>(plat::Rect{{kInset, captionY}, {width - 50, height - captionY}});
  startStudyLabel_->setFont(plat::Font::boldSystemFont(14));
  startStudyLabel_->setTextColor(plat::Color::rgb255(0x33, 0x33, 0x33));
  startStudyLabel_->setBackgroundColor(plat::Color::clearColor());
  startStudyLabel_->setText(localStringByKey("ls_start_learning"));
  // The arrow is centred in the caption strip: y = 153 + (33 - 20) / 2 = 159.5. The caption ends
  // at width - 40, which leaves 10 points before the arrow.
  startStudyImageView_ = std::make_shared<plat::ImageView>(
      plat::Rect{{width - 30, captionY + (height - captionY - 20) / 2}, {20, 20}});
  startStudyImageView_->setImage(imageFrombundle("course_header_arrow"));

  // Later parts lie above earlier ones: the background must come first and the title after the
  // logo it covers.
  for (const plat::ViewPtr& part :
       std::initializer_list<plat::ViewPtr>{containerBgView_, courseLogoView_, courseTitleLabel_, sepView_,
                                            startStudyLabel_, startStudyImageView_})
    containerView_->addSubview(part);
  contentView()->addSubview(containerView_);
}
