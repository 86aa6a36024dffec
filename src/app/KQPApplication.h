#pragma once
// The principal application object and the application loop: it owns the delegate, hands it the
// launch, then runs the main run loop. The platform facts (state, icon badge, remote-notification
// registration) stay with plat::Application; this object answers the orientation question and
// offers the user-notification settings registration, which it answers through the delegate on
// the next main-queue turn, as the platform does.

#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/ui/Window.h"

class AppDelegate;

class KQPApplication : public plat::Object {
 public:
  static std::shared_ptr<KQPApplication> sharedApplication();
  static void resetSharedApplication();  // tests

  std::shared_ptr<AppDelegate> delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<AppDelegate> delegate);

  // Portrait only while the root of the window presents an alert or sheet; else the platform's
  // answer (every orientation but upside down).
  unsigned supportedInterfaceOrientationsForWindow(const std::shared_ptr<plat::Window>& window) const;

  // The controllers the window shows, one line each (what `campus --once` prints):
  //   window: KQPBaseNavigationController
  //     [0] KQPSettingViewController "设置"
  // followed by a "presented:" line for each controller presented over the root.
  static std::string describeControllerStack(const plat::Window& window);
  // The class of the screen in front: the last one presented, else the root, then through the
  // selected tab and the top of a navigation stack; "" without a root.
  static std::string frontScreen(const plat::Window& window);

  // Badge, sound and alert are 1, 2 and 4. The delegate hears of the settings next turn.
  bool offersUserNotificationSettings() const { return true; }
  void registerUserNotificationSettings(int types);
  int registeredUserNotificationTypes() const { return userNotificationTypes_; }

  // Launches the delegate and runs the main run loop until it is stopped (or, with `once`, until
  // the launch work is done); answers the exit status.
  int run(bool once);
  // The end of a clean exit (the run loop stopped, by a termination request too): the delegate
  // hears applicationWillTerminate, then the platform posts its will-terminate notification, so
  // what keeps work in memory writes it. Only the first call does anything.
  void terminate();

 private:
  std::shared_ptr<AppDelegate> delegate_;
  int userNotificationTypes_ = 0;
  bool terminated_ = false;
};
