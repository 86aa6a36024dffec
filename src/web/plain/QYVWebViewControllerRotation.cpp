// The snapshot rotation of the plain web page screen: a picture of the visible part of the page
// stands in for the web view while the interface turns, and the page's zoom and offset are brought
// back to show the same part afterwards.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/app/Device.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "web/plain/QYVWebViewController.h"

namespace {
// Slack for testing whether offset plus top inset is zero, so a page resting at its top still
// counts as being there after rounding.
constexpr double kEpsilon = 1.1920928955078125e-7;

bool isLandscape(plat::InterfaceOrientation o) {
  return o == plat::InterfaceOrientation::LandscapeLeft || o == plat::InterfaceOrientation::LandscapeRight;
}

// Systems from 8 on turn the interface by a size transition; older ones need the scroll layer's
// zoom animated by hand.
bool hasSizeTransition() {
  // Compared as a number because text would order "10.3" before "8". Parsing stops at the second
  // dot, so "8.1.2" reads as 8.1, and unreadable text gives 0, which takes the older path.
  return std::strtod(plat::Device::current(&plat::DeviceFacts::systemVersion).c_str(), nullptr) >= 8;
}

// An opaque picture of `size` points at `scale` (0: the screen's), filled with `fill`: the page
// is drawn over it where the platform draws layers (the headless one draws none).
plat::Image snapshotImage(plat::Size size, double scale, const plat::Color& fill) {
  if (scale <= 0) scale = plat::Screen::main().scale();
  // Rounded up so a fraction of a point is still covered: 100.3 points at scale 2 need 201 pixels.
  // Negative sizes count as 0 and give an empty image.
  const int width = static_cast<int>(std::ceil(std::max(0.0, size.width) * scale));
  const int height = static_cast<int>(std::ceil(std::max(0.0, size.height) * scale));
  if (width <= 0 || height <= 0) return {};
  // Clamped before scaling, so a component outside 0 to 1 cannot wrap around in the byte; 0.5
  // becomes 128.
  const auto channel = [](double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  // Widened before multiplying, so a large picture does not overflow int.
  plat::Data rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = channel(fill.red());
    rgba[i + 1] = channel(fill.green());
    rgba[i + 2] = channel(fill.blue());
    rgba[i + 3] = 255;
  }
  return plat::Image::fromPixels(width, height, std::move(rgba), scale);
}
}  // namespace

// Finds the page's content view by a part of its class name; null when there is no scroll view or
// no subview matches.
std::shared_ptr<plat::View> QYVWebViewController::webViewContentView() {
  const auto scroll = webView()->scrollView();
  if (!scroll) return nullptr;
  for (const auto& subview : scroll->subviews())
    if (subview->className().find("WebBrowser") != std::string::npos) return subview;
  return nullptr;
}

// Set-up, animation and restore all ask this, so a form sheet on a pad skips the three together
// and its web view is never hidden.
bool QYVWebViewController::rotationSkipped() const {
  return plat::Device::current(&plat::DeviceFacts::idiom) == plat::DeviceFacts::Idiom::Pad &&
         modalPresentationStyle() == plat::ModalPresentationStyle::FormSheet;
}

void QYVWebViewController::willRotateToInterfaceOrientation(plat::InterfaceOrientation orientation,
                                                            double duration) {
  setUpWebViewForRotationToOrientation(orientation, duration);
}

void QYVWebViewController::willAnimateRotationToInterfaceOrientation(plat::InterfaceOrientation orientation,
                                                                     double duration) {
  // Stored for animationDidStop, which picks its landscape or portrait arithmetic by it.
  interfaceOrientation_ = orientation;
  if (auto head = decoratorController())
    head->willAnimateRotationToInterfaceOrientation(static_cast<long>(orientation), duration);
  animateWebViewRotationToOrientation(orientation, duration);
}

void QYVWebViewController::didRotateFromInterfaceOrientation(plat::InterfaceOrientation from) {
  restoreWebViewFromRotationFromOrientation(from);
}

void QYVWebViewController::setUpWebViewForRotationToOrientation(plat::InterfaceOrientation orientation,
                                                                double /*duration*/) {
  if (rotationSkipped()) return;
  // A picture left by a turn that has not finished is taken down first, or two would lie over the
  // page.
  if (snapshot_) {
    snapshot_->removeFromSuperview();
    snapshot_.reset();
  }
  const auto web = webView();
  const auto scroll = web->scrollView();
  const bool landscape = isLandscape(orientation);
  // Recorded before zoom, insets or frame change: the animation and the restore steps compute from
  // these old values.
  auto& s = webViewState_;
  s.frameWidth = web->frame().width();
  s.frameHeight = web->frame().height();
  s.contentWidth = scroll->contentSize().width;
  s.contentHeight = scroll->contentSize().height;
  s.zoomScale = scroll->zoomScale();
  s.contentOffsetX = scroll->contentOffset().x;
  s.contentOffsetY = scroll->contentOffset().y;
  s.minimumZoomScale = scroll->minimumZoomScale();
  s.maximumZoomScale = scroll->maximumZoomScale();
  s.topInset = scroll->contentInset().top;
  s.bottomInset = scroll->contentInset().bottom;

  (void)webViewContentView();  // what the platform draws into the picture
  const plat::Color pageBackground = webViewPageBackgroundColor();
  const plat::Color viewBackground = view()->backgroundColor().value_or(plat::Color::whiteColor());
  // Decided once per turn; the later steps reuse it, so picture and final offset follow the same
  // layout rule.
  rotationDynamic_ = webViewPageWidthIsDynamic();
  const plat::Rect r = rectForVisibleRegionOfWebViewAnimatingToOrientation(orientation);
  // For portrait the scale is 1, so the picture's pixel and point sizes are the same and can serve
  // as its frame further down.
  const plat::Image image = snapshotImage(r.size, landscape ? 0 : 1, viewBackground);
  snapshot_ = std::make_shared<plat::ImageView>(image);

  plat::Rect frame{{0, 0}, r.size};
  if (landscape) {
    if (rotationDynamic_) {
      snapshot_->setContentMode(plat::ContentMode::Top);
      snapshot_->setBackgroundColor(pageBackground);
    } else {
      snapshot_->setContentMode(plat::ContentMode::ScaleAspectFill);
    }
    // A page pulled below the top edge has a negative offset: at -64 its first line shows at y 64,
    // so the picture starts there.
    frame.origin.y = s.contentOffsetY < 0 ? -s.contentOffsetY : 0;
  } else if (rotationDynamic_) {
    snapshot_->setBackgroundColor(pageBackground);
    // The present width stands for the height after the turn. With width 568, offset 900 and
    // content height 1400, 1468 runs past the end, so the picture is pinned to its bottom edge
    // instead of its top.
    snapshot_->setContentMode(web->frame().width() + scroll->contentOffset().y > scroll->contentSize().height
                                  ? plat::ContentMode::BottomLeft
                                  : plat::ContentMode::TopLeft);
  } else {
    snapshot_->setContentMode(plat::ContentMode::ScaleAspectFill);
    frame.size = {image.width(), image.height()};
    const double imageHeight = image.height();
    // The page rests at its top, for example offset -64 with inset 64, so the picture begins right
    // below the inset.
    if (s.contentOffsetY + s.topInset <= kEpsilon) {
      frame.origin.y = s.topInset;
    } else if (s.contentOffsetY + s.frameHeight / 2 - r.height() / 2 < -s.topInset) {
      // Centred on the visible part, the region would reach above the page's start. With offset
      // 50, frame height 320 and region height 568, 50 + 160 - 284 = -74 lies above an inset of
      // 64, so the picture starts at the page's own top, y -50.
      frame.origin.y = -s.contentOffsetY;
    } else if (s.contentHeight < r.height() / 2 + s.contentOffsetY + s.frameHeight / 2) {
      // The region would run past the page's end, so the picture's lower edge goes where the
      // content ends on screen. With content height 1000, offset 700, frame height 320 and picture
      // height 568, y is 320 - 20 - 568 = -268, which puts that edge at 300.
      frame.origin.y = s.frameHeight + (s.contentHeight - (s.contentOffsetY + s.frameHeight)) - imageHeight;
    } else {
      frame.origin.y = web->frame().height() / 2 - imageHeight / 2;
    }
  }
  snapshot_->setFrame(frame);
  view()->insertSubviewAbove(snapshot_, web);
  // Moves the zoom to the middle of its range, 3 for limits 1 and 5. The page's real zoom was
  // saved above, so the restore step does not depend on this value.
  if (!hasSizeTransition()) {
    // The headless layers keep no speed: the zoom's animation simply takes its time.
    scroll->setZoomScale((scroll->minimumZoomScale() + scroll->maximumZoomScale()) / 2, true);
  }
  // Hidden only once the picture lies over it; animationDidStop shows it again.
  web->setHidden(true);
}

void QYVWebViewController::animateWebViewRotationToOrientation(plat::InterfaceOrientation orientation,
                                                               double /*duration*/) {
  // Without a picture the set-up did not run, and the saved state would belong to no turn.
  if (rotationSkipped() || !snapshot_) return;
  const auto web = webView();
  const auto scroll = web->scrollView();
  web->layer().removeAllAnimations();
  scroll->layer().removeAllAnimations();
  const auto& s = webViewState_;
  const bool landscape = isLandscape(orientation);
  const plat::Rect bounds = web->bounds();
  double x = bounds.minX(), y = bounds.minY(), w = bounds.width(), h = bounds.height();
  const double currentTop = scroll->contentInset().top;
  const double currentBottom = scroll->contentInset().bottom;
  const plat::Rect snapshotFrame = snapshot_->frame();
  if (rotationDynamic_) {
    // Shifts the picture by the change of the top inset. To landscape with offset -64, old inset
    // 64 and new inset 32, y grows by 64 - 32 = 32, just below the new inset.
    if (s.contentOffsetY < 0)
      y += landscape ? -s.contentOffsetY - (s.topInset - currentTop) : -(s.topInset - currentTop);
    if (!landscape) x = std::floor(view()->bounds().width() / 2) - snapshotFrame.width() / 2;
  } else {
    // Keeps the picture's proportions at the new width: 300 by 600 shown 400 wide becomes 800
    // high.
    if (snapshotFrame.width() > 0) h = snapshotFrame.height() / snapshotFrame.width() * w;
    if (s.contentOffsetY + s.topInset > kEpsilon) {
      // c is the middle of the part seen before the turn, and d half the height seen after it,
      // both in the old content's units. From a 568 by 320 frame to 320 by 568, d is 568 / 320 *
      // 568 / 2, about 504; with offset 100, c is 260, and c - d = -244 lies above the page, so
      // the picture is aligned to the top.
      const double c = s.contentOffsetY + s.frameHeight / 2;
      const double frameW = web->frame().width();
      const double d = frameW > 0 ? web->frame().height() / frameW * bounds.height() / 2 : 0;
      if (c - d < -s.topInset) {
        y = currentTop;
      } else if (d + c > s.contentHeight) {
        // The page's end comes into view: the picture's lower edge rests on the bottom inset.
        y = web->frame().maxY() - (h + currentBottom);
      } else {
        y = bounds.height() / 2 - h / 2;
        // Part of the space above the page was showing, so the gap is carried over at the old
        // frame's proportions: offset -20 in a 300 by 600 frame adds 40.
        if (s.contentOffsetY < 0 && s.frameWidth > 0) y += -s.contentOffsetY * s.frameHeight / s.frameWidth;
      }
    } else {
      y = currentTop;
    }
  }
  snapshot_->setFrame({{x, y}, {w, h}});
}

void QYVWebViewController::restoreWebViewFromRotationFromOrientation(plat::InterfaceOrientation /*from*/) {
  if (rotationSkipped()) return;
  const auto scroll = webView()->scrollView();
  const auto& s = webViewState_;
  // The zoom is kept relative to the minimum, which may differ after the turn: 2 over a minimum of
  // 1 becomes 3 over a minimum of 1.5.
  const double z =
      s.minimumZoomScale > 0 ? s.zoomScale / s.minimumZoomScale * scroll->minimumZoomScale() : s.zoomScale;
  // The maximum is raised first so that the zoom set next lies within the limits.
  if (z > scroll->maximumZoomScale()) scroll->setMaximumZoomScale(z);
  if (hasSizeTransition()) {
    scroll->setZoomScale(z, false);
    animationDidStop(true);
    return;
  }
  auto& layer = scroll->layer();
  layer.removeAllAnimations();
  scroll->setZoomScale(z, true);
  const auto* bounds = layer.animationForKey("bounds");
  // No animation was started, so no stop callback would come; finish at once or the web view stays
  // hidden.
  if (!bounds) {
    animationDidStop(true);
    return;
  }
  // Copied because the found animation is const and belongs to the layer; the copy, with its stop
  // callback, goes back under the same key. The weak pointer keeps the layer from holding the
  // controller alive.
  plat::LayerAnimation copy = *bounds;
  const std::weak_ptr<QYVWebViewController> weak =
      std::static_pointer_cast<QYVWebViewController>(shared_from_this());
  copy.didStop = [weak](bool finished) {
    if (auto self = weak.lock()) self->animationDidStop(finished);
  };
  layer.addAnimation(std::move(copy), "bounds");
}

// The flag is ignored: an interrupted animation must also bring the web view back and remove the
// picture.
void QYVWebViewController::animationDidStop(bool /*finished*/) {
  const auto web = webView();
  const auto scroll = web->scrollView();
  web->setHidden(false);
  const auto& s = webViewState_;
  double x = s.contentOffsetX, y = s.contentOffsetY;
  const double currentTop = scroll->contentInset().top;
  const plat::Rect frame = web->frame();
  if (rotationDynamic_) {
    // Keeps the same line below the bar: offset 200 under inset 64 becomes 232 under inset 32,
    // both 264 into the page.
    y += s.topInset - currentTop;
  } else {
    // Growth of the content through the new zoom; a width going from 300 to 600 gives 2, and old
    // offsets are multiplied by it.
    const double f = s.contentWidth > 0 ? scroll->contentSize().width / s.contentWidth : 1;
    if (s.contentOffsetY + s.topInset <= kEpsilon) {
      y = -currentTop;
    } else if (!isLandscape(interfaceOrientation_)) {
      // Ratio times the new height is the height seen after the turn in old units. If half of it
      // reaches past the old content's end, the page is placed at its end; otherwise the middle
      // stays put. With f 0.5, offset 1000 and heights 300 then 600, y is 500 - 225 = 275, whose
      // middle 575 is half of the old 1150.
      const double ratio = s.frameHeight > 0 ? s.frameWidth / s.frameHeight : 0;
      if (s.contentHeight < ratio * web->bounds().height() / 2 + s.contentOffsetY + s.frameHeight / 2)
        y = scroll->contentSize().height - frame.height() + currentTop;
      else
        y = y * f - (frame.height() / 2 - f * s.frameHeight / 2);
    } else {
      // The picture's height is needed here, so it is released only at the end. Its top matches y
      // * f and the view shows its middle: f 2, offset 100, picture 800 and view 300 give 200 +
      // 400 - 150 = 450.
      const double snapshotHeight = snapshot_ ? snapshot_->frame().height() : frame.height();
      y = y * f + (snapshotHeight / 2 - frame.height() / 2);
    }
    x = x * f;
  }
  const auto insets = scroll->contentInset();
  // Brings the computed offset back to the scrollable range: content 2000 high in a 568 high view
  // without a bottom inset stops at 1432.
  x = std::min(std::max(x, -insets.left), scroll->contentSize().width - frame.width());
  y = std::min(std::max(y, -insets.top), scroll->contentSize().height - (frame.height() - insets.bottom));
  scroll->setContentOffset({x, y});
  // Removed last, so the page below is already at its final offset when it is uncovered.
  if (snapshot_) {
    snapshot_->removeFromSuperview();
    snapshot_.reset();
  }
}
