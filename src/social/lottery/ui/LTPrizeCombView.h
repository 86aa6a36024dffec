#pragma once
// One cell of the draw pool: a background that shows whether the running light is on it, the
// combination's picture and its name on one line.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class LTPrizeCombView : public plat::View {
 public:
  static constexpr const char* kNormalImage = "lottery_prizecomb_bg.png";
  static constexpr const char* kSelectedImage = "lottery_prizecomb_bg_selected.png";
  static constexpr const char* kTitleColorKey = "prizeComb_title";

  explicit LTPrizeCombView(plat::Rect frame);
  std::string className() const override { return "LTPrizeCombView"; }

  void setSeled(bool seled);
  bool isSeled() const { return seled_; }
  void setName(const std::string& name);
  // Loads the picture from the address (the placeholder stays when it fails).
  void setCombImage(const std::optional<std::string>& url);

  const std::shared_ptr<plat::ImageView>& bgImageView() const { return bgImageView_; }
  const std::shared_ptr<plat::ImageView>& combImageView() const { return combImageView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }

 private:
  std::shared_ptr<plat::ImageView> bgImageView_;
  std::shared_ptr<plat::ImageView> combImageView_;
  std::shared_ptr<plat::Label> nameLabel_;
  bool seled_ = false;
};
