#include "foundation/categories/ZXUViewBackground.h"

namespace {

std::shared_ptr<JWBackgroundImageView> findBackground(const plat::View& view) {
  for (const auto& subview : view.subviews()) {
    if (auto background = std::dynamic_pointer_cast<JWBackgroundImageView>(subview)) return background;
  }
  return nullptr;
}

}  // namespace

bool zxu_hasBackgroundImageView(const plat::View& view) {
  return findBackground(view) != nullptr;
}

std::shared_ptr<JWBackgroundImageView> zxu_backgroundImageView(plat::View& view) {
  if (auto background = findBackground(view)) return background;
  auto background = std::make_shared<JWBackgroundImageView>(view.bounds());
  background->setAutoresizesSubviews(true);
  background->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  background->setContentMode(plat::ContentMode::ScaleAspectFill);
  view.addSubview(background);
  view.sendSubviewToBack(background);
  return background;
}

plat::Image zxu_backgroundImage(plat::View& view) {
  return zxu_backgroundImageView(view)->image();
}

void zxu_setBackgroundImage(plat::View& view, const plat::Image& image) {
  const auto background = zxu_backgroundImageView(view);
  if (image.isEmpty()) {
    background->setImage({});
    background->removeFromSuperview();
    return;
  }
  background->setFrame({{0, 0}, view.bounds().size});
  background->setImage(image);
  background->setNeedsDisplay();
}
