/*
 * Drives the application form page from the moment its script hands the form over to the request,
 * the notification and the closing of the page. A test opens the page above a plain root
 * controller, passes an "ios:" URL to shouldStartLoadWithRequest in place of the script, and then
 * pumps with until, because the loopback answer arrives later. Observers set up beforehand collect
 * both notifications in posted, while sent picks the application requests out of the server's log.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "social/activity/ui/ActivityScreenFixture.h"
#include "social/activity/ui/ApplyFormViewController.h"

using plat::Value;

namespace {

class ApplyFormTest : public ActivityScreenTest {
 protected:
  // The base set-up goes first because it points the activity service at the loopback server and
  // signs the user in. Both verbs succeed unless a test replaces the stub.
  void SetUp() override {
    ActivityScreenTest::SetUp();
    server.respond("POST", "/v0.2/applications", 200, "{}");
    server.respond("PUT", "/v0.2/applications", 200, "{}");
    for (const char* name : {ApplyFormViewController::kApplySuccessNotification,
                             ApplyFormViewController::kEditSuccessNotification})
      tokens.push_back(plat::NotificationCenter::defaultCenter()->addObserver(
          name, [this](const plat::Notification& n) { posted.push_back(n); }));
  }
  // The observers capture this, so they have to be removed before the fixture is destroyed.
  void TearDown() override {
    for (auto token : tokens)
      plat::NotificationCenter::defaultCenter()->removeObserver(token);
    ActivityScreenTest::TearDown();
  }
  // Type 0 applies and any other type edits. The activity and the type are set before the push, so
  // the page has them when it loads, and the root beneath gives it something to return to.
  void open(std::int64_t type, const std::string& formHtml = "<form>+</form>") {
    Activity activity;
    activity.activityId = 8;
    activity.applyFormHtml = formHtml;
    page = std::make_shared<ApplyFormViewController>();
    page->setActivity(activity);
    page->setApplyType(type);
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navigation->pushViewController(page, false);
    ui.settle();
  }
  // The form's script hands the form over.
  bool handOver(const std::string& url) {
    // False means the page kept the URL for itself; true lets the web view load it.
    return page->shouldStartLoadWithRequest(*page->webView(), plat::URLRequest(url),
                                            plat::WebViewNavigationType::Other);
  }
  std::vector<LoopbackHttpRequest> sent() const {
    std::vector<LoopbackHttpRequest> out;
    for (const auto& request : server.requests())
      if (request.path == "/v0.2/applications") out.push_back(request);
    return out;
  }
  // Looks only at direct subviews of the page, in their order, so back() is the topmost message.
  std::vector<std::string> huds() const {
    std::vector<std::string> out;
    for (const auto& view : page->view()->subviews())
      if (auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view))
        out.push_back(hud->detailsLabelText());
    return out;
  }
  bool closed() const { return navigation->topViewController() != page; }

  std::shared_ptr<ApplyFormViewController> page;
  std::shared_ptr<plat::NavigationController> navigation;
  std::vector<plat::NotificationCenter::Token> tokens;
  std::vector<plat::Notification> posted;
};

// Decodes to {"name":"Li Lei"}. The upper-case prefix, next to the lower-case one used elsewhere,
// shows that case does not matter.
constexpr const char* kForm = "IOS:%7B%22name%22%3A%22Li%20Lei%22%7D";

TEST(ApplyFormDocument, IsDecodedAndPointsAtTheBundledScript) {
  // A plus becomes a space, %3C and %3E become angle brackets, and the @ before the script name is
  // dropped.
  EXPECT_EQ(ApplyFormViewController::prepareHtml("a+b%3Cscript src=\"@submit.js\"%3E"),
            "a b<script src=\"submit.js\">");
  // C3 opens a two-byte UTF-8 sequence but 28 cannot continue it, so the text is invalid and the
  // result is empty.
  EXPECT_EQ(ApplyFormViewController::prepareHtml("%C3%28"), "");
}

TEST_F(ApplyFormTest, AHandOverAppliesWithTheFormOnceAndCloses) {
  open(0);
  EXPECT_EQ(page->html(), "<form> </form>");
  EXPECT_EQ(page->title(), text("actApplyForm_nav_title"));
  EXPECT_FALSE(handOver(kForm));
  EXPECT_FALSE(handOver("ios:%7B%7D"));  // while applying: nothing
  ASSERT_EQ(page->activity()->jsonParam->toJSON(), R"({"name":"Li Lei"})");
  ASSERT_TRUE(until([&] { return posted.size() == 1; }));
  // Exactly one request proves that the second hand-over was swallowed, not queued.
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].method, "POST");
  EXPECT_EQ(Value::fromJSON(sent()[0].body)["model_fields"]["name"].stringValue(), "Li Lei");
  EXPECT_EQ(posted[0].name, ApplyFormViewController::kApplySuccessNotification);
  EXPECT_FALSE(page->isApplying());
  EXPECT_TRUE(until([&] { return closed(); }));
}

TEST_F(ApplyFormTest, AnyTypeButZeroChangesTheSubmittedForm) {
  open(5);
  EXPECT_EQ(page->title(), text("actApplyForm_edit_nav_title"));
  EXPECT_FALSE(handOver(kForm));
  ASSERT_TRUE(until([&] { return posted.size() == 1; }));
  EXPECT_EQ(sent().at(0).method, "PUT");
  EXPECT_EQ(posted[0].name, ApplyFormViewController::kEditSuccessNotification);
  // An accepted edit carries no user info; a refused one carries a prompt, as
  // RefusalsTellTheDetailPage checks.
  EXPECT_TRUE(posted[0].userInfo.isNull());
  EXPECT_TRUE(until([&] { return closed(); }));
}

TEST_F(ApplyFormTest, OfflineSendsNothingAndTheNextHandOverIsAccepted) {
  open(0);
  setReachable(false);
  EXPECT_FALSE(handOver(kForm));
  // The flag must fall back at once, or the next hand-over would be ignored as a repeat.
  EXPECT_FALSE(page->isApplying());
  setReachable(true);
  EXPECT_FALSE(handOver(kForm));
  ASSERT_TRUE(until([&] { return posted.size() == 1; }));
  EXPECT_EQ(sent().size(), 1u);
}

TEST_F(ApplyFormTest, AnUnreadableFormSendsNothing) {
  open(0);
  // In turn: JSON cut off after {"a", an invalid percent escape, and text that decodes but is not
  // JSON.
  for (const char* url : {"ios:%7B%22a%22", "ios:%zz", "ios:not json"}) {
    EXPECT_FALSE(handOver(url)) << url;
    EXPECT_FALSE(page->isApplying()) << url;
  }
  ui.settle();
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(huds().empty());
  EXPECT_EQ(huds().back(), text("actApplyForm_loading_failed"));
}

TEST_F(ApplyFormTest, RefusalsTellTheDetailPage) {
  server.respond("POST", "/v0.2/applications", 400, R"({"code": "ACT/FULL", "message": "full"})");
  open(0);
  EXPECT_FALSE(handOver(kForm));
  ASSERT_TRUE(until([&] { return posted.size() == 1 && !huds().empty(); }));
  // The same notification follows a refused application, so an observer cannot take it alone as
  // proof of acceptance. The page stays open here, unlike after the refused edit below.
  EXPECT_EQ(posted[0].name, ApplyFormViewController::kApplySuccessNotification);
  EXPECT_FALSE(closed());
  EXPECT_FALSE(page->isApplying());

  server.respond("PUT", "/v0.2/applications", 400, R"({"code": "ACT/CLOSED", "message": "closed"})");
  // The same page now sends a PUT, which also shows that the first refusal left it ready for
  // another hand-over.
  page->setApplyType(1);
  EXPECT_FALSE(handOver(kForm));
  ASSERT_TRUE(until([&] { return posted.size() == 2; }));
  EXPECT_EQ(posted[1].name, ApplyFormViewController::kEditSuccessNotification);
  EXPECT_FALSE(posted[1].userInfo["prompt"].stringValue().empty());
  EXPECT_TRUE(until([&] { return closed(); }));
}

TEST_F(ApplyFormTest, TheFormMayOnlyGoToWebAddressesAndALoadFailureSaysSo) {
  open(0);
  EXPECT_FALSE(handOver("file:///etc/passwd"));
  EXPECT_FALSE(handOver("javascript:alert(1)"));
  EXPECT_TRUE(handOver("https://127.0.0.1/help"));
  page->didFailLoadWithError(*page->webView(), plat::Error("NSURLErrorDomain", -1001));
  // The list holds the load failure alone, so the two blocked addresses above showed no message.
  EXPECT_EQ(huds(), std::vector<std::string>{text("actApplyForm_loading_failed")});
}

}  // namespace
