/*
 * Builds the fixed layout of one tip page in the constructor, stacking picture, title and text
 * from top to bottom. No picture or wording is set here; the accessors hand out the parts to be
 * filled.
 */
#include "elearning/course/screens/StudyTipView.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

StudyTipView::StudyTipView(plat::Rect frame) : plat::View(frame) {
  // On a screen 667 high g is about 1.17, so the top gap of 22 becomes about 25.8; widths and font
  // sizes do not scale.
  const double g = plat::Screen::main().bounds().size.height / 568;
  const double width = frame.size.width;
  layer().setCornerRadius(8);
  layer().setMasksToBounds(true);

  tipContView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, frame.size});
  tipContView_->setBackgroundColor(plat::Color::clearColor());
  addSubview(tipContView_);

  // Every page's picture takes the video picture's size, so the pages line up.
  const plat::Image sizing = imageFrombundle("course_main_tip_video");
  tipContImage_ = std::make_shared<plat::ImageView>(
      plat::Rect{{(width - sizing.width()) / 2, 22 * g}, {sizing.width(), sizing.height()}});
  tipContImage_->setBackgroundColor(plat::Color::clearColor());

  // With g = 1 and a picture 100 high the title starts at 126 and the text at 150, 8 below the
  // title's end.
  const double titleY = 22 * g + sizing.height() + 4 * g;
  tipLab_ = std::make_shared<plat::Label>(plat::Rect{{(width - 60) / 2, titleY}, {60, 16}});
  tipLab_->setTextColor(plat::Color::whiteColor());
  tipLab_->setFont(plat::Font::systemFont(16));
  tipLab_->setTextAlignment(plat::TextAlignment::Center);

  tipContLab_ = std::make_shared<plat::Label>(plat::Rect{{20, titleY + 24 * g}, {width - 40, 70}});
  tipContLab_->setBackgroundColor(plat::Color::clearColor());
  tipContLab_->setTextColor(plat::Color::whiteColor());
  tipContLab_->setFont(plat::Font::systemFont(14));
  tipContLab_->setTextAlignment(plat::TextAlignment::Center);
  // Zero means no line limit, so the text wraps within its 70-high frame.
  tipContLab_->setNumberOfLines(0);

  for (const plat::ViewPtr& part : std::initializer_list<plat::ViewPtr>{tipContImage_, tipLab_, tipContLab_})
    tipContView_->addSubview(part);
}
