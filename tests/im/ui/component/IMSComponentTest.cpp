// The IM component in the container: what afterInit registers and offers, sign-in and sign-out,
// the organisation synchronisation on the manual clock, the event handlers and the received
// messages it republishes.

#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/component/ComponentTestSupport.h"
#include "im/ui/shell/IMExtentionManager.h"
#include "platform/app/Application.h"
#include "platform/notify/Reachability.h"

namespace {

using Strings = std::vector<std::string>;

class IMSComponentTest : public ComponentTest {
 protected:
  // Counts the notices posted under the name.
  std::shared_ptr<int> count(const std::string& name, plat::Value* lastObject = nullptr) {
    auto counter = std::make_shared<int>(0);
    tokens.push_back(plat::NotificationCenter::defaultCenter()->addObserver(
        name, [counter, lastObject](const plat::Notification& notice) {
          ++*counter;
          if (lastObject) *lastObject = notice.object;
        }));
    return counter;
  }
  void signIn(std::uint64_t uid = kMe) {
    systemEvents()->sentLoginEvent(
        {}, plat::Value::dictionary({{IMSComponent::kLoginUserKey, plat::Value(uid)}}));
  }
  std::vector<plat::NotificationCenter::Token> tokens;
};

TEST_F(IMSComponentTest, AfterInitRegistersItsSynchronousEventsAndOffersTheShareMenu) {
  // When the menu is offered, events 1 to 12 are registered and "shareToContacts" is not yet.
  std::size_t cacheInfoAtMenu = 0, shareAtMenu = 1;
  EventListener::onEvent("event_register_wendel_menu", [&] {
    cacheInfoAtMenu = manager()->events("event_appsettting_get_cache_info").size();
    shareAtMenu = manager()->events("shareToContacts").size();
  });
  start();
  EXPECT_EQ(cacheInfoAtMenu, 1u);
  EXPECT_EQ(shareAtMenu, 0u);

  const std::vector<std::pair<std::string, std::string>> table = {
      {"app_register_remote_notification", "app_register_remote_notification"},
      {"handler_badge_will_disappear_event", "receive_event_badge_will_disappear"},
      {"handler_badge_should_disappear_event", "receive_event_badge_should_disappear"},
      {"event_sendflower_chat_askmessage_view_start_play_audio",
       "receive_event_sendFlowerChatAskMessageViewStartPlayAudio"},
      {"send_customIMMessage", "receive_event_send_customIMMessage"},
      {"send_customTelIMMessage", "receive_event_send_customTelIMMessage"},
      {"send_customBoxIMMessage", "receive_event_send_customBoxImMessage"},
      {"event_ims_message_forward", "messageForward"},
      {"erp_send_return_user_phone_number_event", "phoneNum"},
      {"qrcode_processcontent", "receive_event_qrcontent"},
      {"qrcode_processimage", "receive_event_qrimage"},
      {"event_appsettting_get_cache_info", "receive_event_appsettting_get_cache_info"},
      {"shareToContacts", "shareToContacts"},
  };
  for (const auto& [event, handler] : table) {
    std::vector<KQPEventInfo> mine;
    for (const auto& info : manager()->events(event))
      if (info.comId == IMSComponent::kComponentId) mine.push_back(info);
    ASSERT_EQ(mine.size(), 1u) << event;
    EXPECT_EQ(mine[0].responseMethodName, handler) << event;
    EXPECT_TRUE(mine[0].isSyn) << event;
  }

  const auto menus = EventListener::received("event_register_wendel_menu");
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_TRUE(menus[0].caller.isNull());
  EXPECT_EQ(menus[0].param,
            plat::Value::dictionary({{"key_menu_id", "com.vqj.jw.webcomponent.shareToContacts"},
                                     {"key_menu_type", "share"},
                                     {"key_menu_name", "IMSComponent_Share_ShareType_to_Contacts"},
                                     {"key_menu_icon", ""},
                                     {"key_menu_click_event_name", "shareToContacts"}}));

  // Pages may not raise the events that send as the user.
  for (const auto* event : {"send_customIMMessage", "send_customTelIMMessage", "send_customBoxIMMessage",
                            "event_ims_message_forward"})
    EXPECT_FALSE(KQPWendel::instance()->triggerOutsideEvent({}, event, plat::Value::dictionary())) << event;
}

TEST_F(IMSComponentTest, SignInStartsIMAndSignOutStopsIt) {
  start();
  IMScreens::shared().preloadKeywordDetection = [this] {
    sdk->note("preload on " + plat::DispatchQueue::currentLabel());
  };
  signIn();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return sdk->calls().size() == 6; }));
  const auto signInCalls = sdk->calls();
  EXPECT_EQ(
      Strings(signInCalls.begin(), signInCalls.begin() + 5),
      (Strings{"setIMManager 1001", "startIM", "addObserver", "updateAppMenu", "setFileTransferUser 1001"}));
  EXPECT_NE(signInCalls[5], "preload on " + plat::DispatchQueue::main()->label())
      << "preloading is a background job";

  plat::Application::shared().setApplicationIconBadgeNumber(7);
  systemEvents()->sentLogoutEvent({}, plat::Value::dictionary());
  const auto calls = sdk->calls();
  EXPECT_EQ(Strings(calls.begin() + 6, calls.end()), (Strings{"setSyncUnreadTotalToServer", "stopIM"}));
  EXPECT_EQ(plat::Application::shared().applicationIconBadgeNumber(), 0);
}

TEST_F(IMSComponentTest, ForegroundClearsTheIconBadgeAndBackgroundKeepsIt) {
  start();
  auto& application = plat::Application::shared();
  application.setApplicationIconBadgeNumber(3);
  plat::NotificationCenter::defaultCenter()->post(plat::kApplicationDidEnterBackgroundNotification);
  EXPECT_EQ(application.applicationIconBadgeNumber(), 3);
  plat::NotificationCenter::defaultCenter()->post(plat::kApplicationWillEnterForegroundNotification);
  EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
}

TEST_F(IMSComponentTest, OrganisationSynchronisationRunsTenSecondsAfterSignIn) {
  struct Case {
    const char* name;
    plat::Reachability::Status network;
    bool firstIncrementFinished;
    bool signOutEarly;
    int syncs;
  };
  const Case cases[] = {
      {"wifi", plat::Reachability::Status::ReachableViaWiFi, false, false, 1},
      {"cellular before the first increment", plat::Reachability::Status::ReachableViaWWAN, false, false, 0},
      {"cellular after the first increment", plat::Reachability::Status::ReachableViaWWAN, true, false, 1},
      {"signed out within ten seconds", plat::Reachability::Status::ReachableViaWiFi, false, true, 0},
  };
  const auto component = start(R"([{"name": "im_org_increment_enable", "value": true}])");
  plat::Reachability::shared()->startMonitoring();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sdk->organizationSyncs = 0;
    sdk->organizationFinished = c.firstIncrementFinished;
    plat::Reachability::shared()->setStatus(c.network);
    signIn();
    ASSERT_TRUE(component->operation());
    time.advance(std::chrono::seconds(9));
    EXPECT_EQ(sdk->organizationSyncs, 0);
    if (c.signOutEarly) {
      systemEvents()->sentLogoutEvent({}, plat::Value::dictionary());
      EXPECT_FALSE(component->operation());
    }
    time.advance(std::chrono::seconds(1));
    if (c.syncs) {
      ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !component->operation(); }));
    } else {
      // Let a run that should not happen have its chance: everything queued has run.
      ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun));
    }
    EXPECT_EQ(sdk->organizationSyncs, c.syncs);
    // On cellular before the first increment the stale operation stays until the next sign-in.
    EXPECT_EQ(component->operation() != nullptr, !c.syncs && !c.signOutEarly);
    component->cancelOrganizationSynchronize();
  }
}

TEST_F(IMSComponentTest, OrganisationSynchronisationIsOffByDefault) {
  const auto component = start();
  signIn();
  EXPECT_FALSE(component->operation());
}

TEST_F(IMSComponentTest, BadgeEventsAnswerOnlyForTheRecentList) {
  start();
  const auto recent = IMScreens::shared().recentViewController();
  auto deep = std::make_shared<plat::NavigationController>(std::make_shared<plat::ViewController>());
  deep->setViewControllers(
      {std::make_shared<plat::ViewController>(), recent, std::make_shared<plat::ViewController>()});
  auto other = std::make_shared<plat::NavigationController>(std::make_shared<plat::ViewController>());
  const auto allRead = count("2104");

  struct Case {
    const char* name;
    plat::ViewControllerPtr controller;
    bool answers;
  };
  const Case cases[] = {{"recent list deep in a stack", deep, true},
                        {"the recent list itself", recent, true},
                        {"another tab", other, false},
                        {"no controller", nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    *allRead = 0;
    const plat::Value param = plat::Value::dictionary(
        {{IMSComponent::kBadgeControllerKey, c.controller ? plat::Value(c.controller) : plat::Value()},
         {"n", 1}});
    const plat::Value answers =
        KQPWendel::instance()->triggerEventSync({}, "handler_badge_should_disappear_event", param);
    if (c.answers) {
      ASSERT_EQ(answers.size(), 1u);
      plat::Value expected = param;
      expected.set(IMSComponent::kBadgeShouldDisappearKey, true);
      EXPECT_EQ(answers[0], expected);
    } else {
      EXPECT_EQ(answers.size(), 0u);
    }
    KQPWendel::instance()->triggerEvent({}, "handler_badge_will_disappear_event", param);
    EXPECT_EQ(*allRead, c.answers ? 1 : 0);
  }
}

TEST_F(IMSComponentTest, CacheInformationNamesTheUsersFolders) {
  start();
  const auto cacheInfo = [] {
    const plat::Value answers =
        KQPWendel::instance()->triggerEventSync({}, "event_appsettting_get_cache_info", {});
    return answers[0];
  };
  // Before any sign-in the folders are empty texts.
  EXPECT_EQ(cacheInfo().toJSON(), R"({"cache_info":[{"paths":[""],"type":2},{"paths":["",""],"type":4}]})");
  sdk->folders = {"/p", "/f", "/a"};
  EXPECT_EQ(cacheInfo().toJSON(),
            R"({"cache_info":[{"paths":["/p"],"type":2},{"paths":["/f","/a"],"type":4}]})");
}

TEST_F(IMSComponentTest, ShareToContactsForwardsOneLinkOverTheWebPage) {
  start();
  const auto page = showSource();
  const plat::Value answers = KQPWendel::instance()->triggerEventSync(
      caller(page), "shareToContacts", plat::Value::dictionary({{"key_current_url", "https://a.example/x"}}));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], plat::Value::dictionary({{"result", true}}));

  const auto forwards = EventListener::received("event_ims_message_forward");
  ASSERT_EQ(forwards.size(), 1u);
  EXPECT_EQ(forwards[0].caller[IMSComponent::kSourceControllerKey].asObject(), page);
  EXPECT_EQ(forwards[0].param.toJSON(),
            R"({"message":[{"content":{"link":"https://a.example/x","link_web":"https://a.example/x",)"
            R"("summary":"https://a.example/x","title":""},"content_type":"LINK"}]})");
  // The forward opened the contact picker over the web page.
  ui->runAnimations();
  const auto picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  ASSERT_TRUE(picker) << ui->describe();
  EXPECT_EQ(picker->options(), 35);
  EXPECT_EQ(picker->userCellStyle(), 0);
}

TEST_F(IMSComponentTest, CustomTelephoneAndBoxMessagesLeaveOnTheSerialQueueInOrder) {
  start();
  sdk->addConversation("c1", 2);
  sdk->addPerson(2002);
  const auto wendel = KQPWendel::instance();
  wendel->triggerEvent({}, "send_customIMMessage",
                       plat::Value::dictionary({{"convid", "c1"}, {"cmd", "addfiles_notify"}}));
  wendel->triggerEvent(
      {}, "send_customTelIMMessage",
      plat::Value::dictionary({{"uid", "2002"}, {"msg", plat::Value::dictionary({{"cmd", "call"}})}}));
  // Nothing for a missing message, an unknown person or conversation.
  wendel->triggerEvent({}, "send_customTelIMMessage", plat::Value::dictionary({{"uid", "2002"}}));
  wendel->triggerEvent({}, "send_customBoxIMMessage",
                       plat::Value::dictionary({{"uid", "9"}, {"msg", "<box/>"}}));
  wendel->triggerEvent({}, "send_customIMMessage", plat::Value::dictionary({{"convid", "none"}}));
  wendel->triggerEvent({}, "send_customBoxIMMessage",
                       plat::Value::dictionary({{"uid", "2002"}, {"msg", "<box/>"}}));
  drainSerialQueue();

  const auto sent = sdk->sentMessages();
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& s : sent)
    EXPECT_EQ(s.queue, IMExtentionManager::kQueueLabel);
  const auto* custom = dynamic_cast<IMSCustomMessage*>(sent[0].message.get());
  ASSERT_TRUE(custom);
  EXPECT_EQ(sent[0].convId, "c1");
  EXPECT_EQ(custom->contentType(), "docsync/json");
  EXPECT_EQ(custom->customType, "addfiles_notify");
  const auto* tel = dynamic_cast<IMSCustomMessage*>(sent[1].message.get());
  ASSERT_TRUE(tel);
  EXPECT_EQ(sent[1].convId, "f2002");
  EXPECT_EQ(tel->contentType(), "tel/json");
  EXPECT_TRUE(dynamic_cast<IMSBoxMessage*>(sent[2].message.get()));
  EXPECT_EQ(sent[2].convId, "f2002");
}

TEST_F(IMSComponentTest, ReceivedCustomMessagesAreRepublishedByConversationKind) {
  const auto component = start();
  sdk->addConversation("entity", 2);
  sdk->addConversation("group", 1);
  sdk->addConversation("person", 0);
  plat::Value addedObject;
  const auto added = count("DocSyncJson_AddFiles_Notify", &addedObject);
  const auto deleted = count("DocSyncJson_DelFiles_Notify");

  struct Case {
    const char* conversation;
    const char* contentType;
    const char* body;
    const char* event;  // the event raised, or "" for none
    plat::Value param;
    int addNotices;
    int deleteNotices;
  };
  const Case cases[] = {
      {"entity", "docsync/json", R"({"cmd":"addfiles_notify","f":1})", "receive_customIMMessage",
       plat::Value::dictionary({{"cmd", "addfiles_notify"}, {"f", 1}}), 1, 0},
      {"entity", "docsync/json", R"({"cmd":"delfiles_notify"})", "receive_customIMMessage",
       plat::Value::dictionary({{"cmd", "delfiles_notify"}}), 0, 1},
      {"entity", "docsync/json", "not json", "receive_customIMMessage", plat::Value(), 0, 0},
      {"person", "tel/json", R"({"phone":"1"})", "receive_customTelIMMessage",
       plat::Value::dictionary({{"phone", "1"}}), 0, 0},
      {"person", "docsync/json", R"({"cmd":"addfiles_notify"})", "", plat::Value(), 0, 0},
      {"group", "tel/json", R"({"phone":"1"})", "", plat::Value(), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.conversation) + " " + c.contentType + " " + c.body);
    EventListener::clear();
    *added = *deleted = 0;
    IMSMessageHeader header;
    header.contentType = c.contentType;
    auto message = IMSCustomMessage::messageWithHeader(header, "", c.body);
    message->conversationId = c.conversation;
    component->onMessageReceived(message);
    const auto entity = EventListener::received("receive_customIMMessage");
    const auto tel = EventListener::received("receive_customTelIMMessage");
    const std::string event = c.event;
    EXPECT_EQ(entity.size(), event == "receive_customIMMessage" ? 1u : 0u);
    EXPECT_EQ(tel.size(), event == "receive_customTelIMMessage" ? 1u : 0u);
    if (!event.empty()) {
      const auto& heard = entity.empty() ? tel : entity;
      ASSERT_FALSE(heard.empty());
      EXPECT_EQ(heard[0].param, c.param);
      EXPECT_TRUE(heard[0].caller.isNull());
    }
    EXPECT_EQ(*added, c.addNotices);
    EXPECT_EQ(*deleted, c.deleteNotices);
    if (c.addNotices) {
      EXPECT_EQ(addedObject, c.param);
    }
  }

  // System notices of an entity group pass on their information; elsewhere nothing.
  for (const char* conversation : {"entity", "person"}) {
    EventListener::clear();
    auto notice = IMSSystemMessage::messageWithHeader({}, "", R"({"notice":"joined"})");
    notice->conversationId = conversation;
    component->onMessageReceived(notice);
    const auto heard = EventListener::received("receive_customIMMessage");
    ASSERT_EQ(heard.size(), std::string(conversation) == "entity" ? 1u : 0u) << conversation;
    if (!heard.empty()) {
      EXPECT_EQ(heard[0].param, plat::Value::dictionary({{"notice", "joined"}}));
    }
  }
}

TEST_F(IMSComponentTest, SmallHandlersPassTheirParametersOn) {
  start();
  const auto wendel = KQPWendel::instance();
  // Push tokens: a missing or empty one is not handed to the SDK.
  wendel->triggerEvent({}, "app_register_remote_notification", plat::Value::dictionary());
  wendel->triggerEvent({}, "app_register_remote_notification", plat::Value::dictionary({{"token", ""}}));
  wendel->triggerEvent({}, "app_register_remote_notification", plat::Value::dictionary({{"token", "t1"}}));
  EXPECT_EQ(sdk->calls(), Strings{"setAPNSToken t1"});

  plat::Value phoneObject;
  const auto phone = count("ChatMsgDecoratorSetPhoneNum", &phoneObject);
  wendel->triggerEvent({}, "erp_send_return_user_phone_number_event",
                       plat::Value::dictionary({{"phone", ""}}));
  EXPECT_EQ(*phone, 0);
  const plat::Value param = plat::Value::dictionary({{"phone", "13800000000"}, {"uid", "2"}});
  wendel->triggerEvent({}, "erp_send_return_user_phone_number_event", param);
  EXPECT_EQ(*phone, 1);
  EXPECT_EQ(phoneObject, param);

  const auto audio = count("VIEW_NOTIFY_ASKMESSAGEVIEW_START_PLAY_AUDIO");
  wendel->triggerEvent({}, "event_sendflower_chat_askmessage_view_start_play_audio", {});
  EXPECT_EQ(*audio, 1);
}

TEST_F(IMSComponentTest, QRCodeResultsGoToTheAssistant) {
  struct Assistant : IMQRAssistant {
    plat::Value qrcodeEventProcess(const plat::Value& caller, const plat::Value& param) override {
      calls.push_back("content " + caller["c"].stringValue() + " " + param["p"].stringValue());
      return {};
    }
    void qrcodeEventProcessImage(const plat::Value& caller, const plat::Value& param) override {
      calls.push_back("image " + std::to_string(caller.isNull()) + " " + param["p"].stringValue());
    }
    Strings calls;
  };
  const auto assistant = std::make_shared<Assistant>();
  IMQRAssistant::setShared(assistant);
  start();
  const auto wendel = KQPWendel::instance();
  wendel->triggerEvent(plat::Value::dictionary({{"c", "x"}}), "qrcode_processcontent",
                       plat::Value::dictionary({{"p", "1"}}));
  wendel->triggerEvent(plat::Value::dictionary({{"c", "x"}}), "qrcode_processimage", {});
  wendel->triggerEvent(plat::Value::dictionary({{"c", "x"}}), "qrcode_processimage",
                       plat::Value::dictionary({{"p", "2"}}));
  EXPECT_EQ(assistant->calls, (Strings{"content x 1", "image 1 2"}));
}

TEST_F(IMSComponentTest, DeclaredHandlerNamesOpenTheChatAndTheAddressBook) {
  start();
  sdk->addPerson(2002);
  sdk->addGroup(7, "Team");
  const auto page = showSource();
  const auto wendel = KQPWendel::instance();
  wendel->triggerEvent(
      caller(page), "im_go_chat_page",
      plat::Value::dictionary({{"id", "7"}, {"type", 2}, {"quickreply_list", plat::Value::array({"hi"})}}));
  ui->runAnimations();
  auto chat = std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->className(), "MessageViewController");
  EXPECT_EQ(chat->arguments()["conversation"].stringValue(), "g7");
  EXPECT_EQ(chat->arguments()["customQuickReplyList"], plat::Value::array({"hi"}));

  navigation->popToViewController(page, false);
  wendel->triggerEvent(caller(page), "im_go_chat_page", plat::Value::dictionary({{"id", "2002"}}));
  ui->runAnimations();
  chat = std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->arguments()["conversation"].stringValue(), "f2002");

  // No page for a conversation that does not exist.
  const auto depth = navigation->viewControllers().size();
  wendel->triggerEvent(caller(page), "im_go_chat_page", plat::Value::dictionary({{"id", "55"}}));
  EXPECT_EQ(navigation->viewControllers().size(), depth);

  wendel->triggerEvent(caller(page), "im_go_contact_page", {});
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController()->className(), "AddressBookViewController");
  EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());

  const auto allRead = count("2104");
  wendel->triggerEvent(caller(page), "im_set_all_message_read", {});
  EXPECT_EQ(*allRead, 1);
}

TEST_F(IMSComponentTest, AvatarTapsRaiseThePortraitEvent) {
  start();
  const auto page = showSource();
  IMSComponent::triggerAvatarClick(0, page);
  IMSComponent::triggerAvatarClick(5, nullptr);
  EXPECT_TRUE(EventListener::received("im_click_portrait").empty());
  IMSComponent::triggerAvatarClick(18446744073709551615ull, page);
  const auto taps = EventListener::received("im_click_portrait");
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].param, plat::Value::dictionary({{"uid", "18446744073709551615"}}));
  EXPECT_EQ(taps[0].caller[IMSComponent::kSourceControllerKey].asObject(), page);
}

}  // namespace
