/*
 * Replaces the look of the standard page indicator with picture dots while leaving the page logic
 * to the base class. Every change goes to the base first and then to updateDots, which reads the
 * page count and the displayed page back from it. updateDots matches the number of dots and their
 * pictures; layoutSubviews later places them.
 */
#include "elearning/catalogue/banner/ZUQPageControl.h"

namespace {

constexpr double kDotSide = 7;

plat::Image mainResourceImage(const std::string& name) {
  return plat::Image::named(name);
}

}  // namespace

ZUQPageControl::ZUQPageControl(plat::Rect frame)
    : plat::PageControl(frame),
      activeImage_(mainResourceImage(kActiveImageName)),
      inActiveImage_(mainResourceImage(kInActiveImageName)) {}

void ZUQPageControl::setCurrentPage(long page) {
  plat::PageControl::setCurrentPage(page);
  updateDots();
}

void ZUQPageControl::setNumberOfPages(long pages) {
  plat::PageControl::setNumberOfPages(pages);
  updateDots();
}

void ZUQPageControl::endTracking(const plat::Touch& touch, bool inside) {
  plat::PageControl::endTracking(touch, inside);
  updateDots();
}

// dots_ and dotImages_ grow and shrink together, so one index names a dot and its picture. Going
// from 5 pages to 3 removes the last two dots and reuses the rest.
void ZUQPageControl::updateDots() {
  const auto pages = static_cast<std::size_t>(numberOfPages());
  while (dots_.size() > pages) {
    dots_.back()->removeFromSuperview();
    dots_.pop_back();
    dotImages_.pop_back();
  }
  while (dots_.size() < pages) {
    auto dot = std::make_shared<plat::View>(plat::Rect{{0, 0}, {kDotSide, kDotSide}});
    auto image = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {kDotImageSide, kDotImageSide}});
    dot->addSubview(image);
    addSubview(dot);
    dots_.push_back(std::move(dot));
    dotImages_.push_back(std::move(image));
  }
  for (std::size_t i = 0; i < dots_.size(); ++i) {
    dots_[i]->setBackgroundColor(plat::Color::clearColor());
    dotImages_[i]->setImage(static_cast<long>(i) == displayedPage() ? activeImage_ : inActiveImage_);
  }
  // New dots are created at the origin, and a changed count moves the centre, so the positions
  // must be computed again.
  setNeedsLayout();
}

void ZUQPageControl::layoutSubviews() {
  // The dots sit where the standard indicator draws its own: centred, one dot and a gap apart.
  const auto total = sizeForNumberOfPages(numberOfPages());
  double x = (bounds().size.width - total.width) / 2;
  const double y = (bounds().size.height - kDotSide) / 2;
  for (const auto& dot : dots_) {
    dot->setFrame({{x, y}, {kDotSide, kDotSide}});
    // With a page spacing of 9, neighbouring dots start 16 points apart.
    x += kDotSide + pageSpacing();
  }
}

std::shared_ptr<plat::ImageView> ZUQPageControl::dotImageView(std::size_t index) const {
  return index < dotImages_.size() ? dotImages_[index] : nullptr;
}
