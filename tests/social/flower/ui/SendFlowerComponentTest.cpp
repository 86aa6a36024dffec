/*
 * Runs the flower component inside a container and checks how it answers events, opens pages and
 * keeps the shared flower count. start() registers the component, brings up the container, puts
 * fake services into the managers and shows a home controller, so it comes first in the tests that
 * need a container. From there a test triggers an event or opens a page address, and the outcome
 * is read from the answer, the posted notifications, the navigation or the listener's recorded
 * calls. SFFlowerLeftCount, SFFlowerItemTypeId and isForceRequestThankMessage are shared by
 * component and pages, and the tests set them directly.
 */
#include "container/KQPPageWrapper.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "social/backpack/sdk/BackpackEnvironment.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/flower/sdk/SendFlowerEnvironment.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/flower/ui/FlowerScreenFixture.h"
#include "social/flower/ui/SFChatMessageView.h"
#include "social/flower/ui/SFFlowerManageViewController.h"
#include "social/flower/ui/SFSendFlowerButtonView.h"
#include "social/flower/ui/SFSendFlowerTaskViewController.h"
#include "social/flower/ui/SFSendFlowerViewController.h"
#include "social/flower/ui/SendFlowerComponent.h"

namespace {

using plat::Value;

// Tests call start() themselves instead of having it in SetUp, so the environment test can work on
// the static selection without a container.
class SendFlowerComponentTest : public FlowerScreenTest {
 protected:
  void start(int environment = 9) {
    // startContainer() is given the class only by name, so the class has to be registered before
    // it.
    plat::ClassFactory::shared().registerClass<SendFlowerComponent>("SendFlowerComponent");
    startContainer("SendFlowerComponent",
                   R"({"stage": "release", "env": )" + std::to_string(environment) + "}",
                   {"getFlowerThankMsgData"});
    component =
        std::dynamic_pointer_cast<SendFlowerComponent>(container->getComponent("rar.od.irodov.flower"));
    ASSERT_TRUE(component);
    SendFlowerManager::currentManager()->setSendFlowerService(sends);
    SendFlowerManager::currentManager()->setMessageService(messages);
    BackpackManager::currentManager()->setItemService(items);
    BackpackManager::currentManager()->setItemTypeService(types);
    // This is the type used when an address names none: the thank test gets the replies of type 40
    // without asking for them.
    SFFlowerItemTypeId = 40;
    navigation = ui.showInNavigation(home);
    ui.runAnimations();
  }
  // The component's answer to a synchronous trigger.
  Value sync(const Value& caller, const std::string& event, const Value& param) {
    // The container collects the answers in an array. The first one is taken, and an empty Value
    // stands for no answer.
    const Value answers = container->triggerEventSync(caller, event, param);
    return answers.isArray() && !answers.empty() ? answers[0] : Value();
  }
  // Names home as the source controller. Pages opened with this caller appear in its navigation,
  // and home comes back as the sending page's parent.
  Value context() const { return Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(home)}}); }
  std::vector<std::string> posted(const std::string& name) {
    std::vector<std::string> seen;
    plat::NotificationCenter::defaultCenter()->addObserver(
        name, [&seen](const plat::Notification& n) { seen.push_back(n.object.toJSON()); });
    return seen;
  }

  std::shared_ptr<SendFlowerComponent> component;
  std::shared_ptr<FakeSendService> sends = std::make_shared<FakeSendService>();
  std::shared_ptr<FakeMessageService> messages = std::make_shared<FakeMessageService>();
  std::shared_ptr<FakeItems> items = std::make_shared<FakeItems>();
  std::shared_ptr<FakeItemTypes> types = std::make_shared<FakeItemTypes>();
  std::shared_ptr<plat::ViewController> home = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(SendFlowerComponentTest, EnvironmentFiveSelectsBetaInBothClientsAndEightNeither) {
  BackpackManager::start();
  SendFlowerComponent::selectEnvironments(5);
  // The two clients number their environments differently: 5 becomes 4 for the flowers and 3 for
  // the backpack.
  EXPECT_EQ(SendFlowerEnvironment::selectedEnvironment(), 4);
  EXPECT_EQ(BackpackEnvironment::currentBaseAddress(), BackpackEnvironment::hostOfEnvironment(3) + "/v0.3");
  // Both clients are put back before 8 is tried, so that neither value can be left over from 5.
  SendFlowerEnvironment::reset();
  BackpackManager::start();
  SendFlowerComponent::selectEnvironments(8);
  EXPECT_EQ(SendFlowerEnvironment::selectedEnvironment(), 3);
  EXPECT_EQ(BackpackEnvironment::currentBaseAddress(), BackpackEnvironment::hostOfEnvironment(4) + "/v0.3");
  // Neighbouring pairs expect different values, so a selection that changed nothing would fail
  // without a reset in between.
  for (auto [container, flower] : {std::pair{1, 0}, {2, 1}, {6, 2}, {10, 5}}) {
    SendFlowerComponent::selectEnvironments(container);
    EXPECT_EQ(SendFlowerEnvironment::selectedEnvironment(), flower) << container;
  }
}

TEST_F(SendFlowerComponentTest, TheEventsAnswerAndPostOnTheirThreads) {
  start();
  std::vector<std::string> refreshes, successes, stops;
  auto center = plat::NotificationCenter::defaultCenter();
  center->addObserver(SendFlowerComponent::kRefreshButtonNotification,
                      [&](const plat::Notification& n) { refreshes.push_back(n.object.toJSON()); });
  center->addObserver(SendFlowerComponent::kSendSuccessNotification,
                      [&](const plat::Notification& n) { successes.push_back(n.object.toJSON()); });
  center->addObserver(SendFlowerComponent::kStopPlayNotification,
                      [&](const plat::Notification& n) { stops.push_back(n.object.toJSON()); });

  // The uid is passed as a string here and as a number further down. Both forms have to be
  // understood.
  const auto button = sync(context(), "event_personhome_get_button_view",
                           Value::dictionary({{"uid", "1001"}}))["flowerButtonView"]
                          .as<SFSendFlowerButtonView>();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->uid(), 1001u);
  EXPECT_EQ(button->frame(), (plat::Rect{0, 0, 52, 52}));
  EXPECT_EQ(button->normalBgImageName(), "send_flower_home_button_bg_normal.png");
  EXPECT_EQ(button->highlightedBgImageNameForSended(), "send_flower_home_sended_button_bg_touch.png");

  // Asynchronous handlers post through the main queue.
  container->triggerEvent(Value(), "event_personhome_pullrefresh", Value::dictionary({{"uid", 1001}}));
  container->triggerEvent(Value(), "event_send_flower_success", Value::dictionary({{"uid", 1001}}));
  // Neither notification has to be there when triggerEvent returns, so the test waits until both
  // have come.
  ASSERT_TRUE(waitMain([&] { return refreshes.size() == 1 && successes.size() == 1; }));
  EXPECT_EQ(refreshes[0], R"({"uid":1001})");

  // The strip posts the refresh on the calling thread before it answers.
  const auto strip = sync(context(), "event_sendflower_chat_askmessage_view",
                          Value::dictionary({{"uid", "1001"}}))["chatAskMessageView"]
                         .as<SFChatMessageView>();
  ASSERT_TRUE(strip);
  EXPECT_EQ(refreshes.size(), 2u);
  EXPECT_EQ(strip->sendButtonView()->uid(), 1001u);

  sync(Value(), "event_ims_chat_start_play_audio", Value());
  // A synchronous trigger needs no wait: the notification has been posted by the time the answer
  // is back.
  EXPECT_EQ(stops.size(), 1u);

  SFUtil::saveSendFlowerStatusWithUid(1001);
  // Saving the user's own uid leaves no mark, which is why the status asked for 20001 below is
  // false.
  SFUtil::saveSendFlowerStatusWithUid(20001);
  EXPECT_EQ(sync(Value(), "event_sendflower_sended_status", Value::dictionary({{"uid", "1001"}})),
            Value::fromJSON(R"({"sendFlowerStatus": true})"));
  EXPECT_EQ(sync(Value(), "event_sendflower_sended_status", Value::dictionary({{"uid", 20001}})),
            Value::fromJSON(R"({"sendFlowerStatus": false})"));

  const Value info = sync(Value(), "event_appsettting_get_cache_info", Value());
  // The entries are ordered by type, with type 1 at index 0, and the checks below rely on that
  // order.
  ASSERT_EQ(info["cache_info"].size(), 4u);
  for (int type = 1; type <= 4; ++type)
    EXPECT_EQ(info["cache_info"][static_cast<std::size_t>(type - 1)]["type"].integerValue(), type);
  EXPECT_TRUE(info["cache_info"][0]["paths"][0].stringValue().ends_with("/Documents/0/db/basic.db"));
  // These paths must agree with the ones SFUtil returns, otherwise the list would point away from
  // the files that the helpers use.
  EXPECT_EQ(info["cache_info"][2]["paths"][0].stringValue(), SFUtil::sendFlowerRecordFilePath());
  EXPECT_EQ(info["cache_info"][3]["paths"][0].stringValue(), SFUtil::audioDirectoryPath());
}

TEST_F(SendFlowerComponentTest, ThePagesAndTheirParameters) {
  start();
  // Gives null both when the component has no page for the address and when the wrapper holds no
  // controller.
  auto page = [&](const std::string& address) {
    const auto wrapper = component->getPage(KQPPageUri::pageURIWithURL(address));
    return wrapper ? wrapper->getController() : nullptr;
  };
  // A tab index outside the range, such as -1 or 5, falls back to the first tab, while 2 is taken
  // as it is.
  for (auto [query, tab] : {std::pair{"", 0}, {"?tabIndex=-1", 0}, {"?tabIndex=2", 2}, {"?tabIndex=5", 0}}) {
    auto manager = std::dynamic_pointer_cast<SFFlowerManageViewController>(
        page(std::string("cmp://rar.od.irodov.flower/flowerManager") + query));
    ASSERT_TRUE(manager) << query;
    EXPECT_EQ(manager->currentSelectedIndex(), tab) << query;
  }
  auto task = std::dynamic_pointer_cast<SFSendFlowerTaskViewController>(
      page("cmp://rar.od.irodov.flower/sendFlowerTask?itemtype=40&itemcount=6"));
  ASSERT_TRUE(task);
  EXPECT_EQ(task->itemTypeId, 40);
  // Opening the task page also stores the address's itemcount as the shared count left.
  EXPECT_EQ(SFFlowerLeftCount.load(), 6);
  // The thank address is an action without a page of its own. Opened through goPage it ends in an
  // event to the listener.
  EXPECT_FALSE(page("cmp://rar.od.irodov.flower/thank?uid=1001"));
  EXPECT_FALSE(page("cmp://rar.od.irodov.flower/other"));

  // Going through the container pushes the page onto home's navigation, where getPage only builds
  // it.
  container->goPage(context(), "cmp://rar.od.irodov.flower/flowerManager?tabIndex=1");
  ui.runAnimations();
  auto pushed = std::dynamic_pointer_cast<SFFlowerManageViewController>(navigation->topViewController());
  ASSERT_TRUE(pushed);
  EXPECT_EQ(pushed->currentSelectedIndex(), 1);
  EXPECT_TRUE(pushed->hidesBottomBarWhenPushed());
}

TEST_F(SendFlowerComponentTest, GoSendFlowerOpensThePageWithExactlyTheNickname) {
  start();
  // (Without a nickname the page looks the name up by uid, which needs the user centre.)
  for (const std::string nickname : {"A&B=C 林晓", "%41+b"}) {
    // Numbers and strings are mixed on purpose, since callers may pass either.
    Value param = Value::dictionary({{"uid", "1001"}, {"flowercount", 3}, {"itemtype", "40"}});
    param.set("nickname", nickname);
    component->receiveEvent(context(), "goSendFlower", param);
    // receiveEvent returns before the page is up, so the test waits for it.
    ASSERT_TRUE(waitMain([&] { return navigation->presentedViewController() != nullptr; }));
    ui.settle();
    auto sendPage =
        std::dynamic_pointer_cast<SFSendFlowerViewController>(navigation->presentedViewController());
    ASSERT_TRUE(sendPage);
    // The names hold characters with a meaning in addresses. Decoded once too often, "%41+b" would
    // turn into "A b", and an unescaped "&" would cut the first name short.
    EXPECT_EQ(sendPage->sendToName, nickname);
    EXPECT_EQ(sendPage->sendToId, 1001u);
    EXPECT_EQ(sendPage->itemTypeId(), 40);
    EXPECT_EQ(sendPage->parentController(), home);
    // The page must be closed before the next round, or the wait for a presented controller would
    // end at once on the old page.
    sendPage->onClose();
    ui.runAnimations();
  }
}

TEST_F(SendFlowerComponentTest, AddAndReduceChangeOnlyAKnownCountAndNeverBelowZero) {
  start();
  // A cached 0 stands for a count not yet known, so adding 3 leaves it at 0, while 5 + 3 gives 8.
  // Taking 5 from 3 stops at 0 instead of going to -2, and the string "2" works like the number.
  struct Case {
    std::int64_t cached;
    const char* method;
    Value count;
    std::int64_t left;
  } const cases[] = {{5, "addFlower", 3, 8},    {0, "addFlower", 3, 0},    {5, "addFlower", 0, 5},
                     {5, "reduceFlower", 2, 3}, {3, "reduceFlower", 5, 0}, {5, "reduceFlower", "2", 3}};
  for (const auto& c : cases) {
    SFFlowerLeftCount = c.cached;
    EXPECT_EQ(component->receiveEvent(context(), c.method, Value::dictionary({{"flowercount", c.count}})),
              Value());
    EXPECT_EQ(SFFlowerLeftCount.load(), c.left) << c.method << " " << c.cached;
  }
}

TEST_F(SendFlowerComponentTest, SignOutCleansTheBackpackAndZeroesTheCounts) {
  start();
  // The count is 4 here and start() left the type at 40, so the zeros below come from the
  // sign-out.
  SFFlowerLeftCount = 4;
  component->logOutEvent(Value());
  EXPECT_EQ(SFFlowerLeftCount.load(), 0);
  EXPECT_EQ(SFFlowerItemTypeId.load(), 0u);
  EXPECT_TRUE(BackpackEnvironment::forcedReload());
  EXPECT_TRUE(component->outsideEvents().empty());
}

TEST_F(SendFlowerComponentTest, TheThankFlowHandsTheRepliesToTheConfiguredReceiver) {
  start();
  // Two types with different replies make it visible whose replies were picked.
  types->groupFour = {itemType(40, {"Thanks!", "Much obliged"}), itemType(41, {"Cheers"})};
  messages->thank = SFMessage{"", SFVoiceMessage{"d-1", "ab", 900, 3000}};
  // The flag asks for one forced request. The first thanks uses it up and clears it, so the second
  // request goes out unforced.
  isForceRequestThankMessage = true;
  // Opens the thank address and waits for one more call to the listener. The call is returned as a
  // copy, so earlier results stay valid while the list grows.
  auto thanks = [&](const std::string& query) {
    const std::size_t before = listener->calls.size();
    container->goPage(context(), "cmp://rar.od.irodov.flower/thank?uid=1001" + query);
    EXPECT_TRUE(waitMain([&] { return listener->calls.size() > before; }));
    return listener->calls.back();
  };
  const auto voice = thanks("");
  EXPECT_EQ(voice.caller["KEY_CMP_SRC_CONTROLLER"].asObject(), home);
  EXPECT_EQ(voice.param["id"], Value(1001));
  const Value list = voice.param["quickreply_list"];
  // Two replies come from type 40, and the user's own thanks is added as the third.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], Value::fromJSON(R"({"title": "Thanks!", "type": 0, "extend": "Thanks!"})"));
  // Type 1 marks a voice message, whose extend is an object describing the recording. For a text,
  // type 0, extend is the string itself.
  EXPECT_EQ(list[2]["type"], Value(1));
  EXPECT_EQ(list[2]["title"], Value("使用自定义感谢"));
  EXPECT_EQ(list[2]["extend"],
            Value::fromJSON(R"({"dentryId": "d-1", "md5": "ab", "size": 900, "duration": 3000})"));
  EXPECT_EQ(messages->thankForces, (std::vector<bool>{true}));
  EXPECT_FALSE(isForceRequestThankMessage.load());

  // Text and voice are both set, and the text wins. An itemtype of 0 counts as none given, so the
  // two replies of type 40 still come first.
  messages->thank = SFMessage{"Thank you kindly", SFVoiceMessage{"d-1", "ab", 900, 3000}};
  const auto text = thanks("&itemtype=0");
  EXPECT_EQ(text.param["quickreply_list"][2], Value::fromJSON(R"({"title": "使用自定义感谢", "type": 0,
                                                                   "extend": "Thank you kindly"})"));
  EXPECT_EQ(messages->thankForces, (std::vector<bool>{true, false}));

  // For a type other than the current flower type only its own replies are handed over, even
  // though a custom thanks is still set.
  const auto other = thanks("&itemtype=41");
  EXPECT_EQ(other.param["quickreply_list"],
            Value::fromJSON(R"([{"title": "Cheers", "type": 0, "extend": "Cheers"}])"));

  // With no replies and no custom thanks the receiver is still called, and it gets an empty array.
  messages->thank.reset();
  types->groupFour.clear();
  const auto empty = thanks("");
  EXPECT_EQ(empty.param["quickreply_list"], Value::array());
}

}  // namespace
