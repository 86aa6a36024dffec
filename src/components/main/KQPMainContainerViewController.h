#pragma once
// The main tab shell: a tab bar controller whose tabs are other components' pages. Its handler
// builds the tabs and draws their badges; the shell styles the bar from the main component's
// properties, tells a page that its tab was tapped again, asks the upgrade component to check for
// a new version, hosts the floating suspend button and answers the user centre's demand for a
// new sign-in (one sign-out to every component and one alert, however often it is asked).

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "components/main/KQPBaseTabBarController.h"
#include "platform/image/Image.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertController.h"

class KQPMainContainerHandler;
class SuspendButton;

// A page told that its tab was tapped while it is on top.
class KQPItemOnClickListener {
 public:
  virtual ~KQPItemOnClickListener() = default;
  virtual void itemOnClick(bool selected) = 0;
};

class KQPMainContainerViewController : public KQPBaseTabBarController, public plat::TabBarControllerDelegate {
 public:
  // Posted once the user centre ended a session the server refused; its user information names
  // the user signed out under kSignedOutUserKey.
  static constexpr const char* kReloginNotification = "UCRequireReloginWithPasswordNotification";
  static constexpr const char* kSignedOutUserKey = "UCCLoginUserKey";
  static constexpr const char* kLoginPageURI = "cmp://com.jw.vqj.uc_component/login";

  static std::shared_ptr<KQPMainContainerViewController>
  mainContainerViewControllerWithEnableCustomTabItemsFlag(bool enableCustomTabItems);
  ~KQPMainContainerViewController() override;
  std::string className() const override { return "KQPMainContainerViewController"; }

  // The signed-in user's id (0: nobody): a sign-in-again notice read while someone is signed in
  // came before his sign-in, and the shell leaves him alone. The user centre installs it (the
  // shell sits below the user centre); without one every notice is acted on.
  using CurrentUserIdProvider = std::function<std::uint64_t()>;
  static void setCurrentUserIdProvider(CurrentUserIdProvider provider);

  void initailizeTabItemWithDefaultSelectUri(const std::optional<std::string>& uri);
  void checkUpdate();
  void showSuspendButtonWithSuspendView(const plat::ViewPtr& view);
  void showSuspendButton(bool visible);
  plat::Image imageWithPropertyKey(const std::string& key) const;
  std::optional<plat::Color> colorWithPropertyKey(const std::string& key) const;
  static plat::Image resizeImage(const plat::Image& image, plat::Size size);
  void addNotificationObserver();
  void removeNotificationObserver();
  void receiveRequireReloginNotification(const plat::Notification& notification);

  bool shouldSelectViewController(plat::TabBarController& tabs, plat::ViewController& controller) override;
  void didSelectViewController(plat::TabBarController& tabs, plat::ViewController& controller) override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  std::size_t currentSelectedCtrlIndex() const { return currentSelectedCtrlIndex_; }
  std::shared_ptr<plat::AlertController> alertView() const { return std::atomic_load(&alertView_); }
  const std::shared_ptr<KQPMainContainerHandler>& handler() const { return handler_; }
  const std::shared_ptr<SuspendButton>& suspendButton() const { return suspendButton_; }

  // The once-per-process guards of the start-up tags (tests).
  static void resetProcessState();

 private:
  KQPMainContainerViewController() = default;
  void setUp(bool enableCustomTabItems);

  std::size_t currentSelectedCtrlIndex_ = 0;
  std::shared_ptr<plat::AlertController> alertView_;
  std::shared_ptr<KQPMainContainerHandler> handler_;
  std::shared_ptr<SuspendButton> suspendButton_;
  plat::NotificationCenter::Token reloginObserver_;
};
