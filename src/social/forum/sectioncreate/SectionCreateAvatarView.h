#pragma once
// The avatar tile of the section creation form: the chosen avatar in a circle over a blurred
// copy of it, with an upload hint under it. A tap on the avatar tells the tap delegate.

#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SectionCreateAvatarViewDelegate {
 public:
  virtual ~SectionCreateAvatarViewDelegate() = default;
  virtual void onclickAvatar(const std::shared_ptr<plat::ImageView>& avatarView) = 0;
};

class SectionCreateAvatarView : public plat::View {
 public:
  static constexpr const char* kDefaultImage = "createCommunity_avatar_new.png";
  static constexpr const char* kTipKey = "SectionCreateAvatarView.tip";
  static constexpr const char* kBackgroundColorKey = "forum_section_views_background";
  static constexpr const char* kAvatarColorKey = "forum_sectioncategorycell_categorylabel";
  static constexpr const char* kUploadLabelColorKey = "fourm_sectioncreateavatar_uploadlabel";
  static constexpr double kAvatarSide = 97;

  // initWithFrame:isCommunity: (the flag changes nothing)
  static std::shared_ptr<SectionCreateAvatarView> create(plat::Rect frame, bool isCommunity = true);
  explicit SectionCreateAvatarView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "SectionCreateAvatarView"; }

  void setTapdelegate(std::weak_ptr<SectionCreateAvatarViewDelegate> d) { tapdelegate_ = std::move(d); }
  const std::shared_ptr<plat::ImageView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<plat::ImageView>& backImageView() const { return backImageView_; }
  const std::shared_ptr<plat::Button>& avatarButton() const { return avatarButton_; }
  const std::shared_ptr<plat::Label>& uploadLabel() const { return uploadLabel_; }

  // The avatar, and its blurred copy as the background.
  void setAvatarImage(const plat::Image& image);
  // The clamped Gaussian blur of radius 8, of a copy no larger than the background's pixels.
  plat::Image blur(const plat::Image& image) const;
  void onclickavatarButton(plat::Control& sender);

 private:
  void build();

  std::weak_ptr<SectionCreateAvatarViewDelegate> tapdelegate_;
  std::shared_ptr<plat::ImageView> backImageView_;
  std::shared_ptr<plat::ImageView> avatarView_;
  std::shared_ptr<plat::Label> uploadLabel_;
  std::shared_ptr<plat::Button> avatarButton_;
};
