/*
 * Builds the overlay's view tree on creation and afterwards adds to it or takes it off its
 * superview. create makes the object and then runs build, which lays out the card, starts the
 * close timer and attaches the tap recognizer. AddUIWithString or AddUIWithDic then fills the free
 * band at the bottom of the card, so they come after create. Timer and recognizer hold the overlay
 * weakly, and both can end in removeFromSuperview.
 */
#include "elearning/training/views/GetAutheView.h"

#include <algorithm>
#include <chrono>

#include "elearning/shell/ui/WebCacheImageView.h"
#include "elearning/training/views/CreatUI.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

namespace {

constexpr double kCardWidth = 280;
// Leaves 26 points of card on both sides of the track: 26 + 228 + 26 = 280.
constexpr double kTrackWidth = 228;
constexpr long long kThumbnailOption = 1;

plat::Color hex(unsigned rgb) {
  return plat::Color::rgb255(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                             static_cast<int>(rgb & 0xFF));
}

std::shared_ptr<plat::ImageView> roundedTrackPart(plat::Rect frame, const std::string& image) {
  auto view = CreatUI::creatImageViewframe(frame, image, true);
  view->layer().setCornerRadius(10);
  view->setClipsToBounds(true);
  return view;
}

}  // namespace

std::shared_ptr<GetAutheView> GetAutheView::create(plat::Rect frame, std::string autheImg,
                                                   std::string autheTitle, std::string autheDsc) {
  auto view =
      std::make_shared<GetAutheView>(frame, std::move(autheImg), std::move(autheTitle), std::move(autheDsc));
  // build calls shared_from_this, which has no owner to hand out until make_shared has returned,
  // so this work cannot move into the constructor.
  view->build();
  return view;
}

GetAutheView::GetAutheView(plat::Rect frame, std::string autheImg, std::string autheTitle,
                           std::string autheDsc)
    : plat::View(frame),
      autheImgUrl_(std::move(autheImg)),
      autheTitle_(std::move(autheTitle)),
      autheDsc_(std::move(autheDsc)) {}

GetAutheView::~GetAutheView() {
  // A tap can end the overlay before the timer fires; the pending timer is then cancelled here. It
  // is null when build never ran.
  if (closeTimer_) closeTimer_->invalidate();
}

void GetAutheView::build() {
  setBackgroundColor(plat::Color(0, 0, 0, 0.5));

  contentBg_ = std::make_shared<plat::View>(plat::Rect{{20, kCardTop}, {kCardWidth, kCardBottom - kCardTop}});
  contentBg_->setBackgroundColor(plat::Color::whiteColor());
  contentBg_->layer().setCornerRadius(10);
  contentBg_->setClipsToBounds(true);
  addSubview(contentBg_);

  badgeView_ = std::make_shared<plat::ImageView>(plat::Rect{{105, 13}, {70, 70}});
  contentBg_->addSubview(badgeView_);
  GET(badgeView_, autheImgUrl_.empty() ? "1" : autheImgUrl_, kThumbnailOption);

  const plat::Font titleFont = plat::Font::systemFont(18);
  titleLabel_ = CreatUI::creatLabel(autheTitle_, {{0, 96}, {kCardWidth, 18}}, hex(0x4B4B4B), titleFont);
  titleLabel_->setTextAlignment(plat::TextAlignment::Center);
  contentBg_->addSubview(titleLabel_);

  // A title wider than the card leaves no room for the lines: they shrink to nothing.
  const double t = plat::TextMetrics::width(autheTitle_, titleFont);
  const double w = std::max(0.0, (kCardWidth - t - 17 - 10) / 2);
  leftLine_ = std::make_shared<plat::View>(plat::Rect{{8.5, 105}, {w, 0.5}});
  rightLine_ = std::make_shared<plat::View>(plat::Rect{{kCardWidth - w - 5, 105}, {w, 0.5}});
  for (const auto& line : {leftLine_, rightLine_}) {
    line->setBackgroundColor(hex(0xD7D7D7));
    contentBg_->addSubview(line);
  }

  descLabel_ =
      CreatUI::creatLabel(autheDsc_, {{20, 127}, {240, 60}}, hex(0x5E5E5E), plat::Font::systemFont(16));
  descLabel_->setTextAlignment(plat::TextAlignment::Center);
  descLabel_->setNumberOfLines(3);
  contentBg_->addSubview(descLabel_);

  const std::weak_ptr<GetAutheView> weak = std::static_pointer_cast<GetAutheView>(shared_from_this());
  // The three seconds run from here, not from the moment the overlay is shown, so adding it late
  // shortens its time on screen.
  closeTimer_ = plat::Timer::scheduledTimer(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kCloseSeconds)), false,
      [weak](plat::Timer&) {
        // The locked pointer keeps the overlay alive through the call, even if the superview held
        // the last other reference.
        if (auto self = weak.lock()) self->removeFromSuperview();
      });

  tapGesture_ = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer& tap) {
    if (auto self = weak.lock()) self->tapped(tap);
  });
  tapGesture_->setNumberOfTapsRequired(1);
  tapGesture_->setCancelsTouchesInView(false);
  addGestureRecognizer(tapGesture_);
}

void GetAutheView::tapped(plat::GestureRecognizer& tap) {
  const double y = tap.locationInView(this).y;
  // y is in the overlay's own coordinates, like the card's frame. The edges count as card: 150 and
  // 370 keep the overlay, 149 and 371 remove it.
  if (y < kCardTop || y > kCardBottom) removeFromSuperview();
}

void GetAutheView::AddUIWithString(const std::string& text) {
  // Takes the same place as the progress track and removes nothing added before, so an overlay
  // gets one of the two, once.
  auto label = CreatUI::creatLabel(text.empty() ? std::string(kNotAchievedText) : text,
                                   {{0, 180}, {kCardWidth, 15}}, hex(0x5E5E5E), plat::Font::systemFont(12));
  label->setTextAlignment(plat::TextAlignment::Center);
  contentBg_->addSubview(label);
}

void GetAutheView::AddUIWithDic(const plat::Value& dic) {
  auto track = roundedTrackPart({{26, 180}, {kTrackWidth, 15}}, "time_no");
  contentBg_->addSubview(track);

  // Whole points, truncated; above 100 the fill runs past the track, which clips it. Below 0
  // there is nothing to fill.
  const long long percent = dic["process"].integerValue();
  // 40 gives 40 * 228 / 100 = 91; 150 gives 342, of which 228 show; -5 gives -11, raised to 0.
  const long long width = std::max(0LL, percent * static_cast<long long>(kTrackWidth) / 100);
  track->addSubview(roundedTrackPart({{0, 0}, {static_cast<double>(width), 15}}, "time_have"));

  const auto& caption = dic["process_desc"];
  auto label = CreatUI::creatLabel(caption.isNull() ? "" : caption.stringValue(), {{0, 0}, {kTrackWidth, 15}},
                                   plat::Color::whiteColor(), plat::Font::systemFont(12));
  label->setTextAlignment(plat::TextAlignment::Center);
  // Added after the fill, so the caption lies over it, and to the track, so it is centred on the
  // whole bar and not on the filled part.
  track->addSubview(label);
}
