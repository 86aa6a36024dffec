#pragma once
// The page on which the signed-in user replaces the password: old password, new password and
// its repetition. Type 0 is the ordinary change (back button; popped after the success notice);
// type 1 the forced change of an initial password (no way back; the initial-password mark
// "is_initialization_password" of realm "uc.vqj.jw" is cleared, then the page is dismissed).
//
// Checks on the device, in order: the repetition, the new password against the old one, the
// rules. The server's change counts only when it answered yes. Afterwards a password session
// signs in again with the recent account (completed with the organisation) and the new
// password, and a failed sign-in goes through the sign-out to the login page; a session of an
// outside platform keeps its token and is not signed in again.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "usercenter/ui/UCCBaseViewController.h"
#include "usercenter/ui/UCCTextField.h"

class UCCChangePasswordViewController : public UCCBaseViewController, public plat::TextFieldDelegate {
 public:
  static constexpr std::uint64_t kTypeNormal = 0;
  static constexpr std::uint64_t kTypeInitialPassword = 1;
  static constexpr double kFieldHeight = 45;
  static constexpr double kMargin = 15;
  static constexpr double kButtonHeight = 33;
  static constexpr double kMarkClearedDelay = 1;
  static constexpr double kNoticeSeconds = 1;
  static constexpr const char* kSuccessKey = "UCCChangePasswordViewController_change_password_success";
  // The forced change is done but the user centre kept the initial-password mark.
  static constexpr const char* kSuccessMarkKeptKey =
      "UCCChangePasswordViewController_change_password_success_mark_kept";

  explicit UCCChangePasswordViewController(std::uint64_t type = kTypeNormal);
  std::string className() const override { return "UCCChangePasswordViewController"; }

  // Makes this page the component's change-password page (the other page makers stay).
  static void registerAsChangePasswordPage();

  std::uint64_t type() const { return type_; }
  const std::shared_ptr<plat::Button>& confirmButton() const { return confirmButton_; }
  const std::shared_ptr<UCCTextField>& oldPasswordField() const { return oldPasswordField_; }
  const std::shared_ptr<UCCTextField>& passwordField() const { return passwordField_; }
  const std::shared_ptr<UCCTextField>& repeatPasswordField() const { return repeatPasswordField_; }
  const std::shared_ptr<plat::View>& contentView() const { return contentView_; }
  // The explanation of the forced change (type 1 only).
  const std::shared_ptr<plat::Label>& aboutLabel() const { return aboutLabel_; }
  const std::shared_ptr<plat::ProgressHUD>& hud() const { return hud_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewDidDisappear(bool animated) override;
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;

  void confirmButtonDidClicked();
  void backButtonDidCliekced();
  void textFieldDidChange();
  bool textFieldShouldClear(plat::TextField& field) override;
  static bool checkTextFieldText(const plat::TextField& field);
  void configureTextField(plat::TextField& field);
  std::shared_ptr<plat::ProgressHUD> showHUDWithStatus(const std::string& status);

 private:
  void layoutForm();
  void passwordChanged(const std::string& account, const std::string& newPassword);
  void finishSuccess();
  void clearInitialPasswordMark();
  void signInFailed();

  std::uint64_t type_;
  std::shared_ptr<plat::Button> confirmButton_;
  std::shared_ptr<UCCTextField> oldPasswordField_;
  std::shared_ptr<UCCTextField> passwordField_;
  std::shared_ptr<UCCTextField> repeatPasswordField_;
  std::shared_ptr<plat::View> contentView_;
  std::shared_ptr<plat::Label> aboutLabel_;
  std::shared_ptr<plat::ProgressHUD> hud_;
};
