#pragma once
// The small modal screen on which the learner types the picture code the account service asks
// for, asks for another picture or gives up. It makes no calls itself: the owner (the sign-in
// screen) does them and hands in each new picture. It dismisses itself only when cancelled.

#include <memory>
#include <string>

#include "appframework/NibRegistry.h"
#include "elearning/account/Login/LoginAuthCodeViewControllerDelegate.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

class LoginAuthCodeViewController : public BaseViewController, public plat::TextFieldDelegate {
 public:
  static constexpr const char* kNibName = "LoginAuthCodeViewController";
  static constexpr double kImageTop = 79;
  static constexpr long long kCancelTag = 1;
  static constexpr long long kDoneTag = 2;

  std::string className() const override { return "LoginAuthCodeViewController"; }
  // The layout resource: connects the outlets of `owner` (a LoginAuthCodeViewController).
  static appfw::NibRegistry::Objects buildNib(const std::shared_ptr<plat::Object>& owner);

  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;

  // Shows the picture at its own size, centred, its top 79 points down.
  void setAuthCodeImage(const plat::Image& image);
  // Tag 2 ("完成") submits the typed code, tag 1 ("取消") gives up and closes the screen.
  void defaultMsgCenter(long long tag) override;
  void changeOtherButtonPress();
  // "完成" is enabled exactly when the field holds text.
  void authCodeTextChangeAction();
  void textFieldDidEndEditing(plat::TextField& field) override;

  std::shared_ptr<LoginAuthCodeViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<LoginAuthCodeViewControllerDelegate>& delegate) {
    delegate_ = delegate;
  }

  std::shared_ptr<plat::ImageView> AuthCodeImageView() const { return authCodeImageView_.lock(); }
  std::shared_ptr<plat::View> AuthCodeView() const { return authCodeView_.lock(); }
  std::shared_ptr<plat::Label> authCodeLabel() const { return authCodeLabel_.lock(); }
  std::shared_ptr<plat::TextField> authCodeTextField() const { return authCodeTextField_.lock(); }
  std::shared_ptr<plat::ImageView> topSeparatorView() const { return topSeparatorView_.lock(); }
  std::shared_ptr<plat::ImageView> bottomSeparatorView() const { return bottomSeparatorView_.lock(); }
  std::shared_ptr<plat::Button> changeOtheButton() const { return changeOtheButton_.lock(); }

 private:
  bool delegateAnswers(LoginAuthCodeViewControllerDelegate::Call call) const;

  std::weak_ptr<plat::ImageView> authCodeImageView_;
  std::weak_ptr<plat::View> authCodeView_;
  std::weak_ptr<plat::Label> authCodeLabel_;
  std::weak_ptr<plat::TextField> authCodeTextField_;
  std::weak_ptr<plat::ImageView> topSeparatorView_;
  std::weak_ptr<plat::ImageView> bottomSeparatorView_;
  std::weak_ptr<plat::Button> changeOtheButton_;
  std::weak_ptr<LoginAuthCodeViewControllerDelegate> delegate_;
  // The status bar style the page found: the screens under it get it back.
  int statusBarStyleBefore_ = 0;
};
