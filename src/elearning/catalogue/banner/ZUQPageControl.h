#pragma once
// A page indicator whose dots are two pictures: "course_page_current" for the current page and
// "course_page_normal" for the others (looked up by plain name in the app's resources). The
// dots are its subviews, one per page in page order, each showing its picture 10 × 10 points
// at its origin; every change of the page (set in code or by a tap) shows the pictures anew.

#include <memory>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"

class ZUQPageControl : public plat::PageControl {
 public:
  static constexpr const char* kActiveImageName = "course_page_current";
  static constexpr const char* kInActiveImageName = "course_page_normal";
  static constexpr double kDotImageSide = 10;

  explicit ZUQPageControl(plat::Rect frame = {});
  std::string className() const override { return "ZUQPageControl"; }

  const plat::Image& activeImage() const { return activeImage_; }
  const plat::Image& inActiveImage() const { return inActiveImage_; }

  // The standard behaviour, then updateDots.
  void setCurrentPage(long page);
  void setNumberOfPages(long pages);
  void updateDots();
  // Draws nothing of its own: the dots' pictures are the look.
  void drawRect(const plat::Rect&) override {}

  // The picture shown in the dot of that index (null when there is no such dot).
  std::shared_ptr<plat::ImageView> dotImageView(std::size_t index) const;

 protected:
  void endTracking(const plat::Touch& touch, bool inside) override;
  void layoutSubviews() override;

 private:
  plat::Image activeImage_;
  plat::Image inActiveImage_;
  std::vector<plat::ViewPtr> dots_;
  std::vector<std::shared_ptr<plat::ImageView>> dotImages_;
};
