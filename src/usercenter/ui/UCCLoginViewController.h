#pragma once
// The login page of the user centre: the window's root (loginType 0) or presented over another
// screen that needs a signed-in user (1). It checks the typed account and password (other
// components may refuse an account through "uc_component_account_check"), signs in by password
// with the organisation name or through an outside platform's handler, lets the user pick an
// organisation and, with several identities, an identity, and then hands the session on: the
// container's login event, the after-login page and "uc_on_login_success".
//
// Two checks run once per process, each for the first page that gets to it: the guest entry
// (a guest-mode root page goes straight to the after-login page) and the automatic sign-in of a
// stored session. Later pages show the form.
//
// The remembered organisation ("SelectOrgName", "SelectedOrgFullName") is written only after a
// sign-in succeeded, so a failed attempt keeps the last good choice.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ViewShaker.h"
#include "usercenter/ui/UCCBaseViewController.h"
#include "usercenter/ui/UCCCharacterSelectionViewController.h"
#include "usercenter/ui/UCCRegisterDelegate.h"

namespace plat {
class Button;
class ProgressHUD;
class ImageView;
}  // namespace plat
class UCCLoginView;
class UCCurrentUser;
class UCUser;

class UCCLoginViewController : public UCCBaseViewController,
                               public UCCRegisterDelegate,
                               public UCCModelPresentationDelegate {
 public:
  static constexpr const char* kDefaultLoginSuccessPage = "cmp://com.jw.varrok.wendel.main_component/main";
  static constexpr const char* kSelectOrgPageURI = "cmp://zad.av.uvariz.ed/virtual_org_select";
  static constexpr const char* kAccountCheckEvent = "uc_component_account_check";
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr const char* kUserDefaultsSuite = "UCComponentUserDefaults";
  static constexpr const char* kNotFirstLaunchKey = "isNotFirstLaunch";
  static constexpr const char* kSelectOrgNameKey = "SelectOrgName";
  static constexpr const char* kSelectedOrgFullNameKey = "SelectedOrgFullName";
  static constexpr const char* kUserCenterSandboxDomain = "com.vqj.uc";
  static constexpr double kCheckMessageSeconds = 2;
  static constexpr double kFailureSeconds = 1;

  UCCLoginViewController();
  ~UCCLoginViewController() override;
  std::string className() const override { return "UCCLoginViewController"; }

  // Makes this page the component's login page (the other page makers stay).
  static void registerAsLoginPage();
  // The once-per-process checks back to the start (tests).
  static void resetProcessState();

  std::uint16_t loginMode() const { return loginMode_; }
  unsigned long loginType() const { return loginType_; }
  void setLoginType(unsigned long type) { loginType_ = type; }
  void setDismissCompletionBlock(std::function<void()> block) { dismissCompletionBlock_ = std::move(block); }
  const std::optional<std::string>& thirdLoginURI() const { return thirdLoginURI_; }
  void setThirdLoginURI(std::optional<std::string> uri) { thirdLoginURI_ = std::move(uri); }
  std::shared_ptr<UCCLoginView> loginView() const { return loginView_.lock(); }
  const std::shared_ptr<plat::ViewShaker>& viewShaker() const { return viewShaker_; }
  double loginViewTopOffset() const { return loginViewTopOffset_; }
  long fields() const { return fields_; }
  int statusBarStyle() const { return statusBarStyle_; }
  const std::optional<std::string>& selectedOrg() const { return selectedOrg_; }
  // The page's HUD (a text HUD without text on first use).
  std::shared_ptr<plat::ProgressHUD> HUD();
  // The launch image laid over the screen while a once-per-process check decides; nullptr when
  // none is up.
  std::shared_ptr<plat::ImageView> launchCover() const { return launchCover_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;

  // Button actions.
  void loginButtonDidClicked();
  void resetPasswordButtonDidClicked();
  void siguUpButtonDidClicked();
  void dismissButtonDidClicked();
  void selectORGButtonDidClicked();
  void thirdLoginbuttonDidClicked(const plat::Button& button);

  void successRegisterWithPhoneNumber(const std::string& phoneNumber, const std::string& password) override;
  void modelViewControllerDidDismiss(const std::shared_ptr<plat::ViewController>& controller) override;

  // The steps, public for the component and the registration page.
  bool checkTextFieldInput();
  std::string loginNameText() const;
  void handleLoginSuccess(const std::shared_ptr<UCCurrentUser>& user);
  void handleLoginFailure(const plat::Error& error);
  void enterMainTabbarcontroller();
  bool shouldSelectCharacterWithUser(const std::shared_ptr<UCUser>& user) const;
  void selectCharacterWithUser(const std::shared_ptr<UCUser>& user);
  void keyboardWillChangeFrame(const plat::Notification& notification);
  std::shared_ptr<plat::ProgressHUD> HUDWithStatus(const std::string& status);
  std::string loginSuccessPage() const;

 private:
  void inject();
  void setupHandler();
  void runGuestEntry();
  void runAutomaticSignIn();
  std::shared_ptr<plat::ImageView> coverWithLaunchImage();
  void dismissPage();
  void sendLoginEvent(std::uint64_t uid);
  plat::Value sourceParameter();
  std::optional<std::string> signInOrganisation() const;
  void rememberOrganisation();
  static std::shared_ptr<plat::NotificationCenter> center();

  std::uint16_t loginMode_ = 0;
  unsigned long loginType_ = 0;
  std::function<void()> dismissCompletionBlock_;
  std::optional<std::string> thirdLoginURI_;
  std::weak_ptr<UCCLoginView> loginView_;
  std::shared_ptr<plat::ViewShaker> viewShaker_;
  double loginViewTopOffset_ = 0;
  std::shared_ptr<plat::ProgressHUD> HUD_;
  long fields_ = 0;
  int statusBarStyle_ = 0;
  std::optional<std::string> selectedOrg_;
  std::shared_ptr<plat::ImageView> launchCover_;
};
