#pragma once
// The header card of the Me page (its 130-point first row): the person's round avatar, name and
// signature, and, while somebody is signed in and the QR-code component is installed, a button
// with an arrow that opens the personal QR card. Taps go to the delegate with the uid shown.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "social/me/sdk/MeModels.h"

class MeHeaderViewDelegate {
 public:
  virtual ~MeHeaderViewDelegate() = default;
  virtual void onclickAvatarView(std::uint64_t uid) = 0;
  virtual void onclickQRCode(std::uint64_t uid) = 0;
  virtual void onclickHeadView(std::uint64_t uid) = 0;
};

class MeHeaderView : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "MeHeaderViewCell";
  static constexpr const char* kQRCodeComponentId = "rar.od.irodov.qr-code";
  static constexpr const char* kUserCenterRealm = "uc.vqj.jw";
  static constexpr const char* kDefaultAvatar = "me_default_avatar";
  static constexpr const char* kClickToLoadKey = "MeComponent_Click_To_Load";
  static constexpr std::uint64_t kAvatarSize = 120;

  explicit MeHeaderView(Style style = Style::Default, std::string reuseIdentifier = kReuseIdentifier);
  std::string className() const override { return "MeHeaderView"; }

  // Signed in: the person's avatar and name (and the QR button when the component exists);
  // signed out: the placeholder and the click-to-load text.
  void getMeHeaderViewWithUserId(std::uint64_t uid);
  void refreshMeHeaderViewWithUserId(std::uint64_t uid, const std::optional<MeHeaderItemsList>& headerList);
  void showQrcodeButton();
  void hideQrcodeButton();

  void setDelegate(std::weak_ptr<MeHeaderViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::uint64_t userID() const { return userID_; }

  const std::shared_ptr<plat::ImageView>& backgroundImageView() const { return backgroundImageView_; }
  const std::shared_ptr<plat::ImageView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& sigintureLable() const { return sigintureLable_; }
  const std::shared_ptr<plat::Button>& qrcodeButton() const { return qrcodeButton_; }
  const std::shared_ptr<plat::ImageView>& tipImageView() const { return tipImageView_; }

  void layoutSubviews() override;

  // Whether the QR-code component is installed in the container.
  static bool hasQRCodeComponent();

 private:
  void clickAvatar();
  void clickQRCode();
  bool showsQRCode() const;
  // The tap and button actions hold the cell weakly, so they are added once it is shared.
  void wireActions();

  std::shared_ptr<plat::ImageView> backgroundImageView_;
  std::shared_ptr<plat::ImageView> avatarView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> sigintureLable_;
  std::shared_ptr<plat::Button> qrcodeButton_;
  std::shared_ptr<plat::ImageView> tipImageView_;
  std::uint64_t userID_ = 0;
  std::weak_ptr<MeHeaderViewDelegate> delegate_;
  // Tells a signature read of another realm which refresh it answers.
  std::uint64_t signatureRequest_ = 0;
  bool wired_ = false;
};
