#pragma once
// The e-learning module's sign-in screen: an account and a password field that sign the learner
// in at the account service (OZBSDK). When the service asks for a picture code, the code screen
// opens modally over this one and the next attempt carries the typed code. It can also sign in
// with a host app's outside token (the link-in context).
//
// A successful sign-in leaves behind the account name ("lastLoginAccount"), the remembered
// password (keychain item "password"; removed when the sign-in had none), the signed-in flag
// ("userLogin") and a reload of the offline learning-data queue for that account. The token
// and the user record are the account client's own. No password or token reaches a log.
//
// Two collaborators of other parts of the module are installed by their owners (nothing when
// not installed): the offline queue's reload and the link-in context's outside user id and token.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "appframework/NibRegistry.h"
#include "elearning/account/Login/LoginAuthCodeViewController.h"
#include "elearning/account/Login/LoginAuthCodeViewControllerDelegate.h"
#include "elearning/account/sdk/OZBHttpRequestDelegate.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

class LoginController : public BaseViewController,
                        public LoginAuthCodeViewControllerDelegate,
                        public OZBHttpRequestDelegate,
                        public plat::TextFieldDelegate {
 public:
  static constexpr const char* kNibName = "LoginController";
  static constexpr const char* kPasswordItemName = "password";
  static constexpr const char* kUserLoginKey = "userLogin";
  static constexpr const char* kMainViewNotification = "MainView_msgCenter";
  static constexpr const char* kMsgCenterKey = "MsgCenter_Key";
  static constexpr const char* kSignOutCommand = "popDrawerCtrl";
  static constexpr const char* kLinkInNotification = "fromveskuLinkIn_msgCenter";
  static constexpr const char* kLinkInSignedInNotification = "fromveskuLinkIn_Login_msgCenter";
  static constexpr const char* kSolutionTovo = "ytdxriiu";
  static constexpr const char* kSolutionGorsk = "gorsk";
  static constexpr double kDismissDelaySeconds = 0.8;
  static constexpr double kKeyboardShiftSeconds = 0.3;

  // The outside user id and token of the link-in context.
  struct LinkinIds {
    std::optional<std::string> uid;
    std::optional<std::string> sid;
  };
  // A signed-in account reloads the offline learning-data queue's lists (a test may install
  // its own reload); the link-in context installs its outside ids.
  static void setOfflineDataReloader(std::function<void()> reload);
  static void setLinkinInfoSource(std::function<LinkinIds()> source);

  // The remembered password: the keychain item, after moving one an earlier version left in
  // user defaults there (the defaults copy is removed and flushed).
  static std::optional<std::string> rememberedPassword();
  // Stores the password, or removes the item for nothing.
  // Answers whether the keychain took it.
  static bool setRememberedPassword(const std::optional<std::string>& password);

  std::string className() const override { return "LoginController"; }
  // The layout resource: builds the views of `owner` (a LoginController) and connects them.
  static appfw::NibRegistry::Objects buildNib(const std::shared_ptr<plat::Object>& owner);

  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;

  // Actions.
  void loginBtnPress();
  void accountTextChangeAction();
  void passwordTextChangeAction();

  // Signs in with the account and password given (the sign-in button passes the fields).
  void userLoginPassword(const std::string& account, const std::string& password);
  // Signs in with an outside user id and token.
  void userLoginSid(const std::optional<std::string>& uid, const std::optional<std::string>& sid);
  void showAuthCodeImage(const plat::Image& image);
  void presentAuthCodeViewCtroller();
  void verifyAuthCodeSuccess(bool success = true);
  void resignFirstResponderForAllInput();
  // Enables the sign-in button only when both fields hold text.
  void updateLoginBtnStatu();
  void registerForKeyboardNotifications();
  void keyboardWillShown(const plat::Notification& notification);
  void keyboardWillHidden(const plat::Notification& notification);
  void mainViewNotification(const plat::Notification& notification);
  void loginveskuLinkIn(const plat::Notification& notification);

  // The code screen's calls.
  unsigned answers() const override { return kCancelSubmitAuthCode | kSubmitAuthCode | kChangeAuthCode; }
  void submitAuthCode(const std::string& code) override;
  void cancelSubmitAuthCode() override;
  void changeAuthCode() override;

  // The account client's reports.
  void didReceiveSuccessWithResponseType(long long responseType, const plat::Value& info) override;
  void didReceiveFailWithResponseType(long long responseType, const plat::Error& error) override;

  // Outlets and state.
  std::shared_ptr<plat::ImageView> bgImageView() const { return bgImageView_.lock(); }
  std::shared_ptr<plat::ImageView> logoImageView() const { return logoImageView_.lock(); }
  std::shared_ptr<plat::View> containerView() const { return containerView_.lock(); }
  std::shared_ptr<plat::ImageView> containerBgImageView() const { return containerBgImageView_.lock(); }
  std::shared_ptr<plat::ImageView> acontImageView() const { return acontImageView_.lock(); }
  std::shared_ptr<plat::ImageView> passwordImageView() const { return passwordImageView_.lock(); }
  std::shared_ptr<plat::TextField> accountTextField() const { return accountTextField_.lock(); }
  std::shared_ptr<plat::TextField> passwordTextField() const { return passwordTextField_.lock(); }
  std::shared_ptr<plat::ImageView> separatorImageView() const { return separatorImageView_.lock(); }
  std::shared_ptr<plat::Button> loginButton() const { return loginButton_.lock(); }
  std::shared_ptr<plat::Label> appNameLabel() const { return appNameLabel_.lock(); }
  std::shared_ptr<plat::Label> websiteLabel() const { return websiteLabel_.lock(); }
  const std::optional<std::string>& account() const { return account_; }
  const std::optional<plat::Image>& verifyCodeImage() const { return verifyCodeImage_; }
  const std::shared_ptr<LoginAuthCodeViewController>& authCodeController() const {
    return authCodeController_;
  }
  bool isShowWithPresented() const { return isShowWithPresented_; }
  void setIsShowWithPresented(bool presented) { isShowWithPresented_ = presented; }
  double logoImageOriginY() const { return logoImageOriginY_; }
  plat::Rect loginBtnOriginFrame() const { return loginBtnOriginFrame_; }

 private:
  enum class Project { Tolm, Ravu, JWU, ZUQ, Gorsk, Other };
  static Project currentProject();
  void sendSignIn(const std::string& account, const std::string& password, const std::string& code);
  void signedIn();
  void showAlert(const std::string& message);
  void updateIcons();
  void placeBelowLogo();
  void moveLogoTo(double top);

  std::weak_ptr<plat::ImageView> bgImageView_;
  std::weak_ptr<plat::ImageView> logoImageView_;
  std::weak_ptr<plat::View> containerView_;
  std::weak_ptr<plat::ImageView> containerBgImageView_;
  std::weak_ptr<plat::ImageView> acontImageView_;
  std::weak_ptr<plat::ImageView> passwordImageView_;
  std::weak_ptr<plat::TextField> accountTextField_;
  std::weak_ptr<plat::TextField> passwordTextField_;
  std::weak_ptr<plat::ImageView> separatorImageView_;
  std::weak_ptr<plat::Button> loginButton_;
  std::weak_ptr<plat::Label> appNameLabel_;
  std::weak_ptr<plat::Label> websiteLabel_;

  std::optional<std::string> account_;
  std::optional<std::string> password_;
  std::optional<plat::Image> verifyCodeImage_;
  std::shared_ptr<LoginAuthCodeViewController> authCodeController_;
  bool isShowWithPresented_ = false;
  double logoImageOriginY_ = 0;
  plat::Rect loginBtnOriginFrame_;
};
