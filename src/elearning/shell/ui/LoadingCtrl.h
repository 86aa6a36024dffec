#pragma once
// The module's start screen: the launch picture while the e-learning account signs in (by the
// stored token, or by a host app's login ticket), then the sign-in screen. Every path ends on
// the sign-in screen: a class registered by the name "LoginController" (the account module
// registers its screen at start-up), pushed without animation on this screen's navigation
// controller.

#include <memory>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"

class LoadingCtrl : public BaseViewController, public plat::AlertViewDelegate {
 public:
  static constexpr const char* kLoginControllerClass = "LoginController";
  static constexpr const char* kThirdTokenSolution = "ytdxriiu";
  static constexpr const char* kUserLoginKey = "userLogin";
  static constexpr double kPushDelaySeconds = 0.3;

  // The one start screen (fresh after plat::ResetRegistry::runAll).
  static std::shared_ptr<LoadingCtrl> shareInstance();
  std::string className() const override { return "LoadingCtrl"; }

  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;

  // Signs in with a host app's ticket; ignored while a ticket sign-in runs.
  void loginWithSID(const std::string& sid);
  void pushLoginCtrlWithAnimated(bool animated);
  // Ignores its argument: the drawer is not where the start screen leads.
  void pushDrawerViewController(bool animated);

  std::shared_ptr<plat::ImageView> defaultImagaView() const { return defaultImagaView_.lock(); }
  bool isWaiting() const { return isWaiting_; }
  void setIsWaiting(bool waiting) { isWaiting_ = waiting; }
  const std::string& sid() const { return sid_; }
  void setSid(std::string sid) { sid_ = std::move(sid); }
  const std::string& account() const { return account_; }
  void setAccount(std::string account) { account_ = std::move(account); }
  const std::shared_ptr<plat::ViewController>& loginCtrl() const { return loginCtrl_; }
  bool isLogining() const { return isLogining_; }

 private:
  void startUpSignIn();
  static void markSignedIn(const std::string& account);

  std::weak_ptr<plat::ImageView> defaultImagaView_;
  std::shared_ptr<plat::ImageView> imageHolder_;
  bool isWaiting_ = false;
  std::string sid_;
  std::string account_;
  std::shared_ptr<plat::ViewController> loginCtrl_;
  bool isLogining_ = false;
};
