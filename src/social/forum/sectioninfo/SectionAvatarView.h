#pragma once
// The top block of a section's information: the section's avatar in a circle over a blurred copy
// of it, and the section's name under the avatar. A tap on the avatar tells the delegate.

#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SectionAvatarViewDelegate {
 public:
  virtual ~SectionAvatarViewDelegate() = default;
  virtual void touchAvatar(const std::shared_ptr<plat::ImageView>& avatarView) = 0;
};

class SectionAvatarView : public plat::View {
 public:
  static constexpr const char* kPlaceholderImage = "createCommunity_avatar_new.png";
  static constexpr const char* kBorderColorKey = "forum_section_views_background";
  static constexpr const char* kNameColorKey = "forum_postbasecell_textcolor";
  static constexpr double kAvatarSide = 80;
  static constexpr std::int64_t kAvatarSize = 160;
  static constexpr double kBlurRadius = 8;

  static std::shared_ptr<SectionAvatarView> create(plat::Rect frame);
  explicit SectionAvatarView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "SectionAvatarView"; }

  void setTouchAvatarDelegate(std::weak_ptr<SectionAvatarViewDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<SectionAvatarViewDelegate> touchAvatarDelegate() const { return delegate_.lock(); }

  const std::shared_ptr<plat::ImageView>& backImageView() const { return backImageView_; }
  const std::shared_ptr<plat::ImageView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& activityIndicatorView() const { return activityView_; }
  const std::shared_ptr<plat::Button>& avatarButton() const { return avatarButton_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }

  // drawAvatarCellWithAvatar:name: — the content-service picture of the id at 160.
  void drawAvatarCellWithAvatar(const std::string& imageID, const std::string& name);
  // The clamped Gaussian blur of radius 8. A picture larger than the backdrop's pixels is
  // reduced to them first, so a huge answer cannot stall the main thread.
  plat::Image blur(const plat::Image& image) const;
  void showActivityView();
  void hideActivityView();
  void onclickavatarButton(plat::Control& sender);

 private:
  void build();

  std::weak_ptr<SectionAvatarViewDelegate> delegate_;
  std::shared_ptr<plat::ImageView> backImageView_;
  std::shared_ptr<plat::ImageView> avatarView_;
  std::shared_ptr<plat::ActivityIndicatorView> activityView_;
  std::shared_ptr<plat::Button> avatarButton_;
  std::shared_ptr<plat::Label> nameLabel_;
};
