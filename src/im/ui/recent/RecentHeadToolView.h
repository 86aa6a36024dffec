#pragma once
// An image-over-title shortcut button (the friends, organisation, groups and public-account
// tools at the head of the recent list and the address-book home). The title sits at the bottom
// in the 14-point system font, the image fills the rest. A touch shows the pressed look; lifting
// or losing the touch inside the bounds runs the block, then the normal look comes back unless
// the view stays highlighted.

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
  using Block = std::function<void()>;

  static std::shared_ptr<RecentHeadToolView> initWithFrame(plat::Rect frame, plat::Image image,
                                                           plat::Image highlightImage,
                                                           const std::string& title, plat::Color titleColor,
                                                           plat::Color titleHighlightColor, Block block);
  explicit RecentHeadToolView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "RecentHeadToolView"; }

  static double getSystemFontLineHeight(double size);

  // Keeps the title, centred under the image, within `width` points: a longer title is cut at
  // that width rather than drawn over its neighbours.
  void fitTitleWithin(double width);

  void setIsAlwaysHighlight(bool on);
  bool isAlwaysHighlight() const { return isAlwaysHighlight_; }
  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<plat::Label>& titleLable() const { return titleLable_; }

  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesEnded(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesCancelled(const plat::TouchSet& touches, const plat::Event& event) override;

 private:
  void showPressed(bool pressed);

  Block block_;
  std::shared_ptr<plat::ImageView> imageView_;
  std::shared_ptr<plat::Label> titleLable_;
  plat::Color titleColor_, titleHighlightColor_;
  bool isAlwaysHighlight_ = false;
};
