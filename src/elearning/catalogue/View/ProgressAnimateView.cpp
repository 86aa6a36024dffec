/*
 * Builds the hours bar as a tree of views and starts its animation. createProgress stores the
 * track, fill and captions in fields, works out the share and calls animate, which reads those
 * fields. The track is made first because the fill and captions are placed by its frame, and the
 * captions are added after the fill so that they lie over it. The font setters reach the latest
 * container's captions.
 */
#include "elearning/catalogue/View/ProgressAnimateView.h"

#include <cstdio>
#include <string>

#include "elearning/shell/core/ZUQFigures.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/base/SharedInstance.h"

namespace {

// A format of one "%@", filled with the hours as every page writes them.
std::string hoursText(const std::string& format, double hours) {
  return ZUQTypedFormat::format(format, {ZUQFigures::hours(hours)});
}

// The frame's y is only provisional, as the centre is moved to the track's middle. Alpha starts at
// 0 so that animate can fade the caption in.
std::shared_ptr<plat::Label> caption(plat::Rect frame, double trackMidY, std::string text) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setCenter({label->center().x, trackMidY});
  label->setText(std::move(text));
  label->setTextColor(plat::Color::whiteColor());
  label->setBackgroundColor(plat::Color::clearColor());
  label->setFont(plat::Font::systemFont(13));
  label->setAlpha(0);
  return label;
}

}  // namespace

std::shared_ptr<ProgressAnimateView> ProgressAnimateView::shareInstance() {
  return plat::SharedInstance<ProgressAnimateView>::get();
}

std::shared_ptr<plat::View> ProgressAnimateView::createProgress(plat::Rect rect, double userHour,
                                                                double trainHour) {
  const double w = rect.width();
  const double h = rect.height();
  auto container = std::make_shared<plat::View>(rect);
  container->setBackgroundColor(plat::Color::clearColor());

  rateBgImgae_ = std::make_shared<plat::ImageView>(rect);
  rateBgImgae_->setBackgroundColor(plat::Color::rgb255(0x8F, 0x8F, 0x8F));
  container->addSubview(rateBgImgae_);

  const plat::Rect track = rateBgImgae_->frame();
  // Starts with no width at the track's left edge, so the growth runs from left to right.
  rateView_ = std::make_shared<plat::ImageView>(plat::Rect{track.origin, {0, track.height()}});
  const plat::Image blue = imageFrombundle("progress_blueBg");
  // Caps of half the image's size leave just its middle to stretch, so the ends keep their shape
  // at any width.
  rateView_->setImage(
      blue.stretchableImage(static_cast<int>(blue.width() / 2), static_cast<int>(blue.height() / 2)));
  container->addSubview(rateView_);

  // For a rectangle 300 wide at x 0, this caption ends at 149, right-aligned, and the next starts
  // at 155, so the two read as one line around the middle.
  userHourLabel_ = caption({{rect.x() + 5, 20}, {w * 0.5 - 6, 18}}, track.midY(),
                           hoursText(localStringByKey("ls_hours_obtained"), userHour));
  userHourLabel_->setTextAlignment(plat::TextAlignment::Right);
  container->addSubview(userHourLabel_);
  trainHoursLabel_ =
      caption({{w * 0.5 + 5, 20}, {w * 0.5 - 8, 18}}, track.midY(), hoursText("/ 共 %@ 学时", trainHour));
  container->addSubview(trainHoursLabel_);

  auto line = std::make_shared<plat::ImageView>(plat::Rect{{0, h - 0.5}, {w, 0.5}});
  line->setBackgroundColor(SkinManage::shareInstance()->colorScheme().uiTablecellSperatorlineColor);
  container->addSubview(line);

  // No training hours count as a share of 0, which keeps infinity and NaN out of the fill's width.
  // 3 of 12 hours give 0.25, and 15 of 12 give 1.25.
  percent_ = trainHour == 0 ? 0 : userHour / trainHour;
  animate();
  return container;
}

// Does nothing until createProgress has made the caption.
void ProgressAnimateView::setUserHourLabelFront(double size) {
  if (userHourLabel_) userHourLabel_->setFont(plat::Font::systemFont(size));
}

void ProgressAnimateView::setTrainHoursLabelFront(double size) {
  if (trainHoursLabel_) trainHoursLabel_->setFont(plat::Font::systemFont(size));
}

// May be called again after setPercent: the fill then goes from its present width to the new one.
void ProgressAnimateView::animate() {
  if (!rateView_ || !rateBgImgae_) return;
  // A copy of the pointer, so the closure keeps this fill even if createProgress replaces the
  // field meanwhile.
  auto fill = rateView_;
  const double width = rateBgImgae_->frame().width() * percent_;
  // The captions of this container, not of whichever one is built by the time the fill ends.
  std::weak_ptr<plat::Label> user = userHourLabel_;
  std::weak_ptr<plat::Label> train = trainHoursLabel_;
  plat::View::animate(
      kFillDuration,
      [fill, width] {
        const plat::Rect f = fill->frame();
        fill->setFrame({f.origin, {width, f.height()}});
      },
      [user, train](bool) {
        // The completion's flag is ignored, so the captions appear even if the growth was cut
        // short.
        plat::View::animate(kCaptionDuration, [user, train] {
          if (auto u = user.lock()) u->setAlpha(kCaptionAlpha);
          if (auto t = train.lock()) t->setAlpha(kCaptionAlpha);
        });
      });
}
