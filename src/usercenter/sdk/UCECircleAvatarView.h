#pragma once
// A round avatar: the image clipped to a circle inside a border ring, optionally over an edge
// image, with a soft shadow. Headless drawing records what a redraw would paint (lastDrawing),
// computed from the bounds, the edge settings and the content mode.
//
// Loading by address goes through the image download cache; loading by uid through the avatar
// address of UCEUserAvtarManager, and a late answer for another uid is ignored.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"
#include "usercenter/sdk/UCEWebImageDownloader.h"

class UCECircleAvatarView : public plat::View {
 public:
  static constexpr const char* kImageLoadKey = "UCECircleAvatarViewImageLoad";
  static constexpr const char* kNilURLDescription = "Trying to load a nil url";
  static constexpr double kEpsilon = 1.1920928955078125e-07;

  using Completed = std::function<void(const std::optional<plat::Image>& image, const plat::Error& error,
                                       UCEImageCacheType cacheType, const std::optional<std::string>& url)>;

  // What one redraw paints, in the view's coordinates.
  struct Drawing {
    std::optional<plat::Rect> edgeImageRect;
    plat::Rect outerEllipse;
    plat::Rect innerEllipse;
    // Where the image is drawn (clipped to the inner ellipse); nothing when no image is drawn.
    std::optional<plat::Rect> imageRect;
  };

  explicit UCECircleAvatarView(plat::Rect frame = {});
  // Where an image of size (w, h) goes inside `r` for a content mode (aspect fit and fill follow
  // the image's orientation: a landscape image fits the width, or fills the height); nothing for
  // modes that draw nothing.
  static std::optional<plat::Rect> imageRectForContentMode(plat::ContentMode mode, const plat::Rect& r,
                                                           double w, double h);
  std::string className() const override { return "UCECircleAvatarView"; }

  const std::optional<plat::Image>& image() const { return image_; }
  void setImage(std::optional<plat::Image> image);
  plat::Color innerBackgroundColor() const { return innerBackgroundColor_; }
  void setInnerBackgroundColor(plat::Color color);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);
  double borderWith() const { return borderWidth(); }
  void setBorderWith(double width) { setBorderWidth(width); }
  plat::Color borderColor() const { return borderColor_; }
  void setBorderColor(plat::Color color);
  double shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(double radius);
  plat::Color shadowColor() const { return shadowColor_; }
  void setShadowColor(plat::Color color);
  long edgeStyle() const { return edgeStyle_; }
  void setEdgeStyle(long style);
  plat::EdgeInsets contentEdge() const { return contentEdge_; }
  void setContentEdge(plat::EdgeInsets insets);
  const std::optional<plat::Image>& edgeImage() const { return edgeImage_; }
  void setEdgeImage(std::optional<plat::Image> image);

  void drawRect(const plat::Rect& rect) override;
  void layoutSubviews() override;
  // The geometry of a redraw now.
  Drawing drawing() const;
  const std::optional<Drawing>& lastDrawing() const { return lastDrawing_; }
  // The ellipse of the bounds while the shadow radius is above the epsilon.
  const std::optional<plat::Rect>& shadowPath() const { return shadowPath_; }

  // ---- by address
  void uce_setImageWithURL(const std::optional<std::string>& url,
                           std::optional<plat::Image> placeholder = std::nullopt, std::uint64_t options = 0,
                           Completed completed = nullptr);
  void uce_cancelCurrentImageLoad();
  const std::optional<std::string>& imageURL() const { return imageURL_; }

  // ---- by uid
  void setAvatarWithUid(std::uint64_t uid, std::optional<plat::Image> placeholder = std::nullopt,
                        std::uint64_t size = 80, std::uint64_t options = 0, Completed completed = nullptr);
  void cancelCurrentUidImageLoad();

 private:
  // Shows the placeholder and notes it for one, given in wait for the picture at the address.
  void showPlaceholder(const std::optional<plat::Image>& placeholder, const std::string& address);
  std::optional<plat::Image> image_;
  plat::Color innerBackgroundColor_;
  double borderWidth_ = 0;
  plat::Color borderColor_;
  double shadowRadius_ = kEpsilon;
  plat::Color shadowColor_;
  long edgeStyle_ = 0;
  plat::EdgeInsets contentEdge_;
  std::optional<plat::Image> edgeImage_;
  std::optional<Drawing> lastDrawing_;
  std::optional<plat::Rect> shadowPath_;
  std::optional<std::string> imageURL_;
  std::shared_ptr<std::atomic<bool>> imageLoad_;
};
