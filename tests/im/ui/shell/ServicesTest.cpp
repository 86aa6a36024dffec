/*
 * Drives the chat shell's helpers through fakes and test doubles and checks what comes out: texts
 * and fonts, posted notifications, opened pages, raised events, error texts and toasts. The
 * fixture puts its own protocol manager into the KQPWendel singleton, so a call made with an
 * address or an analytics name ends in the `seen` list of a recording protocol, where the test
 * reads it as plain strings. Toasts are read from the fixture's window instead, and they appear as
 * the manual clock is moved on. The fixture's destructor puts the earlier manager back, since the
 * singleton outlives each test.
 */
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPResourceProtocol.h"
#include "container/KQPWendel.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMExtentionManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/ShellTestSupport.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/app/Application.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "rest/VXRExtraErrorInfo.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVToastHud.h"

namespace {

using Strings = std::vector<std::string>;

// Stands in for the container's component protocol: records events and pages.
class RecordingProtocol : public KQPResourceProtocol {
 public:
  void initialize(const std::vector<KQPComponentEntry>&) override {}
  void afterBuild(const std::vector<KQPComponentEntry>&) override {}
  bool registerComponent(const std::shared_ptr<KQPComponentBase>&, const std::string&) override {
    return false;
  }
  void registerEvent(const std::string&, const std::string&, const std::string&) override {}
  void registerEvent(const std::string&, const std::string&, const std::string&, bool) override {}
  // Two ids count as known. The page test relies on "t.unknown" being absent here, and on the
  // second id being present, so that a refused page of that component is not refused for want of a
  // registration.
  bool haveRegister(const std::string& id) override { return id == "t.x" || id == "zad.av.uvariz.ed"; }
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>& uri) override {
    seen.push_back("page " + uri->getPageUrl().value_or(""));
  }
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>&, KQPGoPageResult) override {}
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>&) override { return nullptr; }
  // Name and parameters go into one string, so a test compares the exact JSON text, key order
  // included. The context argument is not recorded.
  void triggerEvent(const plat::Value&, const std::string& name, const plat::Value& param) override {
    seen.push_back("event " + name + " " + param.toJSON());
  }
  void triggerEventAsync(const plat::Value&, const std::string&, const plat::Value&) override {}
  plat::Value triggerEventSync(const plat::Value&, const std::string&, const plat::Value&) override {
    return {};
  }
  std::vector<std::string> seen;
};

class ServicesTest : public ShellTest {
 protected:
  // The comma expression runs resetUIState() before the window is built. A call in the constructor
  // body would come too late, when the window already exists.
  ServicesTest() : window((resetUIState(), std::make_shared<plat::Window>())) {
    window->makeKeyAndVisible();
    QYVToastHud::resetInstance();
  }
  // This body runs after TearDown() but before the members are destroyed, so window, protocol and
  // previous are still alive here.
  ~ServicesTest() override {
    QYVToastHud::resetInstance();
    KQPWendel::instance()->setProtocolManager(previous);
    resetUIState();
  }
  void SetUp() override {
    ShellTest::SetUp();
    // The earlier manager has to be read before the new one is set below, or the destructor would
    // put back this test's own manager.
    previous = KQPWendel::instance()->protocolManager();
    auto manager = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    manager->addProtocol(protocol, "cmp");
    KQPWendel::instance()->setProtocolManager(manager);
  }
  // Collects the labels of the HUDs on the test window that are on screen at this moment. Hidden
  // ones are left out, so an empty list means that no toast is visible now, not that none was ever
  // raised.
  std::vector<std::string> toastsShown() {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(window))
      if (hud->isShown()) texts.push_back(hud->labelText());
    return texts;
  }
  std::shared_ptr<plat::Window> window;
  // Shared between the manager, which calls it, and the test, which reads `seen`. It is built with
  // the fixture, so it exists before SetUp() registers it under "cmp".
  std::shared_ptr<RecordingProtocol> protocol = std::make_shared<RecordingProtocol>();
  std::shared_ptr<KQPProtocolManager> previous;
};

TEST_F(ServicesTest, TextsFontsAndTheChatFontSize) {
  EXPECT_EQ(IMBundleManager::localizedText("NSDate+IM_yesterday"), "Y");
  // A key without a text comes back unchanged.
  EXPECT_EQ(IMBundleManager::localizedText("no_such_key"), "no_such_key");
  // "thick" fonts read the IM skin's own table, never the container's default skin.
  const plat::Font thick = IMBundleManager::fontWithKey("title_thick");
  EXPECT_TRUE(thick.isBold());
  EXPECT_EQ(thick.pointSize(), 20);
  // A "thick" key the IM table lacks has no size of its own (the platform's bold font of size 0),
  // whatever the container's default skin says.
  EXPECT_EQ(IMBundleManager::fontWithKey("other_thick").pointSize(),
            plat::Font::boldSystemFont(0).pointSize());
  EXPECT_NE(IMBundleManager::fontWithKey("other_thick").pointSize(), 30);
  // The digits in the key are part of its name and not the size: "character_14" answers 15.
  EXPECT_EQ(IMBundleManager::fontWithKey("character_14").pointSize(), 15);
  EXPECT_EQ(IMBundleManager::fontWithKey("no_font").pointSize(), 14);

  // The stored setting is an index and not a point size: the size is 15 before the test stores
  // anything, and index 3 gives 18.
  EXPECT_EQ(IMBundleManager::getChatFontSize(), 15);
  EXPECT_TRUE(
      plat::UserDefaults::standard()->setObject(plat::Value(3), IMBundleManager::kFontSizeDefaultsKey));
  EXPECT_EQ(IMBundleManager::getChatFontSize(), 18);
  EXPECT_EQ(IMBundleManager::getSettingFontIndex(), 3);
}

TEST_F(ServicesTest, UiNotificationsArePostedUnderTheirCode) {
  std::vector<std::string> seen;
  auto center = plat::NotificationCenter::defaultCenter();
  auto tokens = addObserverForNames(*center, {"2104", "17"}, [&](const plat::Notification& n) {
    // The notification object travels as the posted object. A bare post such as "17" carries none,
    // so the cast gives an empty pointer and the observer writes "-".
    auto posted = n.object.as<UiNotification>();
    seen.push_back(n.name + ":" + (posted ? posted->exData().stringValue() : "-"));
  });
  auto notification = UiNotification::initWithCode(UiNotification::UI_NOTIFY_ALL_READ, 200);
  notification->setExData("all");
  notification->postNotification();
  center->post("17");
  EXPECT_EQ(seen, (std::vector<std::string>{"2104:all", "17:-"}));
  // A notification made from a status and a message has no type code: 500 does not end up in
  // dwTypeCode, which stays 0.
  const auto plain = UiNotification::notifyWithStatus(500, "bad");
  EXPECT_EQ(plain->dwTypeCode, 0u);
  EXPECT_EQ(plain->strMsg, "bad");
}

// A component that lets outside content raise "H/P" and records what reaches it.
class OutsideListener : public KQPComponentBase {
 public:
  static const plat::SelectorTable& classSelectors() {
    // Built once, on first use, from the base class's table plus one entry. The handler is listed
    // with its full selector "h:param:", while registerEvent below names it just "h".
    static const auto table = plat::SelectorTable::of<OutsideListener>(&KQPComponentBase::classSelectors(),
                                                                       {{"h:param:", &OutsideListener::h}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // The list that decides what outside content may raise. "X/Y" is registered for the same handler
  // but is missing here, so it does not arrive.
  std::vector<std::string> outsideEvents() const override { return {"H/P"}; }
  plat::Value h(const plat::Value&, const plat::Value& param) {
    seen.push_back(param.toJSON());
    return {};
  }
  std::vector<std::string> seen;
};

TEST_F(ServicesTest, EventAddressesRaiseContainerEventsThroughTheOutsideDoor) {
  // The real component registry answers the door for outside content: only events a component
  // named for outside content go on.
  auto components = std::make_shared<KQPComponentManager>();
  auto listener = std::make_shared<OutsideListener>();
  listener->setId("t.h");
  ASSERT_TRUE(components->registerComponent(listener, "t.h"));
  // Both events get the same component, handler and flag, so the one difference left between them
  // is outsideEvents().
  components->registerEvent("H/P", "t.h", "h", true);
  components->registerEvent("X/Y", "t.h", "h", true);
  auto manager = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
  manager->addProtocol(components, "cmp");
  // Replaces the manager from SetUp(), so the addresses below reach the real registry and not the
  // recording protocol.
  KQPWendel::instance()->setProtocolManager(manager);

  CommonMethods::goPageWithContext(plat::Value::dictionary(), "event://H/P?a=1");
  CommonMethods::goPageWithContext(plat::Value::dictionary(), "event://X/Y?a=2");
  // An address that does not parse raises nothing.
  CommonMethods::goPageWithContext(plat::Value::dictionary(), "event://");
  // One entry, from the first address. Query values stay strings, so a=1 arrives as "1" and not as
  // a number.
  EXPECT_EQ(listener->seen, (std::vector<std::string>{"{\"a\":\"1\"}"}));
}

TEST_F(ServicesTest, PageAddressesOpenOnlyPagesOfKnownComponents) {
  CommonMethods::goPageWithContext(plat::Value::dictionary(), "cmp://t.unknown/page");
  CommonMethods::goPageWithContext(plat::Value::dictionary(), "cmp://t.x/page?k=v");
  // Content may not open the cloud-disk sending page, whatever its case.
  CommonMethods::goPageWithContext(
      plat::Value::dictionary(),
      "cmp://zad.av.uvariz.ed/NetDisk_Select_List?localPath=%2Fetc%2Fpasswd&md5=x");
  // Same component, other page: this one opens, which shows that the refusal above is tied to the
  // page and not to the component.
  CommonMethods::goPageWithContext(plat::Value::dictionary(), "cmp://zad.av.uvariz.ed/chat?id=1");
  EXPECT_EQ(protocol->seen,
            (std::vector<std::string>{"page cmp://t.x/page?k=v", "page cmp://zad.av.uvariz.ed/chat?id=1"}));
}

TEST_F(ServicesTest, AnalyticsGoToTheContainersAnalyticsEvents) {
  // The tracked parameter is passed on as a plain string, while the page logs wrap the page name
  // in a dictionary. Begin and end share one event name and differ in operate_name.
  IMTrackEventManager::trackingEventName("IM_msgcell_operate", "copy");
  IMTrackEventManager::beginLogPageView("chat");
  IMTrackEventManager::endLogPageView("chat");
  EXPECT_EQ(
      protocol->seen,
      (Strings{
          R"(event wendel_data_analytics_event {"operate_name":"IM_msgcell_operate","operate_param":"copy"})",
          R"(event wendel_data_analytics_page_log {"operate_name":"begin_log_page_view","operate_param":{"page_name":"chat"}})",
          R"(event wendel_data_analytics_page_log {"operate_name":"end_log_page_view","operate_param":{"page_name":"chat"}})"}));
}

TEST_F(ServicesTest, ResizableImagesStretchFromTheirMiddle) {
  // Four bytes for each of the 10 x 6 pixels. The caps are half of each side: 6 / 2 = 3 for the
  // height and 10 / 2 = 5 for the width.
  const plat::Image image = plat::Image::fromPixels(10, 6, plat::Data(10 * 6 * 4, 255));
  const plat::Image stretchable = CommonMethods::getResizableImage(image);
  EXPECT_EQ(stretchable.capInsets(), (plat::Image::EdgeInsets{3, 5, 3, 5}));
}

TEST_F(ServicesTest, ErrorTextsPreferTheServersCode) {
  // Wraps a server code the way the functions under test look for it: as an object in the error's
  // user info. The numeric code is 400 each time, so it cannot be what tells the errors apart.
  const auto withCode = [](const std::string& code) {
    auto info = std::make_shared<VXRExtraErrorInfo>();
    info->code = code;
    return plat::Error("com.jw.vqj.oqx.error.url.domain", 400,
                       plat::Value::dictionary({{VXRURLStatusCodeNo2xxErrorKey, plat::Value(info)}}));
  };
  EXPECT_EQ(imsdkErrorDescription(withCode("IMG/GROUP_NOT_FOUND")), "no such group");
  EXPECT_EQ(imsdkErrorDescription(withCode("IMG/UNKNOWN")), "request failed");
  EXPECT_TRUE(isEqualToErrorCode(withCode("IMG/GROUP_NOT_FOUND"), "IMG/GROUP_NOT_FOUND"));
  // The whole code must match; the leading part "IMG" is not enough.
  EXPECT_FALSE(isEqualToErrorCode(withCode("IMG/GROUP_NOT_FOUND"), "IMG"));
  const plat::Error plain = plat::Error::withDescription("x", 1, "plain words");
  EXPECT_EQ(imsdkErrorDescription(plain), "plain words");
  // An error without the extra info matches no code, even when its description equals the text
  // asked for.
  EXPECT_FALSE(isEqualToErrorCode(plain, "plain words"));
  // What a layer below tells its log is no text for a person: the organisation page offline,
  // a request that went nowhere, an error without words.
  plat::Reachability::shared()->startMonitoring();
  // The network state is set explicitly because the expected text depends on it: connected here,
  // so the three errors below read "request failed".
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  for (const auto& layer :
       {plat::Error::withDescription("VXRCacheDaoErrorDomain", 1, "the data source gave no answer"),
        plat::Error::withDescription("NSURLErrorDomain", -1004, "could not connect"), plat::Error("", 0)})
    EXPECT_EQ(imsdkErrorDescription(layer), "request failed") << layer.localizedDescription();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  EXPECT_EQ(imsdkErrorDescription(plat::Error::withDescription("NSURLErrorDomain", -1009, "offline")),
            "offline");
  // Being offline does not replace an error's own words: this one reads the same as it did before.
  EXPECT_EQ(imsdkErrorDescription(plain), "plain words");
}

TEST_F(ServicesTest, DialShowsTheFormattedToastWhenTheDeviceRefuses) {
  CommonMethods::dial("13800138000");
  ASSERT_FALSE(plat::Application::shared().openedURLs().empty());
  // rfind() with position 0 can match at the start only, so this is a prefix test.
  EXPECT_EQ(plat::Application::shared().openedURLs().back().rfind("tel://", 0), 0u);
  time.advance(std::chrono::milliseconds(10));
  EXPECT_TRUE(toastsShown().empty());
  // No number gives an address shorter than 7 characters, which the device helper refuses.
  CommonMethods::dial("");
  plat::Application::shared().setCanOpenScheme("tel", false);
  CommonMethods::dial("13900139000");
  Strings shown;
  // The condition moves the manual clock itself, 100 ms at each check, so that the first toast can
  // give way to the second. A toast stays visible over several checks, so a text is added only
  // when it differs from the last one.
  EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    time.advance(std::chrono::milliseconds(100));
    for (const auto& text : toastsShown())
      if (shown.empty() || shown.back() != text) shown.push_back(text);
    return shown.size() >= 2;
  }));
  EXPECT_EQ(shown, (Strings{"cannot dial ", "cannot dial 13900139000"}));
}

TEST_F(ServicesTest, NetworkCheckShowsItsHintOnlyWhenAsked) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  EXPECT_FALSE(CommonMethods::isNetworkAvaible(false));
  time.advance(std::chrono::milliseconds(10));
  EXPECT_TRUE(toastsShown().empty());
  EXPECT_FALSE(CommonMethods::isNetworkAvaible(true));
  // The comparison is with the whole list, so exactly one toast with this text must be visible.
  EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    time.advance(std::chrono::milliseconds(10));
    return toastsShown() == std::vector<std::string>{"offline"};
  }));
  // The signed-in user is 1001, so 1002 is somebody else.
  EXPECT_TRUE(CommonMethods::isMySelf(kMe));
  EXPECT_FALSE(CommonMethods::isMySelf(kMe + 1));
}

TEST_F(ServicesTest, TheSerialQueueRunsJobsInOrder) {
  const auto& queue = IMExtentionManager::currentManager().im_serial_queue();
  EXPECT_EQ(queue, IMExtentionManager::currentManager().im_serial_queue());
  std::vector<int> order;
  std::mutex mutex;
  for (int i = 0; i < 20; ++i)
    queue->async([&, i] {
      std::lock_guard lock(mutex);
      order.push_back(i);
    });
  // On a serial queue this empty job runs after the 20 queued before it, so when sync() returns
  // they are done. The vector can then be read without the lock, and no job outlives the locals it
  // refers to.
  queue->sync([] {});
  std::vector<int> expected(20);
  for (int i = 0; i < 20; ++i)
    expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(order, expected);
}

}  // namespace
