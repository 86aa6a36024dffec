#pragma once
// The work behind one tab shell: turns the tab configuration into tabs (each a component's page
// in its own base navigation controller), styles the tab items, chooses the selected tab, keeps
// the latest badge status of every page and draws it, rebuilds the tabs after an edit, and shows
// the suspend button only on the first level of a tab. Main thread only; badge changes from any
// thread move to the main queue.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/main/KQPBadgeStatus.h"
#include "components/main/KQPTabBarService.h"
#include "components/main/KQPTabItemInfo.h"
#include "container/KQPBaseNavigationController.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/TabBarItem.h"

class KQPBaseTabBarController;
class KQPPageUri;
class SuspendButton;

class KQPMainContainerHandler : public plat::Object,
                                public KQPBaseNavigationControllerDelegate,
                                public plat::NavigationControllerDelegate,
                                public KQPBadgeChangeListener {
 public:
  static std::shared_ptr<KQPMainContainerHandler> initWithTabbarController(
      const std::shared_ptr<KQPBaseTabBarController>& tabs);
  ~KQPMainContainerHandler() override;
  std::string className() const override { return "KQPMainContainerHandler"; }

  bool isOpenCustomTab() const { return isOpenCustomTab_; }
  // With YES the handler rebuilds the tabs on "TabBarItemHadEdited".
  void setIsOpenCustomTab(bool on);

  // Builds the tabs and selects the one whose address is `defaultSelectUri` (when given). An
  // empty configuration logs an error and leaves the shell without tabs.
  void initailizeTabItemWithDefaultSelectUri(const std::optional<std::string>& defaultSelectUri);
  // Whether there are tab items to build from.
  bool checkConfig() const;
  std::size_t defaultTabSelectIndex() const;
  std::optional<plat::Color> colorWithPropertyKey(const std::string& key) const;
  std::unique_ptr<plat::TabBarItem> tabBarItemWithTitle(const std::string& title,
                                                        const std::string& imageName,
                                                        const std::string& selectedImageName) const;
  void getAndRegiterBadge(const std::shared_ptr<KQPPageUri>& uri);
  std::shared_ptr<KQPBadge> getBadgeWithURI(const std::shared_ptr<KQPPageUri>& uri) const;
  std::shared_ptr<KQPBadge> getBadgeWithComponentID(const std::string& componentId) const;

  void onChange(const std::string& pageName, const KQPBadgeStatusPtr& status) override;
  void dealWithIcon(const std::string& pageName, const KQPBadgeStatusPtr& status);
  void unRegisterBadgeProtocol();
  void receiveTabBarItemHadEditedNotification(const plat::Notification& notification);

  void kqp_baseNavigationControllerDidPush(KQPBaseNavigationController& navigation,
                                           const plat::ViewControllerPtr& pushed) override;
  void kqp_baseNavigationControllerDidPop(KQPBaseNavigationController& navigation) override;
  void handleSuspenButtonWithNavigationController(plat::NavigationController& navigation);
  void didShowViewController(plat::NavigationController& navigation, plat::ViewController& controller,
                             bool animated) override;

  void setSuspendButton(const std::shared_ptr<SuspendButton>& button) { suspendButton_ = button; }
  const std::vector<KQPTabItemInfo>& items() const { return items_; }
  const std::vector<KQPTabItemInfo>& validItems() const { return validItems_; }
  const std::map<std::string, KQPBadgeStatusPtr>& badgeStatusDic() const { return badgeStatusDic_; }
  KQPTabBarService& service() { return *service_; }

  // The once-per-process guards of the start-up tags (tests).
  static void resetProcessState();

 private:
  KQPMainContainerHandler() = default;

  bool isOpenCustomTab_ = false;
  std::weak_ptr<KQPBaseTabBarController> tabbarController_;
  std::weak_ptr<SuspendButton> suspendButton_;
  std::vector<KQPTabItemInfo> items_;
  std::vector<KQPTabItemInfo> validItems_;
  std::map<std::string, KQPBadgeStatusPtr> badgeStatusDic_;
  std::unique_ptr<KQPTabBarService> service_;
  plat::NotificationCenter::Token editObserver_;
};
