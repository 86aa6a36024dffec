#pragma once
// A background image for any view, shown by an image view of its own class kept behind the
// view's other subviews. At most one such subview is looked for per view.

#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/ImageView.h"

// The background's image view; its class name is "__JWBackgroundImageView".
class JWBackgroundImageView : public plat::ImageView {
 public:
  using plat::ImageView::ImageView;
  std::string className() const override { return "__JWBackgroundImageView"; }
};

// Whether a direct subview is the background image view.
bool zxu_hasBackgroundImageView(const plat::View& view);
// That subview; made when there is none: the view's bounds, flexible width and height,
// resizing its own subviews, filling by aspect, behind every other subview.
std::shared_ptr<JWBackgroundImageView> zxu_backgroundImageView(plat::View& view);
// The background image view's image (asking makes the subview).
plat::Image zxu_backgroundImage(plat::View& view);
// With an image (not empty): the background image view fills the view (0, 0, width, height),
// shows the image and is redrawn. With an empty image: the image is cleared and the background
// image view leaves the view, so the view is as it was before.
void zxu_setBackgroundImage(plat::View& view, const plat::Image& image);
