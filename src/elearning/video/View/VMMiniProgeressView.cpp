/*
 * Assembles a narrow strip of icon, time label and slider, with the slider dressed as a passive
 * bar. The registered builder lays out the three parts, connects the weak outlets and then calls
 * awakeFromNib for pictures and behaviour. After that, setPlayStatus swaps the icon and keeps no
 * record of the status, while the label and slider are reached through their accessors.
 */
#include "elearning/video/View/VMMiniProgeressView.h"

#include "appframework/NibRegistry.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"

namespace {

constexpr double kStripWidth = 320;
constexpr double kStripHeight = 20;
constexpr double kIconSide = 14;
constexpr double kLabelWidth = 90;

}  // namespace

VMMiniProgeressView::VMMiniProgeressView(plat::Rect frame) : plat::View(frame) {}

void VMMiniProgeressView::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    // Icon, time label and bar side by side; the bar takes the rest of the width.
    auto view = std::make_shared<VMMiniProgeressView>(plat::Rect{{0, 0}, {kStripWidth, kStripHeight}});
    // The icon is centred in height, (20 - 14) / 2 = 3, and spans 4 to 18 across, which leaves 4
    // points before the label at 22.
    auto icon = std::make_shared<plat::ImageView>(
        plat::Rect{{4, (kStripHeight - kIconSide) / 2}, {kIconSide, kIconSide}});
    auto label = std::make_shared<plat::Label>(plat::Rect{{22, 0}, {kLabelWidth, kStripHeight}});
    label->setFont(plat::Font::systemFont(10));
    label->setTextColor(plat::Color::whiteColor());
    label->setBackgroundColor(plat::Color::clearColor());
    // The label ends at 112 and a gap of 4 puts the bar at 116. Its width is then 320 - 116 - 4 =
    // 200, with the last 4 as the right margin.
    const double barX = 22 + kLabelWidth + 4;
    auto bar = std::make_shared<plat::Slider>(plat::Rect{{barX, 0}, {kStripWidth - barX - 4, kStripHeight}});
    view->addSubview(icon);
    view->addSubview(label);
    view->addSubview(bar);
    view->imageViewStatus_ = icon;
    view->labelProgress_ = label;
    view->sliderProgress_ = bar;
    // awakeFromNib reaches the icon and bar through the outlets, so these three assignments have
    // to come first.
    view->awakeFromNib();
    return appfw::NibRegistry::Objects{view};
  });
}

std::shared_ptr<VMMiniProgeressView> VMMiniProgeressView::loadFromNib() {
  return appfw::NibRegistry::shared().lastObject<VMMiniProgeressView>(kNibName);
}

void VMMiniProgeressView::awakeFromNib() {
  setBackgroundColor(plat::Color::rgb255(0x15, 0x15, 0x15));
  // The strip starts with the play icon, the same one kStatusPlay selects, and keeps it until
  // setPlayStatus changes it.
  if (auto icon = imageViewStatus()) icon->setImage(imageFrombundle("video_miniProgress_play"));
  if (auto bar = sliderProgress()) {
    bar->setUserInteractionEnabled(false);
    // Of the three parts just the bar has a flexible width, so a strip widened from 320 to 480
    // gives its extra 160 to the bar, which grows from 200 to 360.
    bar->setAutoresizingMask(plat::kFlexibleWidth);
    // The left cap of 2 keeps the track's end undistorted while the rest stretches along the bar;
    // the 0 means no stretching in height.
    bar->setMaximumTrackImage(imageFrombundle("video_max.png").stretchableImage(2, 0), plat::kStateNormal);
    bar->setMinimumTrackImage(imageFrombundle("video_min.png").stretchableImage(2, 0), plat::kStateNormal);
    // A clear picture stands in for the thumb, so the bar shows its two tracks and no handle.
    bar->setThumbImage(JWImgServer::shareInstance()->createImageWithColor(plat::Color::clearColor()),
                       plat::kStateNormal);
  }
}

void VMMiniProgeressView::setPlayStatus(long long status) {
  const char* name = nullptr;
  switch (status) {
    case kStatusPlay:
      name = "video_miniProgress_play";
      break;
    case kStatusPause:
      name = "video_miniProgress_pause";
      break;
    case kStatusStop:
      name = "video_miniProgress_stop";
      break;
    default:
      // Leaving here keeps the current icon and makes sure name is not null when the picture is
      // loaded below.
      return;
  }
  if (auto icon = imageViewStatus()) icon->setImage(imageFrombundle(name));
}
