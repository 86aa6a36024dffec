// The app as main starts it with scripts/run, from the shipped resources against the development
// backend (in-process on 127.0.0.1, through the endpoints file it writes): the first screen is the
// main tab shell, and the signed-in user opens a chat from the chat list on its first tab.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "app/AppDelegate.h"
#include "app/KQPAppStartup.h"
#include "app/KQPApplication.h"
#include "app/KQPEndpoints.h"
#include "app/KQPSessionBridge.h"
#include "components/main/KQPMainContainerViewController.h"
#include "container/ContainerFixture.h"
#include "container/KQPBaseNavigationController.h"
#include "container/KQPComponentManager.h"
#include "container/KQPWendel.h"
#include "devbackend/DevBackend.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/recent/RecentViewController.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/notify/Reachability.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCManager.h"

namespace {

constexpr std::uint64_t kUid = 1001;  // alice in the seed

class MainShell : public ::testing::Test {
 protected:
  MainShell() {
    plat::Bundle::resetMain();
    KQPBundle::reset();
    UCManager::resetForTesting();
    plat::Reachability::resetShared();
  }
  ~MainShell() override {
    if (const auto window = delegate->window()) window->setRootViewController(nullptr);
    IMSManager::currentManager().terminateIM();
    time.settle();
    if (auto manager =
            std::dynamic_pointer_cast<KQPComponentManager>(KQPWendel::instance()->getProtocol("cmp")))
      manager->initializeQueue().waitUntilAllOperationsAreFinished(std::chrono::seconds(10));
    KQPApplication::resetSharedApplication();
    plat::ResetRegistry::runAll();
    time.settle();
    UCManager::resetForTesting();
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    plat::Reachability::resetShared();
  }

  std::string endpoints() const { return f.resources() + "/../endpoints.json"; }
  static DevBackend::Options backendOptions(const std::string& endpoints) {
    DevBackend::Options options;
    options.endpointsPath = endpoints;
    return options;
  }

  // What main does before and after the application runs.
  void launchAsMainDoes() {
    KQPSessionBridge::install();
    KQPAppStartup::registerClasses();
    std::string error;
    ASSERT_TRUE(KQPEndpoints::apply(endpoints(), &error)) << error;
    KQPApplication::resetSharedApplication();
    application = KQPApplication::sharedApplication();
    application->setDelegate(delegate);
    ASSERT_EQ(application->run(true), 0);
    ASSERT_TRUE(KQPEndpoints::apply(endpoints(), &error)) << error;
  }

  std::shared_ptr<KQPMainContainerViewController> shell() const {
    return std::dynamic_pointer_cast<KQPMainContainerViewController>(
        delegate->window()->rootViewController());
  }
  std::string stack() const { return KQPApplication::describeControllerStack(*delegate->window()); }

  ContainerFixture f;
  ManualClockScope time;
  DevBackend backend{*DevSeed::load(DevSeed::defaultPath()), backendOptions(endpoints())};
  std::shared_ptr<KQPApplication> application;
  std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
};

TEST_F(MainShell, ASignedInUserOpensAChatFromTheFirstTab) {
  launchAsMainDoes();
  ASSERT_TRUE(shell()) << stack();
  EXPECT_EQ(stack(),
            "window: KQPMainContainerViewController\n"
            "  tab 0 \"消息\": KQPBaseNavigationController (selected)\n"
            "    [0] RecentViewController \"消息\"\n"
            "  tab 1 \"通讯录\": KQPBaseNavigationController\n"
            "    [0] AddressBookViewController\n"
            "  tab 2 \"我\": KQPBaseNavigationController\n"
            "    [0] MeViewController\n"
            "  tab 3 \"设置\": KQPBaseNavigationController\n"
            "    [0] AppSettingViewController\n");

  bool done = false, signedIn = false;
  KQPSessionBridge::login(
      "alice", "alice-pass", [&](const auto&) { done = signedIn = true; },
      [&](const plat::Error&) { done = true; });
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return done; }));
  ASSERT_TRUE(signedIn);
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::Settle,
      [] {
        const auto status = IMSManager::currentManager().imstatus();
        return status == 1 || status == 4;
      },
      std::chrono::seconds(10)));
  EXPECT_EQ(IMSManager::currentManager().currentUid(), kUid);

  // The sign-in made a fresh shell whose first tab is the chat list. Once the friends are in,
  // the IM component's chat address for bob, opened from that list, opens the chat in that tab.
  UIDriver ui(delegate->window());
  ui.settle();
  const auto first =
      std::dynamic_pointer_cast<KQPBaseNavigationController>(shell()->selectedViewController());
  ASSERT_TRUE(first);
  const auto recent = std::dynamic_pointer_cast<RecentViewController>(first->topViewController());
  ASSERT_TRUE(recent) << stack();
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::Settle,
      [&] {
        time.advance(std::chrono::seconds(1));
        return IMSComponentSDK::shared()->getConversationByEntity("1002") != nullptr;
      },
      std::chrono::seconds(20)));
  KQPWendel::instance()->goPage(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(recent)}}),
                                "cmp://zad.av.uvariz.ed/chat?id=1002");
  ui.runAnimations();
  ui.settle();
  ASSERT_EQ(first->viewControllers().size(), 2u) << stack();
  EXPECT_TRUE(std::dynamic_pointer_cast<MessageViewController>(first->topViewController())) << stack();
  const std::string after = stack();
  const auto tab0 = after.find("  tab 0 ");
  const auto tab1 = after.find("  tab 1 ");
  ASSERT_NE(tab0, std::string::npos) << after;
  const std::string firstTab = after.substr(tab0, tab1 - tab0);
  EXPECT_NE(firstTab.find("    [0] RecentViewController"), std::string::npos) << after;
  EXPECT_NE(firstTab.find("    [1] MessageViewController"), std::string::npos) << after;
}

}  // namespace
