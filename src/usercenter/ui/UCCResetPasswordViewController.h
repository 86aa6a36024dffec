#pragma once
// The page on which a user who forgot the password sets a new one with an SMS code sent to the
// account's mobile number (operation type 1), with the component's "org". The commit button is
// enabled exactly while all four fields hold text (blanks count); the new password must pass the
// local rules and match its repetition before anything is sent. A reset that succeeds shows its
// notice and closes the page 1 s later; the user then signs in with the new password.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "usercenter/ui/UCCBaseViewController.h"
#include "usercenter/ui/UCCCountDownButton.h"

class UCCResetPasswordViewController : public UCCBaseViewController, public plat::TextFieldDelegate {
 public:
  static constexpr std::int64_t kSMSOperationType = 1;
  static constexpr std::int64_t kCountDownSeconds = 60;
  static constexpr double kDismissDelay = 1;

  std::string className() const override { return "UCCResetPasswordViewController"; }
  ~UCCResetPasswordViewController() override;

  const std::shared_ptr<plat::TextField>& phoneNumberTextField() const { return phoneNumberTextField_; }
  const std::shared_ptr<plat::TextField>& SMSVerificationTextField() const {
    return SMSVerificationTextField_;
  }
  const std::shared_ptr<plat::TextField>& passwordTextField() const { return passwordTextField_; }
  const std::shared_ptr<plat::TextField>& confirmPasswordTextField() const {
    return confirmPasswordTextField_;
  }
  const std::shared_ptr<UCCCountDownButton>& sendVerificationBtn() const { return sendVerificationBtn_; }
  const std::shared_ptr<plat::Button>& commitBtn() const { return commitBtn_; }
  const std::shared_ptr<plat::ProgressHUD>& hud() const { return hud_; }
  // Holds the form, below the navigation bar.
  const std::shared_ptr<plat::View>& contentView() const { return contentView_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;

  void doBack();
  void sendVerification();
  void finishChangePassword();
  void showHUDWithStatus(const std::string& status);
  static std::optional<std::string> orgName();

  bool shouldChangeCharacters(plat::TextField& field, plat::Range range,
                              const std::string& replacement) override;
  bool textFieldShouldClear(plat::TextField& field) override;

 private:
  void buildContent();

  std::shared_ptr<plat::View> contentView_;
  std::shared_ptr<plat::TextField> phoneNumberTextField_;
  std::shared_ptr<plat::TextField> SMSVerificationTextField_;
  std::shared_ptr<plat::TextField> passwordTextField_;
  std::shared_ptr<plat::TextField> confirmPasswordTextField_;
  std::shared_ptr<UCCCountDownButton> sendVerificationBtn_;
  std::shared_ptr<plat::Button> commitBtn_;
  std::shared_ptr<plat::ProgressHUD> hud_;
};
