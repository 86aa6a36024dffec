#pragma once
// The page on which a new user creates an account with a mobile number, an SMS code sent to it
// (operation type 0) and a password, with the component's "org". The commit button is enabled
// exactly while all four fields hold text (blanks count); the password must pass the local rules
// and match its repetition before anything is sent. After the account exists the page either
// pushes the complete-information page with the number and password ("open_need_complete_userinfo";
// the button then reads as a next step) or closes and hands both to its delegate, which signs
// the new user in.

#include <memory>
#include <optional>
#include <string>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "usercenter/ui/UCCBaseViewController.h"
#include "usercenter/ui/UCCCountDownButton.h"
#include "usercenter/ui/UCCRegisterDelegate.h"

class UCComponent;

class UCCRegisterViewController : public UCCBaseViewController,
                                  public plat::TextFieldDelegate,
                                  public plat::GestureRecognizerDelegate {
 public:
  static constexpr std::int64_t kSMSOperationType = 0;
  static constexpr std::int64_t kCountDownSeconds = 60;

  std::string className() const override { return "UCCRegisterViewController"; }
  ~UCCRegisterViewController() override;

  std::shared_ptr<UCCRegisterDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UCCRegisterDelegate> d) { delegate_ = std::move(d); }

  const std::shared_ptr<plat::TextField>& phoneNumberTextField() const { return phoneNumberTextField_; }
  const std::shared_ptr<plat::TextField>& SMSVerificationTextField() const {
    return SMSVerificationTextField_;
  }
  const std::shared_ptr<plat::Button>& commitBtn() const { return commitBtn_; }
  const std::shared_ptr<plat::TextField>& passwordTextField() const { return passwordTextField_; }
  const std::shared_ptr<plat::TextField>& repeatPasswordTextField() const { return repeatPasswordTextField_; }
  const std::shared_ptr<UCCCountDownButton>& sendVerificationBtn() const { return sendVerificationBtn_; }
  const std::shared_ptr<plat::ProgressHUD>& hud() const { return hud_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }

  static std::shared_ptr<UCComponent> uccomponent();
  static std::optional<std::string> orgName();
  static bool enableNeedCompleteUserinfo();

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  void sendVerification();
  void registerUser();
  void doBack();
  void tapGesture(plat::GestureRecognizer& recognizer);
  void keybordWillShow(const plat::Notification& notification);
  void keybordWillHide(const plat::Notification& notification);
  void setTextFieldStyle(plat::TextField& field);

  bool shouldChangeCharacters(plat::TextField& field, plat::Range range,
                              const std::string& replacement) override;
  bool textFieldShouldClear(plat::TextField& field) override;
  // The page's tap closes the keyboard; touches on the form's controls are theirs alone.
  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;

 private:
  void buildForm();
  void addObserverForUIKeyboard();
  void removeObserverForUIKeyboard();
  void showNotice(const std::string& text);

  std::weak_ptr<UCCRegisterDelegate> delegate_;
  std::shared_ptr<plat::TextField> phoneNumberTextField_;
  std::shared_ptr<plat::TextField> SMSVerificationTextField_;
  std::shared_ptr<plat::Button> commitBtn_;
  std::shared_ptr<plat::TextField> passwordTextField_;
  std::shared_ptr<plat::TextField> repeatPasswordTextField_;
  std::shared_ptr<UCCCountDownButton> sendVerificationBtn_;
  std::shared_ptr<plat::ProgressHUD> hud_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  bool observingKeyboard_ = false;
  bool keyboardShown_ = false;
};
