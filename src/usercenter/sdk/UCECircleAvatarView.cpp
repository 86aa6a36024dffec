/*
 * Draws an image clipped to a circle and loads that image by address or by uid. The setters store
 * a value and, where it changes the painting, ask for a redraw; drawRect then takes its geometry
 * from drawing() and paints from back to front. A load by uid finds the address first and goes on
 * through the load by address, so both share one cancel flag, and a new load cancels the one
 * before. Load callbacks hold the view weakly and leave a released view alone. The view must be
 * owned by a shared_ptr before a load starts, since shared_from_this() needs an owner.
 */
#include "usercenter/sdk/UCECircleAvatarView.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PictureSources.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

// Two absent images count as the same, an absent and a present one do not. Equal pixels at another
// scale or under another name are still a different image, so the setters take them.
bool sameImage(const std::optional<plat::Image>& a, const std::optional<plat::Image>& b) {
  if (!a || !b) return !a && !b;
  return a->samePixels(*b) && a->scale() == b->scale() && a->name() == b->name();
}

// Runs at once on the main thread, else queued to it.
void onMain(std::function<void()> work) {
  if (plat::isMainThread())
    work();
  else
    plat::dispatchMainAsync(std::move(work));
}

}  // namespace

// The aspect modes divide by w or h, so both must be above zero; drawing() checks this. For a 200
// × 100 image in a 100 × 100 rectangle at (0, 0), fit gives height 100 * 100 / 200 = 50 at y 25,
// while fill gives width 200 * 100 / 100 = 200 at x -50.
std::optional<plat::Rect> UCECircleAvatarView::imageRectForContentMode(plat::ContentMode mode,
                                                                       const plat::Rect& r, double w,
                                                                       double h) {
  using M = plat::ContentMode;
  const double x = r.x(), y = r.y(), W = r.width(), H = r.height();
  switch (mode) {
    case M::ScaleToFill:
    case M::Redraw:
      return r;
    case M::ScaleAspectFit:
      if (w > h) {
        const double height = h * W / w;
        return plat::Rect{{x, y + (H - height) / 2}, {W, height}};
      } else {
        const double width = w * H / h;
        return plat::Rect{{x + (W - width) / 2, y}, {width, H}};
      }
    case M::ScaleAspectFill:
      if (w > h) {
        const double width = w * H / h;
        return plat::Rect{{x + (W - width) / 2, y}, {width, H}};
      } else {
        const double height = h * W / w;
        return plat::Rect{{x, y + (H - height) / 2}, {W, height}};
      }
    // From here on the image keeps its own size. One larger than `r` gets an origin outside it
    // (120 wide in 100 starts at x - 10), and the clip in drawRect cuts off what sticks out.
    case M::Center:
      return plat::Rect{{x + (W - w) / 2, y + (H - h) / 2}, {w, h}};
    case M::Top:
      return plat::Rect{{x + (W - w) / 2, y}, {w, h}};
    case M::Bottom:
      return plat::Rect{{x + (W - w) / 2, y + H - h}, {w, h}};
    case M::Left:
      return plat::Rect{{x, y + (H - h) / 2}, {w, h}};
    case M::Right:
      return plat::Rect{{x + W - w, y + (H - h) / 2}, {w, h}};
    case M::TopLeft:
      return plat::Rect{{x, y}, {w, h}};
    case M::TopRight:
      return plat::Rect{{x + W - w, y}, {w, h}};
    case M::BottomLeft:
      return plat::Rect{{x, y + H - h}, {w, h}};
    case M::BottomRight:
      return plat::Rect{{x + W - w, y + H - h}, {w, h}};
  }
  // A mode without a case ends here; drawRect then stops after filling the inner ellipse.
  return std::nullopt;
}

UCECircleAvatarView::UCECircleAvatarView(plat::Rect frame)
    : plat::View(frame),
      innerBackgroundColor_(plat::Color::whiteColor()),
      borderColor_(plat::Color::whiteColor()),
      shadowColor_(plat::Color::blackColor()) {
  // The view is a rectangle, so its corners must stay clear for the circle to show as one.
  setBackgroundColor(plat::Color::clearColor());
  layer().setShadowRadius(shadowRadius_);
  layer().setShadowColor(shadowColor_);
  // Without an offset the shadow spreads evenly to all sides.
  layer().setShadowOffset({0, 0});
  layer().setShadowOpacity(0.9);
}

void UCECircleAvatarView::setImage(std::optional<plat::Image> image) {
  if (sameImage(image_, image)) return;
  image_ = std::move(image);
  setNeedsDisplay();
}

// An absent placeholder clears the image on view, and then nothing is noted.
void UCECircleAvatarView::showPlaceholder(const std::optional<plat::Image>& placeholder,
                                          const std::string& address) {
  setImage(placeholder);
  if (image_) plat::PictureSources::notePlaceholder(*this, *image_, address);
}

void UCECircleAvatarView::setInnerBackgroundColor(plat::Color color) {
  if (color == innerBackgroundColor_) return;
  innerBackgroundColor_ = color;
  setNeedsDisplay();
}

void UCECircleAvatarView::setBorderWidth(double width) {
  if (width == borderWidth_) return;
  borderWidth_ = width;
  setNeedsDisplay();
}

void UCECircleAvatarView::setBorderColor(plat::Color color) {
  if (color == borderColor_) return;
  borderColor_ = color;
  setNeedsDisplay();
}

void UCECircleAvatarView::setShadowRadius(double radius) {
  shadowRadius_ = radius;
  layer().setShadowRadius(radius);
  setNeedsDisplay();
}

// The color goes to the layer and has no part in drawRect, so no redraw is asked for.
void UCECircleAvatarView::setShadowColor(plat::Color color) {
  shadowColor_ = color;
  layer().setShadowColor(color);
}

// Only the value 1 has an effect in drawing(); with other values the edge image and the content
// edge are ignored.
void UCECircleAvatarView::setEdgeStyle(long style) {
  if (style == edgeStyle_) return;
  edgeStyle_ = style;
  setNeedsDisplay();
}

void UCECircleAvatarView::setContentEdge(plat::EdgeInsets insets) {
  if (insets == contentEdge_) return;
  contentEdge_ = insets;
  setNeedsDisplay();
}

void UCECircleAvatarView::setEdgeImage(std::optional<plat::Image> image) {
  if (sameImage(edgeImage_, image)) return;
  edgeImage_ = std::move(image);
  setNeedsDisplay();
}

// Bounds of 100 × 100 with edge style 1, a content edge of 5 on each side and a border of 2 give
// an area of 90 × 90 at (5, 5), an outer ellipse of 88 × 88 at (6, 6) and an inner one of 84 × 84
// at (8, 8).
UCECircleAvatarView::Drawing UCECircleAvatarView::drawing() const {
  Drawing result;
  plat::Rect area = bounds();
  if (edgeStyle_ == 1) {
    // Taken before the insets are applied: the edge image covers the whole bounds, and only the
    // circle moves inward.
    if (edgeImage_) result.edgeImageRect = area;
    if (!(contentEdge_ == plat::EdgeInsets{})) {
      area.origin.x += contentEdge_.left;
      area.origin.y += contentEdge_.top;
      area.size.width -= contentEdge_.left + contentEdge_.right;
      area.size.height -= contentEdge_.top + contentEdge_.bottom;
    }
  }
  const plat::Rect r{{area.x() + 1, area.y() + 1}, {area.width() - 2, area.height() - 2}};
  result.outerEllipse = r;
  result.innerEllipse = r.insetBy(borderWidth_, borderWidth_);
  // The image is laid out in `r`, not in the inner ellipse, so a wider border hides more of its
  // rim instead of shrinking it.
  if (image_ && !image_->isEmpty() && image_->width() > 0 && image_->height() > 0)
    result.imageRect = imageRectForContentMode(contentMode(), r, image_->width(), image_->height());
  return result;
}

// The rectangle passed in is ignored: each call paints the whole view and keeps the geometry it
// used in lastDrawing_.
void UCECircleAvatarView::drawRect(const plat::Rect&) {
  lastDrawing_ = drawing();
  const Drawing& d = *lastDrawing_;
  auto& context = plat::GraphicsContext::current();
  if (d.edgeImageRect && edgeImage_) context.drawImage(*edgeImage_, *d.edgeImageRect);
  // The border is painted as a full disc; the inner disc drawn over it leaves only the ring.
  if (borderWidth_ > 0) {
    context.setFillColor(borderColor_);
    context.fillEllipse(d.outerEllipse);
  }
  context.setFillColor(innerBackgroundColor_);
  context.fillEllipse(d.innerEllipse);
  if (!d.imageRect || !image_) return;
  // The clip would go on cutting later drawing in this context, so it is confined between save and
  // restore.
  context.save();
  context.beginPath();
  context.addEllipse(d.innerEllipse);
  context.clipPath();
  context.drawImage(*image_, *d.imageRect);
  context.restore();
}

void UCECircleAvatarView::layoutSubviews() {
  // The default radius equals kEpsilon and is not above it, so there is no shadow path until a
  // larger radius is set.
  if (shadowRadius_ > kEpsilon)
    shadowPath_ = bounds();
  else
    shadowPath_.reset();
}

// The flag is shared with the load that handed it out: setting it signals the cancel, and the
// reset only gives up the view's hold on it. Without a load this does nothing.
void UCECircleAvatarView::uce_cancelCurrentImageLoad() {
  if (imageLoad_) *imageLoad_ = true;
  imageLoad_.reset();
}

void UCECircleAvatarView::uce_setImageWithURL(const std::optional<std::string>& url,
                                              std::optional<plat::Image> placeholder, std::uint64_t options,
                                              Completed completed) {
  uce_cancelCurrentImageLoad();
  imageURL_ = url;
  std::weak_ptr<UCECircleAvatarView> weak = std::static_pointer_cast<UCECircleAvatarView>(shared_from_this());
  // The placeholder shows in wait for the picture at the address (with none, instead of it): the
  // screen knows it for one wherever it is drawn.
  const std::string address = url.value_or("");
  if (!(options & UCEWebImageDelayPlaceholder))
    onMain([weak, placeholder, address] {
      if (const auto self = weak.lock()) self->showPlaceholder(placeholder, address);
    });
  // Without an address no load starts, but the completion still runs, on the main thread, with
  // code -1. The earlier load is already cancelled by then.
  if (!url || url->empty()) {
    onMain([completed] {
      if (completed)
        completed(std::nullopt,
                  plat::Error::withDescription(UCEWebImageManager::kErrorDomain, -1, kNilURLDescription),
                  UCEImageCacheType::None, std::nullopt);
    });
    return;
  }
  imageLoad_ = UCEWebImageManager::sharedManager()->loadImageWithURL(
      *url, options,
      [weak, placeholder, options, completed](const std::optional<plat::Image>& image,
                                              const plat::Error& error, UCEImageCacheType cacheType,
                                              const std::string& address) {
        const auto self = weak.lock();
        // When the view is gone, the completion is dropped as well.
        if (!self) return;
        if (image) {
          self->setImage(image);
          plat::PictureSources::noteLoaded(*self, *image, address);
          self->setNeedsLayout();
        } else if (options & UCEWebImageDelayPlaceholder) {
          // With the delay option the placeholder was held back until now, when it is known that
          // no image came.
          self->showPlaceholder(placeholder, address);
          self->setNeedsLayout();
        }
        if (completed) completed(image, error, cacheType, address);
      });
}

// With the uid back at 0, the completion of a by-uid load still under way stops at its uid check.
void UCECircleAvatarView::cancelCurrentUidImageLoad() {
  UCUserInterface::setUid(*this, 0);
  uce_cancelCurrentImageLoad();
}

void UCECircleAvatarView::setAvatarWithUid(std::uint64_t uid, std::optional<plat::Image> placeholder,
                                           std::uint64_t size, std::uint64_t options, Completed completed) {
  const plat::Image shown = placeholder ? *placeholder : UCUserInterface::defaultPlaceholder();
  // Uid 0 stands for no user: no address is looked up and the completion is not called.
  if (uid == 0) {
    uce_cancelCurrentImageLoad();
    showPlaceholder(shown, "");
    return;
  }
  UCUserInterface::setUid(*this, uid);
  const auto address = UCEUserAvtarManager::getAvatarURLWithUid(uid, size);
  std::weak_ptr<UCECircleAvatarView> weak = std::static_pointer_cast<UCECircleAvatarView>(shared_from_this());
  uce_setImageWithURL(
      address, shown, options | UCEWebImageRetryFailed | UCEWebImageRefreshCached,
      [weak, uid, completed](const std::optional<plat::Image>& image, const plat::Error& error,
                             UCEImageCacheType type, const std::optional<std::string>& url) {
        if (error) {
          if (completed) completed(std::nullopt, error, UCEImageCacheType::None, url);
          return;
        }
        const auto self = weak.lock();
        // If the view was asked for uid 7 and then for 9, the answer for 7 finds 9 here and ends
        // without calling the completion.
        if (!self || UCUserInterface::uid(*self) == 0 || UCUserInterface::uid(*self) != uid) return;
        // The load by address has set this image already, so setImage normally finds it the same
        // and asks for no second redraw.
        if (image) self->setImage(image);
        if (completed) completed(image, {}, type, url);
      });
}
