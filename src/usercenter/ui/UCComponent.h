#pragma once
// The user-centre component ("com.jw.vqj.uc_component"): its declared properties, its page
// addresses, the events it handles, the container's sign-in and sign-out hooks, sign-out, guest
// mode, the initial-password check after a sign-in, the virtual organisation, the client
// environments and the page-script module "UC".
//
// Pages:
//   login?show_type=N   N 0 (also when not a number): the page in a new navigation controller
//                       becomes the window's root; 1: presented modally unless a modal login
//                       is up; any other: made, not shown
//   logout              signs out; shows nothing
//   change_password     pushed on the navigation controller of "KEY_CMP_SRC_CONTROLLER"
//   complete_info       the same
//   third_login_success announces "uc_on_login_success"; shows nothing
//
// Sign-out always ends the local session, also when the server's token could not be deleted
// (the failure is only shown): "uc_on_logout" {"success": "YES"/"NO",
// "ucc_parameter_guest_mode_key": guest mode} then the container's sign-out event follow either
// way, unless a sign-in finished while it ran: the events are the ended session's, and the one
// that replaced it hears none of them.
//
// The pages themselves (login, change password, complete information, the avatar change) are
// made through the makers set with setPages; an address whose maker is missing shows nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "container/KQPComponentBase.h"
#include "contentservice/CSEnvironment.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/image/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace plat {
class ProgressHUD;
}

class UCComponent : public KQPComponentBase,
                    public CSChangeHostURLDelegate,
                    public ZXUHTTPRequestHandleDelegate {
 public:
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr double kPasswordCheckDelay = 5;
  static constexpr double kLogoutFailureNoticeDelay = 2;
  static constexpr const char* kLogoutNotClearedKey = "UCCLogout_not_cleared";
  static constexpr const char* kVORGFailureLog = "初始化虚拟组织失败： 获取用户 UID 失败";

  // What a "changeAvatar" event asks of the avatar change: only what this event gave.
  struct ChangeAvatarRequest {
    std::shared_ptr<plat::ViewController> parentController;
    plat::Image placeholderImage;
    std::uint64_t uid = 0;
  };
  // The makers of the component's pages.
  struct Pages {
    // The login page for a show type, with the address that replaces it (when set); the page
    // calls `dismissed` once it was dismissed.
    std::function<plat::ViewControllerPtr(long long loginType,
                                          const std::optional<std::string>& thirdLoginURI,
                                          std::function<void()> dismissed)>
        login;
    // 0 the ordinary change, 1 the forced change of an initial password.
    std::function<plat::ViewControllerPtr(int type)> changePassword;
    std::function<plat::ViewControllerPtr()> completeInfo;
    // Opens the avatar change over the parent controller.
    std::function<void(const ChangeAvatarRequest& request)> changeAvatar;
  };
  // Process-wide; the pages' modules set their makers at start-up.
  static void setPages(Pages pages);
  static Pages pages();

  // The client environments a container environment selects: user centre, content service,
  // virtual organisation.
  struct ServiceEnvironments {
    std::int64_t userCenter;
    std::int64_t contentService;
    std::int64_t virtualOrganization;
    friend bool operator==(const ServiceEnvironments&, const ServiceEnvironments&) = default;
  };
  static ServiceEnvironments serviceEnvironmentsFor(int containerEnvironment);

  UCComponent();
  ~UCComponent() override;
  std::string className() const override { return "UCComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // Life cycle and hooks.
  void onInit() override;
  void afterInit() override;
  void logInEvent(const plat::Value& param) override;
  void logOutEvent(const plat::Value& param) override;

  // Pages.
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  // The navigation controller of the modal login now up; nullptr when none.
  static std::shared_ptr<plat::NavigationController> presentNav();

  // Properties.
  bool isOpenGuestMode() const;
  std::optional<std::string> getVirtualOrgName() const;
  bool enableFetchOrganizationAutomatically() const;
  const std::optional<std::string>& orgName() const { return orgName_; }
  plat::Value thirdLoginDatas() const;
  std::optional<std::string> thirdLoginSummary() const;
  const std::optional<std::string>& thirdLoginURI() const { return thirdLoginURI_; }
  void setThirdLoginURI(std::optional<std::string> uri) { thirdLoginURI_ = std::move(uri); }
  // The application delegate's window, else the key window; and its root controller.
  static std::shared_ptr<plat::Window> currentWindow();
  static std::shared_ptr<plat::ViewController> rootVieweController();

  // Signs out in the background (main thread).
  void logout();
  // After a sign-in that is not an outside-platform one: in 5 s, forces the change page when
  // the user's password is still the initial one.
  void checkPasswordChanged();

  // CSChangeHostURLDelegate: the avatar CDN follows the content service's download host.
  void changeCSHostURL(const std::string& host) override;

  // Guest mode, as a request handler. "Orgname" goes only to the service hosts.
  void HandleBeforeRequest(plat::URLRequest& request) override;
  std::optional<long long> handleError(const plat::Error& error, const plat::URLRequest& request) override;
  std::optional<long long> handleNoAuthorization(const plat::URLRequest& request) override;

  // Process state back to the start (tests).
  static void resetProcessState();

 private:
  plat::Value receiveThirdLoginDatas(const plat::Value& caller, const plat::Value& param);
  plat::Value receiveThirdLoginSummary(const plat::Value& caller, const plat::Value& param);
  plat::Value changeAvatar(const plat::Value& caller, const plat::Value& param);
  plat::Value selectVirtualORGFinished(const plat::Value& caller, const plat::Value& param);
  plat::Value registerFinish(const plat::Value& caller, const plat::Value& param);
  plat::Value handleOpenURL(const plat::Value& caller, const plat::Value& arguments);
  plat::Value openURL(const plat::Value& caller, const plat::Value& arguments);

  void injectUCManagerToWebView();
  void initializeVORGManager();
  void configureVORGManager();
  void presentLogin(const plat::ViewControllerPtr& page);
  // `tokenCleared` false: the signed-out session's token could not be removed from the store,
  // and the person is told. `replaced`: a sign-in finished while the sign-out ran, and neither the
  // sign-out's events, which would end his session, nor a failure of it reach him.
  void finishLogout(bool success, const plat::Error& error, const std::shared_ptr<plat::ProgressHUD>& hud,
                    bool tokenCleared, bool replaced);
  std::shared_ptr<UCComponent> self();

  std::optional<std::string> orgName_;
  std::optional<std::string> thirdLoginURI_;
  mutable std::mutex storedMutex_;
  plat::Value storedThirdLoginDatas_;
  std::optional<std::string> storedThirdLoginSummary_;
};
