// The Me component started by a fresh container from its declaration: its properties, its page,
// the events it handles and what it posts, its cache report, error texts and the QR file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "components/main/KQPBadgeStatus.h"
#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUSandbox.h"
#include "platform/base/ClassFactory.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/files/Sandbox.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/me/ui/MeComponent.h"
#include "social/me/ui/MeComponentCommon.h"
#include "social/me/ui/MePageFixture.h"
#include "social/me/ui/MeViewController.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using plat::Value;

// The main shell's stand-in: records the tab marks it is sent.
class BadgeListener : public KQPComponentBase {
 public:
  // The table is built once and linked to the base class's, so selectors handled there are still
  // found. The declaration names the handler "badge"; the selector adds the caller and the
  // parameter.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<BadgeListener>(
        &KQPComponentBase::classSelectors(), {{"badge:param:", &BadgeListener::badge}});
    return table;
  }
  // Virtual, so a caller that holds just the base pointer still reaches this class's table.
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  Value badge(const Value&, const Value& param) {
    // The component's notifications go to the same log, which makes the order between the two
    // kinds visible. The pointer is empty until start() sets it, so no mark may arrive before
    // that.
    log->push_back("badge");
    params.push_back(param);
    return {};
  }
  std::vector<Value> params;
  std::shared_ptr<std::vector<std::string>> log;
};

class MeComponentTest : public ::testing::Test {
 protected:
  // The properties are a JSON array pasted into the declaration as text, so the argument must be
  // valid JSON itself; the default declares none.
  void start(const std::string& properties = "[]") {
    auto& factory = plat::ClassFactory::shared();
    // The declarations below refer to both classes by these strings, so they are registered before
    // the container starts and creates components from them.
    factory.registerClass<MeComponent>("MeComponent");
    factory.registerClass<BadgeListener>("TestBadgeListener");
    // The bundle holds the component's texts. It is copied only when the variable names a resource
    // folder.
    if (const char* shipped = std::getenv("CAMPUS_RESOURCES"))
      std::filesystem::copy(std::filesystem::path(shipped) / "MeComponentBundle.bundle",
                            std::filesystem::path(f.resources()) / "MeComponentBundle.bundle",
                            std::filesystem::copy_options::recursive);
    ZXUSandbox::resetShared();
    // Environment 5 is the beta host, which the address checks below expect.
    f.writeConfig(R"({"stage": "release", "env": 5})");
    // The first list ties component ids to classes; the second gives properties and event
    // handlers. Handlers marked sync run inside the trigger call, so a test can look at their
    // effect as soon as it returns.
    f.writeDeclarations(
        R"([{"component": {"namespace": "rar.od.irodov", "name": "me"}, "ios": "MeComponent"},
            {"component": {"namespace": "t", "name": "shell"}, "ios": "TestBadgeListener"}])",
        R"([{"component": {"namespace": "rar.od.irodov", "name": "me"}, "properties": )" + properties + R"(,
             "event": [{"name": "me_go_home", "handlers": [
                 {"component": {"namespace": "rar.od.irodov", "name": "me"}, "handler": "me_goToHomePage",
                  "sync": 1}]}]},
            {"component": {"namespace": "t", "name": "shell"},
             "event": [{"name": "handler_badget_change_event", "handlers": [
                 {"component": {"namespace": "t", "name": "shell"}, "handler": "badge", "sync": 1}]}]}])");
    container = KQPWendel::instance();
    container->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    // Components are fetched from the container below, so its start-up queue has to be finished
    // first.
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    // A page that loads asks this double, never the environment's my-page host.
    MeServiceManager::currentManager()->setMyPageItemsService(std::make_shared<FakeMyPageService>());
    me = std::dynamic_pointer_cast<MeComponent>(container->getComponent(MeComponent::kComponentId));
    shell = std::dynamic_pointer_cast<BadgeListener>(container->getComponent("t.shell"));
    ASSERT_TRUE(me);
    ASSERT_TRUE(shell);
    // Handed over here because the container created the listener itself and knows nothing of the
    // log.
    shell->log = log;
    // The lambda copies the pointer to the name and not the loop variable, and string literals
    // last for the whole run.
    for (const char* name :
         {"ME_Login_Success", "ME_Logout", "me_change_avatar_success", "MeSettingHasNewApp"})
      tokens.push_back(plat::NotificationCenter::defaultCenter()->addObserver(
          name, [this, name](const plat::Notification&) { log->push_back(name); }));
  }
  // The signed-in user belongs to the process, so it would otherwise carry over into the next
  // test.
  void TearDown() override { UCManager::setCurrentUser(nullptr); }

  // Sets a uid and no token, which is enough for what these tests read: page owners and folder
  // names.
  static void signIn(std::uint64_t uid) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }
  // Gives the uid the page was opened for, or ~0ull when the address leads to no page or to one of
  // another class. Zero would not do as that mark, since a page could report it as its uid.
  std::uint64_t pageUid(const std::string& address) {
    const auto wrapper = container->getPage(KQPPageUri::pageURIWithURL(address));
    const auto page =
        wrapper ? std::dynamic_pointer_cast<MeViewController>(wrapper->getController()) : nullptr;
    return page ? page->userId() : ~0ull;
  }

  // Members are destroyed in reverse order: declared first, the container's fixture outlasts the
  // container and both components, while the observer tokens at the end go before the log they
  // write to.
  ContainerFixture f;
  std::shared_ptr<KQPWendel> container;
  std::shared_ptr<MeComponent> me;
  std::shared_ptr<BadgeListener> shell;
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  std::vector<plat::NotificationCenter::Token> tokens;
};

// Adds the string parameter to the same fixture, so the plain tests need not be parameterised.
class MeComponentHeaderTest : public MeComponentTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MeComponentHeaderTest, StartUpSelectsTheEnvironmentAndTheHeaderAddressEndsInOneSlash) {
  // The two parameters differ only in the closing slash, and both must give the same address: none
  // may be doubled and none may be missing, as the uid is put right after it.
  start(std::string(R"([{"name": "me_page_header_url", "value": ")") + GetParam() +
        R"("}, {"name": "me_headview_could_click", "value": true}])");
  EXPECT_EQ(MeServiceManager::meApiHost(), "https://mypage.beta.vqj.jw/v0.1/");
  // Choosing an environment drops a header address, so this holds only if start-up selects the
  // environment first and sets the property's address afterwards.
  EXPECT_EQ(MeServiceManager::mePageHeadersUrl(), "https://heads.example/h/");
  EXPECT_TRUE(MeComponentCommon::PROPERTY_ME_HEADVIEW_COULD_CLICK());
  EXPECT_EQ(MeComponentCommon::ME_COMPONENT_ID(), "rar.od.irodov.me");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutSlash, MeComponentHeaderTest,
                         ::testing::Values("https://heads.example/h", "https://heads.example/h/"));

TEST_F(MeComponentTest, WithoutAHeaderPropertyTheHeaderAddressFollowsTheEnvironment) {
  start();
  EXPECT_EQ(MeServiceManager::mePageHeadersUrl(), "https://mypage.beta.vqj.jw/v0.1/pages/page_headers/");
  // A property that is not declared reads as false.
  EXPECT_FALSE(MeComponentCommon::PROPERTY_ME_HEADVIEW_COULD_CLICK());
}

TEST_F(MeComponentTest, TheHomePageOpensTheNamedPersonOrElseTheSignedInUser) {
  start();
  // The signed-in uid differs from the 42 in the first address, so each result shows which of the
  // two was used.
  signIn(1001);
  EXPECT_EQ(pageUid("cmp://rar.od.irodov.me/me_HomePage?uid=42"), 42u);
  EXPECT_EQ(pageUid("cmp://rar.od.irodov.me/me_HomePage"), 1001u);
  // Text that is no number and the uid 0 both count as naming nobody, just like an address without
  // a uid.
  EXPECT_EQ(pageUid("cmp://rar.od.irodov.me/me_HomePage?uid=abc"), 1001u);
  EXPECT_EQ(pageUid("cmp://rar.od.irodov.me/me_HomePage?uid=0"), 1001u);
  // An unknown page name gives no page at all; it does not fall back to the home page.
  EXPECT_EQ(pageUid("cmp://rar.od.irodov.me/other"), ~0ull);

  // goPage pushes it, without the tab bar, over the caller's page.
  auto root = std::make_shared<plat::ViewController>();
  // The caller's page must be in a navigation controller, because that is where the new page is
  // pushed.
  auto navigation = std::make_shared<plat::NavigationController>(root);
  container->goPage(Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(root)}}),
                    "cmp://rar.od.irodov.me/me_HomePage?uid=7");
  plat::RunLoop::runUntilIdle();
  const auto top = std::dynamic_pointer_cast<MeViewController>(navigation->topViewController());
  ASSERT_TRUE(top);
  EXPECT_EQ(top->userId(), 7u);
  // The address carries a uid and no name, so the page starts without one.
  EXPECT_FALSE(top->userName());
  EXPECT_TRUE(top->hidesBottomBarWhenPushed());
}

TEST_F(MeComponentTest, GoToHomePagePushesANamedPersonOnlyAndAnswersItsParameter) {
  start();
  auto root = std::make_shared<plat::ViewController>();
  auto navigation = std::make_shared<plat::NavigationController>(root);
  const Value caller = Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(root)}});

  // Zero, text that is no number and a missing uid. Here none of them falls back to the signed-in
  // user, unlike the page address.
  for (const Value& param :
       {Value::dictionary({{"uid", 0}}), Value::dictionary({{"uid", "x"}}), Value::dictionary()}) {
    // The answers come as an array with one entry per handler. One handler is declared, so it
    // holds just the parameter handed back, even when nothing was opened.
    EXPECT_EQ(container->triggerEventSync(caller, "me_go_home", param), Value::array({param}));
  }
  // The push is queued and not done inside the call, so without this the next check would pass
  // even if a page were on its way.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);

  // The uid may come as digits in a text: "3003" opens the page of 3003.
  const Value named = Value::dictionary({{"uid", "3003"}});
  EXPECT_EQ(container->triggerEventSync(caller, "me_go_home", named), Value::array({named}));
  // The push waits for the main queue.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  ASSERT_TRUE(support::runMainUntil([&] { return navigation->viewControllers().size() == 2; }));
  const auto top = std::dynamic_pointer_cast<MeViewController>(navigation->topViewController());
  ASSERT_TRUE(top);
  EXPECT_EQ(top->userId(), 3003u);
  EXPECT_TRUE(top->hidesBottomBarWhenPushed());
}

// A person's name tapped on a post, then back at once: the person's page comes after the post
// has begun to slide away, and is not opened over the page gone back to (where it had no way
// back of its own).
TEST_F(MeComponentTest, APersonsPageAskedForByAPageLeftAtOnceIsNotOpened) {
  start();
  auto window = std::make_shared<plat::Window>();
  // The back button is tapped through the window, so that must be showing first.
  window->makeKeyAndVisible();
  UIDriver ui(window);
  auto section = std::make_shared<plat::ViewController>();
  auto navigation = ui.showInNavigation(section);
  auto post = std::make_shared<plat::ViewController>();
  // Pushed without animation, so the post is fully in place before its reader asks for the
  // person's page.
  navigation->pushViewController(post, false);
  const Value named = Value::dictionary({{"uid", "1006"}});
  // The post is named as the caller, and the push it asks for waits for the main queue. The tap on
  // the back button below gets in between.
  container->triggerEventSync(Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(post)}}), "me_go_home",
                              named);
  ASSERT_TRUE(ui.tap(navigation->navigationBar()->backButton())) << ui.lastFailure();
  // Lets both the slide and the queued push run to their end; checked earlier, the stack could
  // still change.
  ui.settle();
  EXPECT_EQ(navigation->viewControllers(), std::vector<plat::ViewControllerPtr>{section});
  window->setRootViewController(nullptr);
}

TEST_F(MeComponentTest, EventsBecomeNotificationsAndANewVersionMarksTheTabWithADot) {
  start();
  // These two handlers are called directly, the two below through the container's events. An empty
  // caller is accepted in both cases.
  me->logInEvent(Value());
  me->logOutEvent(Value());
  // start() declares neither this event nor the next, so that they reach the component does not
  // rest on its declarations.
  container->triggerEvent(Value(), "uc_on_change_avatar_success", Value::dictionary());
  container->triggerEvent(Value(), "handler_have_upgrade_app_event", Value::dictionary());
  // For a new version the tab is marked first and the notification follows, so "badge" stands
  // before the last name.
  EXPECT_EQ(*log, (std::vector<std::string>{"ME_Login_Success", "ME_Logout", "me_change_avatar_success",
                                            "badge", "MeSettingHasNewApp"}));
  ASSERT_EQ(shell->params.size(), 1u);
  const auto status = shell->params[0]["key_handler_badget_change_event_param"].as<KQPBadgeStatus>();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->visible());
  // Type 1 is the plain dot.
  EXPECT_EQ(status->type(), 1u);
  // The mark names the page whose tab it belongs to, the same name the home page has in its
  // address.
  EXPECT_EQ(shell->params[0]["key_handler_badget_change_event_param_page_name"].stringValue(), "me_HomePage");
}

TEST_F(MeComponentTest, TheCacheReportNamesTheCacheDatabaseTheImagesAndTheQRFile) {
  start();
  signIn(55);
  // Nothing is passed in: the report is built from the sandbox's folders and the current user.
  const Value answers = container->triggerEventSync(Value(), "event_appsettting_get_cache_info", Value());
  ASSERT_EQ(answers.size(), 1u);
  const Value& groups = answers[0]["cache_info"];
  ASSERT_EQ(groups.size(), 3u);
  // The groups are numbered from 1 in their order, so index 0 has type 1, and each lists a single
  // path.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(groups[i]["type"].intValue(), i + 1);
    EXPECT_EQ(groups[i]["paths"].size(), 1u);
  }
  const std::string documents = plat::Sandbox::documents();
  // The database lies in the folder of user 0 although 55 is signed in; only the QR file further
  // down follows the user.
  EXPECT_EQ(groups[0]["paths"][0].stringValue(), documents + "/0/db/basic.db");
  EXPECT_EQ(groups[1]["paths"][0].stringValue(), plat::Sandbox::caches() + "/WebImageCache");
  EXPECT_EQ(groups[2]["paths"][0].stringValue(), documents + "/rar.od.irodov.me/55/image/qrcodeImage.jpg");
}

TEST_F(MeComponentTest, TheQRImageIsWrittenAsPNGUnderItsJpgName) {
  start();
  signIn(66);
  // Without an image the call answers false.
  EXPECT_FALSE(MeComponentCommon::saveQRcodeImageWithImage(std::nullopt));
  // Two by two pixels at four bytes each make the 16 bytes; with all of them 0xff the image is
  // opaque white.
  const auto image = plat::Image::fromPixels(2, 2, plat::Data(16, 0xff));
  ASSERT_TRUE(MeComponentCommon::saveQRcodeImageWithImage(image));
  const std::string path = plat::Sandbox::documents() + "/rar.od.irodov.me/66/image/qrcodeImage.jpg";
  // The same path is used for writing and for finding the file, and it changes with the signed-in
  // user.
  EXPECT_EQ(MeComponentCommon::qrcodeImageFilePath(), path);
  std::ifstream file(path, std::ios::binary);
  // Eight bytes, the length of the PNG signature compared below. Binary mode keeps its line-end
  // bytes as they are.
  std::string head(8, '\0');
  file.read(head.data(), 8);
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
  // Reading goes by the content and not by the ending, so the PNG opens under its .jpg name.
  EXPECT_EQ(plat::Image::fromFile(path).pixelWidth(), 2);
}

TEST_F(MeComponentTest, ErrorsReadAsTheirTexts) {
  start();
  // Builds the kind of error a refused request gives: the server's own code and message travel in
  // the user info, under the key for answers outside 2xx.
  auto server = [](const std::string& code, const std::string& message) {
    auto info = std::make_shared<VXRExtraErrorInfo>();
    info->code = code;
    info->message = message;
    return plat::Error("com.jw.vqj.oqx.error.url.domain", 400,
                       Value::dictionary({{VXRURLStatusCodeNo2xxErrorKey, Value(info)}}));
  };
  // The unknown-code format filled with the code, which is inserted once and never read as a format.
  std::string unknown = MeComponentCommon::localizedString("MeComponent_Msg_UnknownError");
  // Replacing at npos would throw, so the placeholder is checked for first.
  ASSERT_NE(unknown.find("%@"), std::string::npos);
  // The code holds a "%@" of its own, which has to appear in the text unchanged. Were the filled
  // text used as a format again, that second mark would be replaced as well.
  unknown.replace(unknown.find("%@"), 2, "MYPAGE/NEW_%@_CODE");
  struct Case {
    plat::Error error;
    std::string text;
  };
  // For the two out-of-service codes the server's message is shown; for a known code its text
  // replaces the message, and an unknown code goes into the general text. An error from elsewhere
  // keeps its own description.
  const std::vector<Case> cases = {
      {plat::Error::withDescription("NSURLErrorDomain", -1004, "cannot connect"),
       MeComponentCommon::localizedString("MeComponent_Msg_NetError")},
      {server("MYPAGE/OUT_OF_SERVICE", "Back at nine"), "Back at nine"},
      // A code whose text is the firewall's out-of-service mark (here: none, so the code itself).
      {server("WAF/OUT_OF_SERVICE", "Try later"), "Try later"},
      {server("MYPAGE/ITEM_NOT_FOUND", "no"), MeComponentCommon::localizedString("MYPAGE/ITEM_NOT_FOUND")},
      {server("MYPAGE/NEW_%@_CODE", "x"), unknown},
      {plat::Error::withDescription("NSURLErrorDomain", -1011, "请求失败"),
       MeComponentCommon::localizedString("MeComponent_Request_Failed")},
      {plat::Error::withDescription("Other", 3, "Disk full"), "Disk full"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MeComponentCommon::parseError(c.error), c.text) << c.error.localizedDescription();
  // A text that is not found comes back as its key. This check shows that the texts were really
  // loaded; otherwise the rows above could match by comparing one key with itself.
  EXPECT_NE(MeComponentCommon::localizedString("MeComponent_Msg_NetError"), "MeComponent_Msg_NetError");
}

}  // namespace
