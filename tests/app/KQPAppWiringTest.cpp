// The running app joins what its modules leave for it: after start-up from the shipped
// declarations and a real sign-in against the development backend, every hook in the app's table
// is in place and every event one module raises for another reaches a handler, and what a user
// does through them works: an avatar tap on the chat list opens that person's page (as do the
// other modules' avatar events; their chat events open the chat), the forum's section list opens,
// a big smiley is found as a picture and the chat list previews smileys by name.

#include <gtest/gtest.h>

#include "app/KQPAppHooks.h"
#include "app/KQPAppStartup.h"
#include "appframework/TipCenter.h"
#include "app/MainShellFixture.h"
#include "components/main/KQPMainConstants.h"
#include "components/upgrade/KQPAppUpdate.h"
#include "components/upgrade/KQPUpgradeConstants.h"
#include "container/KQPBaseNavigationController.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "devbackend/DevAppUpdateService.h"
#include "elearning/shell/Elearning2Component.h"
#include "elearning/shell/ZUQStudyVC.h"
#include "foundation/orm/sqlite/StoreFile.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSFile.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/recent/RecentViewController.h"
#include "im/ui/shell/IMMessageRecent.h"
#include "platform/notify/NotificationCenter.h"
#include "social/me/ui/MeViewController.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"

namespace {

constexpr std::uint64_t kBob = 1002;

class KQPAppWiring : public MainShell {
 protected:
  void SetUp() override {
    launchAsMainDoes();
    ASSERT_TRUE(shell()) << stack();
  }
};

TEST_F(KQPAppWiring, AStoreFoundDamagedIsToldOncePerFile) {
  appfw::TipCenter::shared().dismissTips();
  plat::NotificationCenter::defaultCenter()->post(
      sqlite::kRecoveredNotification, {},
      plat::Value::dictionary({{"path", "basic.db"}, {"asidePath", "basic.db.damaged"}, {"rows", 3}}));
  ASSERT_TRUE(support::runMainUntil([] { return appfw::TipCenter::shared().isShowingTip(); }));
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, KQPAppStartup::kDamagedStoreTip);
  // Starting the modules again adds no second voice.
  const auto observers = plat::NotificationCenter::defaultCenter()->observerCount();
  KQPAppStartup::startModules();
  EXPECT_EQ(plat::NotificationCenter::defaultCenter()->observerCount(), observers);
}

TEST_F(KQPAppWiring, EveryHookAndEventIsInPlaceAfterStartUpAndSignIn) {
  for (const auto& hook : KQPAppHooks::table()) {
    if (hook.afterSignIn) continue;
    EXPECT_TRUE(hook.installed()) << hook.name << " is empty after start-up";
  }
  for (const auto& event : KQPAppHooks::wiredEvents())
    EXPECT_TRUE(KQPAppHooks::eventReachesAHandler(event)) << event << " reaches no handler";

  signInAsAlice();
  for (const auto& hook : KQPAppHooks::table())
    EXPECT_TRUE(hook.installed()) << hook.name << " is empty after sign-in";

  // The sign-out takes what the user's IM services installed with it.
  KQPSessionBridge::announceSignOut();
  time.settle();
  EXPECT_FALSE(IMSConversationContext::current().agentLookup);
  EXPECT_TRUE(IMSConversationContext::smileyCatalogue());
}

TEST_F(KQPAppWiring, WhatAUserReachesThroughTheHooks) {
  signInAsAlice();
  UIDriver ui(delegate->window());
  ui.settle();
  const auto tab = selectedTab();
  ASSERT_TRUE(tab);
  const auto recent = std::dynamic_pointer_cast<RecentViewController>(tab->topViewController());
  ASSERT_TRUE(recent) << stack();

  // An avatar tap on the chat list opens bob's personal page over it.
  IMSComponent::triggerAvatarClick(kBob, recent);
  settleShell(ui);
  ASSERT_EQ(tab->viewControllers().size(), 2u) << stack();
  const auto person = std::dynamic_pointer_cast<MeViewController>(tab->topViewController());
  ASSERT_TRUE(person) << stack();
  EXPECT_FALSE(person->isOwnPage());
  tab->popViewController(false);
  ui.settle();

  // The other modules' events, raised as those modules raise them, with the chat list as the
  // source page: the forum's and the flower lists' avatars open the person's page, the microblog
  // home's chat button and the flower thanks open the chat with that person.
  const plat::Value caller = plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(recent)}});
  struct Case {
    const char* event;
    plat::Value param;
    const char* opens;
  };
  const Case cases[] = {
      {"onClickAvatar", plat::Value::dictionary({{"uid", "1002"}}), "MeViewController"},
      {"sendFlower_onClickAvatar", plat::Value::dictionary({{"uid", "1002"}, {"id", "1002"}}),
       "MeViewController"},
      {"goIMChat",
       plat::Value::dictionary({{"id", static_cast<unsigned long long>(kBob)}, {"type", 1}, {"name", "Bob"}}),
       "MessageViewController"},
      {"getFlowerThankMsgData",
       plat::Value::dictionary(
           {{"id", static_cast<unsigned long long>(kBob)}, {"quickreply_list", plat::Value::array()}}),
       "MessageViewController"},
  };
  for (const auto& c : cases) {
    KQPWendel::instance()->triggerEvent(caller, c.event, c.param);
    settleShell(ui);
    ASSERT_EQ(tab->viewControllers().size(), 2u) << c.event << "\n" << stack();
    EXPECT_EQ(tab->topViewController()->className(), c.opens) << c.event;
    tab->popViewController(false);
    ui.settle();
  }

  // The forum tile's address opens the section list drawer.
  KQPWendel::instance()->goPage(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(recent)}}),
                                "cmp://rar.od.irodov.forum/forumHotSectionList");
  settleShell(ui);
  ASSERT_EQ(tab->viewControllers().size(), 2u) << stack();
  EXPECT_EQ(tab->topViewController()->className(), "BXWDNavigationController") << stack();

  // A big smiley is a picture of the catalogue both ways: sent by its code, shown from its address.
  const auto& lookup = IMSConversationContext::current().smileyLookup;
  ASSERT_TRUE(lookup);
  EXPECT_TRUE(lookup("cos:1").has_value());
  EXPECT_FALSE(lookup("cos:999").has_value());
  IMSPictureFile received;
  received.url = "smiley://[cos:1]";
  EXPECT_TRUE(received.fileExist());
  EXPECT_FALSE(received.localPath.empty());

  // The chat list's previews read smileys by name.
  EXPECT_EQ(encodeRichText("hello [sys:0]"), "hello [微笑]");

  // Agent avatars are content-service addresses, not bare paths.
  const auto& address = IMSConversationContext::current().resourceURL;
  ASSERT_TRUE(address);
  EXPECT_EQ(address("/im_agent/agent_user_avatar/1.jpg").rfind("http://127.0.0.1:", 0), 0u);
}

TEST_F(KQPAppWiring, EveryBuiltComponentRunsAndTheUpdateCheckFindsNothingNewer) {
  for (const char* id : {"com.jw.vqj.updatecom", "rar.od.irodov.notice", "rar.od.irodov.greenhandguide",
                         "com.jw.varrok.wendel.data_analytics"})
    EXPECT_TRUE(KQPWendel::instance()->getComponent(id)) << id << " is not running";
  // The guide has no pictures declared: it never stands in for the first screen.
  EXPECT_TRUE(shell()) << stack();

  // Settings' update check asks the development backend, which knows no newer build.
  const plat::Value answers =
      KQPWendel::instance()->triggerEventSync(plat::Value(), KQPEventHandlerAppCheckUpdate, plat::Value());
  ASSERT_EQ(answers.size(), 1u) << answers.description();
  EXPECT_FALSE(answers[0][KQPAppUpdateStatusKey].boolValue());
  ASSERT_TRUE(KQPAppUpdate::instance()->checker());
  EXPECT_EQ(KQPAppUpdate::instance()->checker()->versionName(), DevAppUpdateService::kVersionName);
}

// Both main addresses of the e-learning component are declared: the second one opens the study
// home too.
TEST_F(KQPAppWiring, TheSecondElearningMainAddressOpensTheStudyHome) {
  const auto second = KQPWendel::instance()->getComponent(Elearning2Component::kSecondComponentId);
  ASSERT_TRUE(second) << "com.jw.zuq.elearning2 is not declared";
  const auto page = second->getPage(KQPPageUri::pageURIWithURL(Elearning2Component::kMainUrl2));
  ASSERT_TRUE(page);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZUQStudyVC>(page->getController()));
  EXPECT_TRUE(KQPWendel::instance()->getComponent(Elearning2Component::kComponentId));
}

}  // namespace
