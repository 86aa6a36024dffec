// The notice component: which address opens which file of the notice web application with which
// query, and an organisation choice reaching the page that asked for it.
#include "components/notice/NoticeComponent.h"

#include <gtest/gtest.h>

#include "components/notice/NoticeWebController.h"
#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "platform/base/ClassFactory.h"
#include "platform/files/Bundle.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"

namespace {

using plat::Value;

// Every test gets its own container with the notice component as the one declared component. Tests
// fetch pages through the container by address instead of constructing controllers, so address
// parsing and the component's page lookup are exercised too.
class NoticeComponentTest : public ::testing::Test {
 protected:
  // The class is registered before initialize() because the declarations refer to it by its string
  // name. Components start on a queue, so the main loop is pumped until that queue finishes; a
  // page asked for earlier could find no component. EXPECT is used because gtest's ASSERT macros
  // return from the function, which a constructor does not allow.
  NoticeComponentTest() {
    plat::ClassFactory::shared().registerClass<NoticeComponent>("NoticeComponent");
    f.writeConfig(R"({"stage": "dev", "env": 16})");
    const std::string id = R"({"namespace": "rar.od.irodov", "name": "notice"})";
    f.writeDeclarations(R"([{"component": )" + id + R"(, "ios": "NoticeComponent"}])",
                        R"([{"component": )" + id + R"(, "properties": [], "event": []}])");
    KQPWendel::instance()->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(KQPWendel::instance()->getProtocol("cmp"));
    EXPECT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    window->makeKeyAndVisible();
  }
  // This body runs before the members are destroyed, so the window lets go of its controllers
  // while the container fixture and the clock still exist.
  ~NoticeComponentTest() override { window->setRootViewController(nullptr); }

  // Returns null both when the container has no page for the address and when the page's
  // controller is of another type, so callers check the result before using it.
  std::shared_ptr<NoticeWebController> page(const std::string& address) {
    const auto wrapper = KQPWendel::instance()->getPage(KQPPageUri::pageURIWithURL(address));
    return wrapper ? std::dynamic_pointer_cast<NoticeWebController>(wrapper->getController()) : nullptr;
  }

  // Members are built in this order and destroyed in reverse: the container fixture comes first
  // and goes last, and the driver follows the window it is given.
  ContainerFixture f;
  ManualClockScope time;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
};

TEST_F(NoticeComponentTest, AddressesOpenTheirFilesWithTheUserQueryAndNoCredential) {
  // "partyhome" follows from the env 16 written by the fixture; another env there would change
  // every expected address below.
  const std::string query = "?uid=0&language=zh&net=partyhome";
  struct Case {
    std::string address;
    std::string start;  // "" for no page
  };
  // The address spells the parameter "noticeid" and the file's query "noticeId". Without a
  // parameter the key stays with an empty value, as in "&noticeId=&isDirect=true". An id of
  // a%26b%3Dc must still be encoded in the result, since a bare "&" or "=" would split it into
  // further query parameters.
  const Case cases[] = {
      {"cmp://rar.od.irodov.notice/receivedNotice", "notice/webapp/app/mobile/receiveList.html" + query},
      {"cmp://rar.od.irodov.notice/receivedNotice?a=1", ""},  // exact pages take no query
      {"cmp://rar.od.irodov.notice/postNotice", "notice/webapp/app/mobile/new.html" + query},
      {"cmp://rar.od.irodov.notice/sendedNoticeList", "notice/webapp/app/mobile/sendList.html" + query},
      {"cmp://rar.od.irodov.notice/sendedDetail?noticeid=n1",
       "notice/webapp/app/mobile/sendDetail.html" + query + "&noticeId=n1&isDirect=true"},
      {"cmp://rar.od.irodov.notice/receivedDetail",
       "notice/webapp/app/mobile/receiveDetail.html" + query + "&noticeId=&isDirect=true"},
      {"cmp://rar.od.irodov.notice/feedBack?noticeid=a%26b%3Dc",
       "notice/webapp/app/mobile/noticeFeedback.html" + query + "&noticeId=a%26b%3Dc"},
      {"cmp://rar.od.irodov.notice/other", ""},
  };
  for (const auto& c : cases) {
    const auto controller = page(c.address);
    if (c.start.empty()) {
      EXPECT_FALSE(controller) << c.address;
      continue;
    }
    ASSERT_TRUE(controller) << c.address;
    EXPECT_EQ(controller->startPage(), c.start) << c.address;
    // Only the end of the folder is compared, because what precedes it depends on where the bundle
    // lies on disk.
    EXPECT_TRUE(controller->wwwFolder().ends_with("rar.od.irodov.notice_skin.bundle/AppBox"));
    // The equality above already implies this, but these two checks keep failing on a credential
    // even if someone edits the expected strings to contain one.
    EXPECT_EQ(controller->startPage().find("token"), std::string::npos);
    EXPECT_EQ(controller->startPage().find("mac_key"), std::string::npos);
  }
}

TEST(NoticeQuery, NetworksAndLanguagesFollowTheirTables) {
  // Environments 3 and 8 deliberately share "formal", so a net name cannot be mapped back to one
  // environment.
  for (const auto& [environment, net] : std::vector<std::pair<int, std::string>>{{1, "dev"},
                                                                                 {2, "test"},
                                                                                 {3, "formal"},
                                                                                 {5, "beta"},
                                                                                 {8, "formal"},
                                                                                 {10, "aws"},
                                                                                 {16, "partyhome"}})
    EXPECT_EQ(NoticeComponent::netName(environment), net) << environment;
  // Script and region are dropped, so "zh-Hans-CN" gives "zh"; "th" shows the fallback to "en".
  EXPECT_EQ(NoticeComponent::languageCode("zh-Hans-CN"), "zh");
  EXPECT_EQ(NoticeComponent::languageCode("id-ID"), "id");
  EXPECT_EQ(NoticeComponent::languageCode("th"), "en");
  // This uid is 2^64 - 1, the largest unsigned 64-bit value. Passing through a signed integer
  // would print -1, and passing through a double would lose digits.
  EXPECT_EQ(NoticeComponent::userQuery(18446744073709551615ull, "en", 3),
            "?uid=18446744073709551615&language=en&net=formal");
}

TEST_F(NoticeComponentTest, AnOrganisationChoiceReachesOnlyThePageThatAskedForIt) {
  f.write("rar.od.irodov.notice_skin.bundle/AppBox/notice/webapp/app/mobile/new.html",
          "<html><body><script>var got = 'none'; function afterVOrgToRefresh(v, o) { got = v + '/' + o; }"
          "</script></body></html>");
  // The page above was written after the container started, so bundle paths remembered until now
  // are dropped before the controllers look for it.
  plat::Bundle::forgetSubBundlePaths();
  // The same address is opened twice on purpose: the two pages differ only in identity, so the
  // event has to be routed by controller and not by address.
  const auto asking = page("cmp://rar.od.irodov.notice/postNotice");
  const auto other = page("cmp://rar.od.irodov.notice/postNotice");
  ASSERT_TRUE(asking && other);
  const auto navigation = ui.showInNavigation(asking);
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);  // the picker
  other->view();                                                                    // loads the page
  ui.settle();
  // `got` exists only once the page's script has run, so both pages must finish loading before it
  // is read or the event is sent.
  ASSERT_TRUE(support::runMainUntil([&] { return !asking->webView()->isLoading(); }));
  ASSERT_TRUE(support::runMainUntil([&] { return !other->webView()->isLoading(); }));
  ASSERT_EQ(asking->webView()->stringByEvaluatingJavaScriptFromString("got"), "none") << asking->startURL();

  // The asking page travels in the event itself as "src_vc", stored as a pointer to the base
  // controller type. The ids are strings, so one of 2^64 - 1 arrives with all its digits.
  KQPWendel::instance()->triggerEvent(
      {}, NoticeComponent::kSelectVorgResultEvent,
      Value::dictionary({{"src_vc", Value(std::static_pointer_cast<plat::ViewController>(asking))},
                         {"v_org_id", "18446744073709551615"},
                         {"org_id", "42"}}));
  // The manual clock moves only when told to, so each poll advances it by 10 ms to let delayed
  // work come due. The wait ends on any change of `got`; the exact value is checked afterwards, so
  // a wrong one shows as a mismatch and not as a timeout.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    time.advance(std::chrono::milliseconds(10));
    return asking->webView()->stringByEvaluatingJavaScriptFromString("got") != "none";
  }));
  ui.runAnimations();
  EXPECT_EQ(asking->webView()->stringByEvaluatingJavaScriptFromString("got"), "18446744073709551615/42");
  EXPECT_EQ(navigation->topViewController(), asking);  // the picker has closed
  // Read last, after the asking page has changed, so "none" here means the delivered event passed
  // this page by and not that it was still on its way.
  EXPECT_EQ(other->webView()->stringByEvaluatingJavaScriptFromString("got"), "none");
}

}  // namespace
