#pragma once
// An entry button of the contact pages: the image fills the width above one centred title line
// (14-point system font). Touch-down shows the highlighted image and colour; a touch that ends
// inside runs the block; then the normal look returns.

#include <functional>
#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class RecentHeadToolView : public plat::View {
 public:
  static std::shared_ptr<RecentHeadToolView> create(plat::Rect frame, plat::Image image,
                                                    plat::Image highlightImage, const std::string& title,
                                                    plat::Color titleColor, plat::Color titleHighlightColor,
                                                    std::function<void()> block);
  explicit RecentHeadToolView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "RecentHeadToolView"; }
  static double getSystemFontLineHeight(double pointSize);

  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }

  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesEnded(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesCancelled(const plat::TouchSet& touches, const plat::Event& event) override;

 private:
  void showHighlighted(bool highlighted);

  std::shared_ptr<plat::ImageView> imageView_;
  std::shared_ptr<plat::Label> titleLabel_;
  plat::Image image_, highlightImage_;
  plat::Color titleColor_, titleHighlightColor_;
  std::function<void()> block_;
};
