#pragma once
// A person's QR card: the round avatar and display name above a square QR code of the person's
// short link ("http://<IM short-link host>/s/friend/<uid>"). The more button offers forwarding
// the picture as an image message (only with the IM component) and saving it to the album.
// The QR picture comes from the QR-code component ("qrcode_encode_sync"); without one the code
// stays empty and the card keeps its layout.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/me/ui/MeBaseViewController.h"

class UCECircleAvatarView;

class MeQRCodeViewController : public MeBaseViewController {
 public:
  static constexpr const char* kIMComponentId = "zad.av.uvariz.ed";
  // The IM component's setting for the host of its short links, and its value without one.
  static constexpr const char* kShortLinkHostProperty = "im_qr_short_link_host";
  static constexpr const char* kDefaultShortLinkHost = "s.campus-im.example";
  static constexpr const char* kEncodeEvent = "qrcode_encode_sync";
  static constexpr const char* kForwardEvent = "event_ims_message_forward";
  static constexpr const char* kSaveSucceededKey = "MeQRCodeViewController_SaveImage_Succeeded";
  static constexpr const char* kSaveFailedKey = "MeQRCodeViewController_SaveImage_Failed";

  static std::shared_ptr<MeQRCodeViewController> initWithUid(std::uint64_t uid);
  std::string className() const override { return "MeQRCodeViewController"; }

  void viewDidLoad() override;
  void initNavgationHeader() override;
  void onClickLeftBarButtonItem() override;
  void onClickRightButton();
  // The sheet's buttons in their order: with IM forward, save, cancel; without save, cancel.
  void actionSheetClickedButtonAtIndex(long index);
  void repostImage();
  void saveToAlbum();
  void imageDidFinishSaving(bool failed);

  void createQRCodeView();
  // The picture the QR-code component makes of the text, or nothing.
  static std::optional<plat::Image> encodeQRCodeImage(const std::string& text, plat::Size size);
  // "http://<host>/s/friend/<uid>".
  static std::string qrCodeText(std::uint64_t uid);

  std::uint64_t userId() const { return userId_; }
  bool isHaveIM() const { return isHaveIM_; }
  const plat::ViewPtr& bgView() const { return bgView_; }
  const std::shared_ptr<UCECircleAvatarView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<plat::Label>& userNameLabel() const { return userNameLabel_; }
  const std::shared_ptr<plat::ImageView>& qrcodeImageView() const { return qrcodeImageView_; }
  const std::shared_ptr<plat::ActionSheet>& actionSheet() const { return sheet_; }

 private:
  std::uint64_t userId_ = 0;
  bool isHaveIM_ = false;
  plat::ViewPtr bgView_;
  std::shared_ptr<UCECircleAvatarView> avatarView_;
  std::shared_ptr<plat::Label> userNameLabel_;
  std::shared_ptr<plat::ImageView> qrcodeImageView_;
  std::shared_ptr<plat::ActionSheet> sheet_;
};
