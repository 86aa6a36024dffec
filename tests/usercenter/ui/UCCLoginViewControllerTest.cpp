// The login page as a person uses it, against a loopback user centre: the form it shows, the
// input check, the organisation sent and remembered, what follows a sign-in and in which order,
// the once-per-process guest entry and automatic sign-in, identity selection, the outside-
// platform strip and the keyboard.
#include "usercenter/ui/UCCLoginViewController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "UCComponentFixture.h"

#include "container/KQPBaseNavigationController.h"
#include "foundation/ZXUSandbox.h"
#include "platform/files/UserDefaults.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableViewCell.h"
#include "support/Gate.h"
#include "support/ReadingTimeSteps.h"
#include "support/StopOnExit.h"
#include "usercenter/sdk/UCKeyChain.h"
#include "support/RefusedWrite.h"
#include "uikit/QYVPersonChange.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/ui/UCCCharacterSelection.h"
#include "usercenter/ui/UCCCharacterSelectionViewController.h"
#include "usercenter/ui/UCCDismissButton.h"
#include "usercenter/ui/UCCLoginView.h"
#include "usercenter/ui/UCCTextField.h"
#include "usercenter/ui/UCCThirdLoginEntryHandler.h"
#include "usercenter/ui/UCComponentHelper.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

// A square grey icon.
Value icon(int side) {
  // Four bytes per pixel: a side of 40 gives 6400 bytes. The casts come before the multiplication,
  // so it is done in size_t.
  const auto bytes = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4;
  return plat::ImageObject::value(plat::Image::fromPixels(side, side, plat::Data(bytes, 128)));
}

// Journal entry for the page that opens after a sign-in when no other is configured. The listener
// writes "page " before the address, and afterSignIn() selects by that prefix.
constexpr const char* kMainPage = "page cmp://com.jw.varrok.wendel.main_component/main";

// The texts of the HUDs over a view, labels and details.
std::vector<std::string> hudTexts(const plat::ViewPtr& view) {
  std::vector<std::string> texts;
  for (const auto& hud : plat::ProgressHUD::allHUDsForView(view)) {
    // A HUD that is no longer shown may still be found over the view; counting it would make a
    // vanished message look present.
    if (!hud->isShown()) continue;
    if (!hud->labelText().empty()) texts.push_back(hud->labelText());
    if (!hud->detailsLabelText().empty()) texts.push_back(hud->detailsLabelText());
  }
  return texts;
}

// Each test calls start() with its component properties, opens the page, gives the server its
// answers and then signs in. What the app announced is read from the listener's journal, and what
// was sent from the server's list of requests.
class LoginPageTest : public UCComponentTest {
 protected:
  // Guest entry and automatic sign-in happen once per process, so the state behind them is reset
  // for each test; otherwise the first test to use them would change the result of the later ones.
  LoginPageTest() {
    UCCLoginViewController::resetProcessState();
    UCCLoginViewController::registerAsLoginPage();
    plat::Reachability::shared()->startMonitoring();  // the user lookups wait for the network
  }

  // Opens the component's login address; answers the page that shows.
  std::shared_ptr<UCCLoginViewController> open(const std::string& query = "") {
    go(std::string(UCCURILogin) + query);
    settle();
    // With exactly "?show_type=1" the page is sought in the component's presented navigation. With
    // other queries it is sought at the window's root.
    return pageIn(query == "?show_type=1" ? UCComponent::presentNav() : window->rootViewController());
  }
  // Null if the controller is not a navigation, if its stack is empty or if its first page is not
  // the login page. The emptiness test must come before front(). Looking at the first page, not
  // the top one, finds the login page even under a pushed page.
  static std::shared_ptr<UCCLoginViewController> pageIn(const plat::ViewControllerPtr& controller) {
    const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(controller);
    if (!navigation || navigation->viewControllers().empty()) return nullptr;
    return std::dynamic_pointer_cast<UCCLoginViewController>(navigation->viewControllers().front());
  }

  // Waits for the server and lets each answer's animations (presenting, dismissing) finish.
  void waitUntil(const std::function<bool()>& done) {
    // settle() runs on each poll, before the condition is asked, so a condition about a dismissed
    // page sees the finished animation. A timeout fails here but returns only from this helper.
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      settle();
      return done();
    }));
  }

  // Types into both fields and taps sign in.
  void signInWith(const std::shared_ptr<UCCLoginViewController>& page, const std::string& account,
                  const std::string& password) {
    // The fields are emptied first because they may hold the recent account or the text of an
    // earlier attempt, to which typing would add.
    const auto form = page->loginView();
    form->usernameField()->setText("");
    form->passwordField()->setText("");
    ASSERT_TRUE(ui.type(form->usernameField(), account)) << ui.lastFailure();
    ASSERT_TRUE(ui.type(form->passwordField(), password)) << ui.lastFailure();
    ASSERT_TRUE(ui.tap(form->loginButton())) << ui.lastFailure();
  }
  // Sign-ins succeed as uid 42, at the user centre and, in a virtual organisation, at its service.
  void answerSignIn(int status = 201) {
    // A status of 201 gives a token for uid 42, another status gives the error body. The
    // organisation query succeeds in both cases, so a refused sign-in fails at the token request
    // and not before it.
    const std::string body = status == 201 ? tokenJSON(42, "acc-1", "ref-1") : errorJSON("UC/AUTH_DENIED");
    server.respond("POST", apiPath() + "/tokens", status, body);
    server.respond("POST", apiPath() + "/organizations/actions/query", 200, R"({"org_id": 77})");
    server.respond("POST", "/vorg/.*/tokens", status, body);
  }
  // The sign-in requests (user centre or virtual organisation).
  std::vector<LoopbackHttpRequest> tokenRequests() const {
    // Matches by the end of the path, which covers both services; a test can count sign-ins
    // without knowing which one was asked.
    std::vector<LoopbackHttpRequest> found;
    for (const auto& r : server.requests())
      if (r.method == "POST" && r.path.ends_with("/tokens")) found.push_back(r);
    return found;
  }
  // Looks through the whole journal, so it stays true after the first time. To show that something
  // did not happen again, tests compare the size of afterSignIn().
  bool heard(const std::string& name) const {
    const auto names = listener()->names();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  // The names of the listener's journal that follow a sign-in.
  std::vector<std::string> afterSignIn() const {
    // Keeps the journal's order and drops other entries such as the analytics event, so tests can
    // compare the complete sequence with one vector.
    std::vector<std::string> out;
    for (const auto& name : listener()->names())
      if (name == "sign-in hook" || name == UCCEventLoginSuccess || name.starts_with("page "))
        out.push_back(name);
    return out;
  }
  // The suite that the page itself uses, opened by the same name: what a test stores here the page
  // finds, and what the page stores can be read back.
  static std::shared_ptr<plat::UserDefaults> suite() {
    return plat::UserDefaults::suite(UCCLoginViewController::kUserDefaultsSuite);
  }
  // The user centre's answer for uid 42 with the identities given.
  void answerUser(const std::string& nodeItems) {
    // The argument is pasted in as raw JSON and must be a complete array. The closing "}}" ends
    // org_exinfo and then the user object.
    server.respond(
        "GET", apiPath() + "/users/42", 200,
        R"({"user_id": 42, "org_exinfo": {"org_id": 11, "node_id": 3, "node_items": )" + nodeItems + "}}");
  }
  // The value is raw JSON, so a string brings its own quotes: property("org", R"("X")") gives
  // {"name": "org", "value": "X"}, while "true" gives a boolean.
  static std::string property(const std::string& name, const std::string& json) {
    return R"({"name": ")" + name + R"(", "value": )" + json + "}";
  }
};

// ---- the form and the input check

TEST_F(LoginPageTest, TheEntryPageShowsTheFormWithTheRecentAccount) {
  start("[" + property("org", R"("X")") + "]");
  // Account and type are stored before open(), because the page fills its field when it is built.
  UCKeyChain::setLastLoginAccount("alice@X");
  UCKeyChain::setLastLoginAccountType(UCManager::kAccountTypePassword);
  const auto page = open();
  ASSERT_TRUE(page) << ui.describe();
  const auto form = page->loginView();
  // Compared as a whole mask: a page opened as the entry has the logo and the account fields and
  // no bit for the cross.
  EXPECT_EQ(page->fields(), UCCLoginFieldLogo | UCCLoginFieldAccount);
  EXPECT_TRUE(ui.canTap(form->loginButton()));
  EXPECT_FALSE(page->launchCover());  // nothing stored: the automatic sign-in let the form show
  EXPECT_EQ(form->usernameField()->text(), "alice");
  // Only the organisation "org" names is stripped, and only as the whole second part.
  for (const std::string other : {"alice@Y", "a@b@X"}) {
    // Each round stores an account and opens a new page. "alice@Y" names another organisation, and
    // "a@b@X" splits into three parts, so both stay as they are although the second ends in "@X".
    UCKeyChain::setLastLoginAccount(other);
    EXPECT_EQ(open()->loginView()->usernameField()->text(), other);
  }
}

TEST_F(LoginPageTest, BlankFieldsShakeAndSendNothing) {
  start();
  const auto page = open();
  struct Case {
    const char* account;
    const char* password;
  };
  // The blank check covers an empty text, spaces and a mix of space and newline, in either field.
  // The other field is filled, so one blank field is enough to refuse.
  for (const Case& c : {Case{"", "pw"}, Case{"   ", "pw"}, Case{"alice", " \n "}}) {
    SCOPED_TRACE(std::string("'") + c.account + "' / '" + c.password + "'");
    // The page and its shaker are shared by the rounds, so the count is taken anew and must grow
    // by exactly one.
    const auto before = page->viewShaker()->shakeCount();
    signInWith(page, c.account, c.password);
    settle();
    EXPECT_EQ(page->viewShaker()->shakeCount(), before + 1);
  }
  EXPECT_TRUE(tokenRequests().empty());
}

TEST_F(LoginPageTest, AnAccountCheckThatRefusesShakesAndShowsItsMessageUntilItIsRead) {
  // Set before start(). The answer of the check, by contrast, is changed between the sign-ins
  // further down.
  checkAccounts_ = true;
  start();
  const auto page = open();
  listener()->accountAnswer = Value::dictionary({{"result", false}, {"message", "Use your staff number"}});
  signInWith(page, " alice ", "pw");
  settle();
  // The check receives the account with its surrounding spaces; nothing trims it on the way.
  EXPECT_EQ(listener()->checkedAccounts, std::vector<std::string>{" alice "});
  EXPECT_EQ(page->viewShaker()->shakeCount(), 1u);
  EXPECT_EQ(hudTexts(page->view()), std::vector<std::string>{"Use your staff number"});
  // Two seconds, or longer while the message takes longer to read.
  const double shown = plat::ReadingTime::secondsToShow("Use your staff number", 2);
  // Makes sure the text is long enough for its reading time to exceed the minimum of 2 seconds.
  // Otherwise the two looks below would test the minimum and not the longer time.
  EXPECT_GT(shown, 2);
  // The two steps bracket the end: the message is still there 0.1 seconds before it and gone 0.1
  // seconds after it.
  time.advance(support::seconds(shown - 0.1));
  settle();
  EXPECT_EQ(hudTexts(page->view()).size(), 1u);
  time.advance(support::seconds(0.2));
  settle();
  EXPECT_TRUE(hudTexts(page->view()).empty());

  listener()->accountAnswer = Value::dictionary({{"result", false}});  // no message: only the shake
  signInWith(page, "alice", "pw");
  settle();
  EXPECT_EQ(page->viewShaker()->shakeCount(), 2u);
  EXPECT_TRUE(hudTexts(page->view()).empty());
  EXPECT_TRUE(tokenRequests().empty());

  // A true result passes, and the account goes out as typed.
  listener()->accountAnswer = Value::dictionary({{"result", true}});
  // The token answer is set only now, since the two refused attempts before must not reach the
  // server.
  server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(42, "acc-1", "ref-1"));
  signInWith(page, " alice ", "pw");
  settleUntil([&] { return heard(UCCEventLoginSuccess); });
  ASSERT_EQ(tokenRequests().size(), 1u);
  EXPECT_EQ(Value::fromJSON(tokenRequests()[0].body)["login_name"], Value(" alice "));
}

TEST_F(LoginPageTest, ARefusedSignInShowsTheErrorAndKeepsTheForm) {
  writeText("UC/AUTH_DENIED", "Wrong account or password");
  start();
  const auto page = open();
  // The server's code UC/AUTH_DENIED is turned into the sentence stored for it by writeText() at
  // the start of the test.
  server.respond("POST", apiPath() + "/tokens", 401, errorJSON("UC/AUTH_DENIED"));
  signInWith(page, "alice", "bad");
  // Waits for this particular text, because the progress text is shown first and merely finding
  // some HUD would end the wait too early.
  settleUntil([&] {
    const auto texts = hudTexts(page->view());
    return std::find(texts.begin(), texts.end(), "Wrong account or password") != texts.end();
  });
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{"Wrong account or password"});  // the progress HUD went
  EXPECT_EQ(page->loginView()->usernameField()->text(), "alice");
  EXPECT_FALSE(heard("sign-in hook"));
  // The error only tells: a tap on a field while it reads puts the cursor there.
  const auto password = page->loginView()->passwordField();
  // Typing the password left the cursor in that field. Without taking it away, the tap below would
  // prove nothing, as the field would have the focus already.
  if (const auto window = page->view()->window()) window->endEditing(true);
  ASSERT_FALSE(password->isFirstResponder());
  ASSERT_TRUE(ui.tap(password)) << ui.lastFailure();
  EXPECT_TRUE(password->isFirstResponder());
  EXPECT_EQ(hudTexts(page->view()), std::vector<std::string>{"Wrong account or password"});
  // The minimum for this message is 1 second, against 2 for the refusal of the account check.
  time.advance(support::seconds(plat::ReadingTime::secondsToShow("Wrong account or password", 1)));
  settle();
  EXPECT_TRUE(hudTexts(page->view()).empty());
}

// "登录中" stays until the answer: it holds the page, so a second tap on 登录 starts no second
// sign-in.
TEST_F(LoginPageTest, TheSigningInTextHoldsThePageUntilTheAnswer) {
  writeText("UC/AUTH_DENIED", "Wrong account or password");
  start();
  const auto page = open();
  // Shared between the test and the route's handler through a copy, as the lambda captures it by
  // value. Until it is opened the sign-in stays unanswered.
  const support::Gate answer;
  server.route("POST", apiPath() + "/tokens",
               [answer](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
                 answer.wait();
                 response.status = 401;
                 response.contentType = "application/json";
                 response.body = errorJSON("UC/AUTH_DENIED");
               });
  signInWith(page, "alice", "bad");
  // Only when the request has arrived is the sign-in certainly under way, so the second tap is
  // tried after this and not straight after the first.
  ASSERT_TRUE(server.waitForRequests(1));
  // The tap itself must fail, since the HUD lies over the button; the count of requests at the end
  // confirms that no second one was sent.
  EXPECT_FALSE(ui.tap(page->loginView()->loginButton()));
  answer.open();
  settleUntil(
      [&] { return hudTexts(page->view()) == std::vector<std::string>{"Wrong account or password"}; });
  EXPECT_EQ(tokenRequests().size(), 1u);
}

// ---- the organisation

struct OrgCase {
  // Also becomes the name of the generated test, so it may contain only letters, digits and
  // underscores, and must differ from case to case.
  std::string name;
  // JSON objects separated by commas and without the outer brackets, which the test adds. The
  // empty text therefore gives "[]", no properties at all.
  const char* properties;
  std::optional<std::string> picked;  // short name picked on the page
  // nullopt means that the field is missing from the request, which is not the same as an empty
  // name.
  std::optional<std::string> sent;    // "org_name" of the sign-in
  // Whether the suite holds a short or a full organisation name after the successful sign-in.
  bool remembered;
};

// GoogleTest finds this through the namespace of OrgCase and prints the name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const OrgCase& c, std::ostream* out) {
  *out << c.name;
}

class LoginOrganisationTest : public LoginPageTest, public ::testing::WithParamInterface<OrgCase> {};

TEST_P(LoginOrganisationTest, TheSignInCarriesTheOrganisationAndASuccessRemembersIt) {
  const OrgCase& c = GetParam();
  start(std::string("[") + c.properties + "]");
  const auto page = open();
  if (c.picked)
    plat::NotificationCenter::defaultCenter()->post(
        UCCSelectOrgDidFinishedNotification, Value(),
        Value::dictionary({{"org_short_spell", *c.picked}, {"org_name", "Full " + *c.picked}}));
  // Answers at both services, because the cases with v_org may sign in at the virtual organisation
  // and the others at the user centre.
  answerSignIn();
  signInWith(page, "alice", "pw");
  settleUntil([&] { return heard(UCCEventLoginSuccess); });
  ASSERT_EQ(tokenRequests().size(), 1u);
  const Value body = Value::fromJSON(tokenRequests()[0].body);
  // A missing field is turned into nullopt before the comparison, so "not sent" and "sent as empty
  // text" stay apart.
  EXPECT_EQ(body["org_name"].isNull() ? std::nullopt : std::optional(body["org_name"].stringValue()), c.sent);
  // One stored key is enough to count as remembered, so a case that expects false requires both to
  // be absent.
  EXPECT_EQ(!suite()->objectForKey(UCCLoginViewController::kSelectOrgNameKey).isNull() ||
                !suite()->objectForKey(UCCLoginViewController::kSelectedOrgFullNameKey).isNull(),
            c.remembered);
  // The expected values follow from the notification posted above: for "pku" the short name is
  // "pku" and the full name is "Full pku".
  if (c.picked && c.remembered) {
    EXPECT_EQ(suite()->stringForKey(UCCLoginViewController::kSelectOrgNameKey), *c.picked);
    EXPECT_EQ(suite()->stringForKey(UCCLoginViewController::kSelectedOrgFullNameKey), "Full " + *c.picked);
  }
}

// A fixed organisation is sent but not remembered, since nobody chose it. With a virtual one the
// picked short name goes out, here "pku" and not "V". With nothing picked no name is sent,
// although v_org is configured, and nothing is stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginOrganisationTest,
    ::testing::Values(
        OrgCase{"FixedOrganisation", R"({"name": "org", "value": "X"})", std::nullopt, "X", false},
        OrgCase{"NoOrganisation", "", std::nullopt, std::nullopt, false},
        OrgCase{"PickedVirtual",
                R"({"name": "v_org", "value": "V"}, {"name": "show_choose_org", "value": true})", "pku",
                "pku", true},
        OrgCase{"VirtualNothingPicked", R"({"name": "v_org", "value": "V"})", std::nullopt, std::nullopt,
                false}),
    [](const auto& info) { return info.param.name; });

TEST_F(LoginPageTest, AFailedSignInKeepsTheRememberedOrganisation) {
  start(R"([{"name": "v_org", "value": "V"}, {"name": "show_choose_org", "value": true}])");
  // Both names are stored before the page opens, which is when it restores them: the short one as
  // its selection, the full one as the label's text.
  EXPECT_TRUE(suite()->setObject(Value("old"), UCCLoginViewController::kSelectOrgNameKey));
  EXPECT_TRUE(suite()->setObject(Value("Old University"), UCCLoginViewController::kSelectedOrgFullNameKey));
  const auto page = open();
  EXPECT_EQ(page->selectedOrg(), "old");  // the last choice is restored on the form
  EXPECT_EQ(page->loginView()->ORGInformLabel()->text(), "Old University");
  plat::NotificationCenter::defaultCenter()->post(
      UCCSelectOrgDidFinishedNotification, Value(),
      Value::dictionary({{"org_short_spell", "new"}, {"org_name", "New University"}}));
  answerSignIn(401);
  signInWith(page, "alice", "bad");
  // Waits for the request and for some text over the page, so the stored values are read after the
  // page has had the refusal to deal with.
  settleUntil([&] { return tokenRequests().size() == 1 && !hudTexts(page->view()).empty(); });
  // The new choice was used for the attempt, yet the two stored names below remain the old ones,
  // because a choice is written on success alone.
  EXPECT_EQ(Value::fromJSON(tokenRequests()[0].body)["org_name"], Value("new"));
  EXPECT_EQ(suite()->stringForKey(UCCLoginViewController::kSelectOrgNameKey), "old");
  EXPECT_EQ(suite()->stringForKey(UCCLoginViewController::kSelectedOrgFullNameKey), "Old University");
}

// The suite cannot be written when the sign-in succeeds: the person is signed in, the page shows
// the organisation that is remembered, and a toast says the change was not saved.
TEST_F(LoginPageTest, AnOrganisationTheStoreRefusesLeavesTheRememberedOneAndSaysSo) {
  start(R"([{"name": "v_org", "value": "V"}, {"name": "show_choose_org", "value": true}])");
  EXPECT_TRUE(suite()->setObject(Value("old"), UCCLoginViewController::kSelectOrgNameKey));
  EXPECT_TRUE(suite()->setObject(Value("Old University"), UCCLoginViewController::kSelectedOrgFullNameKey));
  const auto page = open();
  plat::NotificationCenter::defaultCenter()->post(
      UCCSelectOrgDidFinishedNotification, Value(),
      Value::dictionary({{"org_short_spell", "new"}, {"org_name", "New University"}}));
  // Created after the two writes above, which must succeed, and kept to the end of the test so
  // that the page's own write is refused.
  support::RefusedFile refused(suite()->path());
  answerSignIn();
  signInWith(page, "alice", "pw");
  settleUntil([&] { return heard(UCCEventLoginSuccess); });
  // The sign-in had already used "new"; the return to "old" concerns what the page and the store
  // show afterwards.
  EXPECT_EQ(Value::fromJSON(tokenRequests()[0].body)["org_name"], Value("new"));
  EXPECT_EQ(suite()->stringForKey(UCCLoginViewController::kSelectOrgNameKey), "old");
  EXPECT_EQ(suite()->stringForKey(UCCLoginViewController::kSelectedOrgFullNameKey), "Old University");
  EXPECT_EQ(page->selectedOrg(), "old");
  EXPECT_EQ(page->loginView()->ORGInformLabel()->text(), "Old University");
  // The toast is looked for on the application window and not on the login page.
  EXPECT_EQ(hudTexts(QYVToastHud::applicationWindow()), std::vector<std::string>{QYVPersonChange::notSavedText()});
}

// ---- after the sign-in

TEST_F(LoginPageTest, TheEntryPageAnnouncesThenOpensTheAfterLoginPage) {
  start();
  const auto page = open();
  server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(42, "acc-1", "ref-1"));
  signInWith(page, "alice", "pw");
  settleUntil([&] { return heard(UCCEventLoginSuccess); });
  // The hook comes first, then the next page is opened, and the success event goes out last.
  // Listeners of that event may therefore count on the next page having been asked for.
  EXPECT_EQ(afterSignIn(), (std::vector<std::string>{"sign-in hook", kMainPage, UCCEventLoginSuccess}));
  EXPECT_EQ(listener()->last("sign-in hook")->param[UCCLoginUserKey].unsignedLongLongValue(), 42u);
  // The opened page is given the login page as its source controller, the same key with which
  // screens identify themselves in events.
  EXPECT_EQ(listener()->last(kMainPage)->param[UCComponent::kSourceControllerKey].as<plat::ViewController>(),
            page);
  // A successful sign-in leaves the mark that later permits the automatic one.
  EXPECT_TRUE(suite()->boolForKey(UCCLoginViewController::kNotFirstLaunchKey));
  // last() answers a pointer that may be null, so it is asserted before it is used.
  const auto* analytics = listener()->last("wendel_data_analytics_event");
  ASSERT_TRUE(analytics);
  EXPECT_EQ(analytics->param["operate_name"], Value("uc_login"));
}

TEST_F(LoginPageTest, AConfiguredAfterLoginPageIsOpenedInstead) {
  // The address is a JSON string inside the property, hence the quotes within the raw literal.
  start("[" + property("login_success_page", R"("cmp://t.listener/home")") + "]");
  const auto page = open();
  server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(42, "acc-1", "ref-1"));
  signInWith(page, "alice", "pw");
  settleUntil([&] { return heard(UCCEventLoginSuccess); });
  EXPECT_EQ(afterSignIn(),
            (std::vector<std::string>{"sign-in hook", "page cmp://t.listener/home", UCCEventLoginSuccess}));
}

TEST_F(LoginPageTest, APresentedPageWithOneIdentityAnnouncesAndCloses) {
  // The choice of identity is switched on, but the user below has a single one, so there is
  // nothing to choose and no selection page holds up the closing.
  start("[" + property("open_choose_identity", "true") + "]");
  // A presented login needs a page underneath; home is also where the test later sees that the
  // login has gone.
  const auto home = ui.show(std::make_shared<plat::ViewController>());
  const auto page = open("?show_type=1");
  ASSERT_TRUE(page) << ui.describe();
  EXPECT_TRUE(page->fields() & UCCLoginFieldDismiss);
  // The identities come from the user lookup and not from the token answer, so both requests need
  // an answer.
  answerUser(R"([{"node_id": 3, "node_name": "Maths", "node_full_name": "Uni|Maths"}])");
  server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(42, "acc-1", "ref-1"));
  signInWith(page, "alice", "pw");
  settleUntil([&] { return heard("sign-in hook"); });
  EXPECT_FALSE(home->presentedViewController()) << ui.describe();
  // A presented page closes and leaves the user where he was: neither the main page nor the
  // success event follows the hook.
  EXPECT_EQ(afterSignIn(), std::vector<std::string>{"sign-in hook"});
  EXPECT_FALSE(UCComponent::presentNav());  // the component heard that its modal login went
}

TEST_F(LoginPageTest, TheCrossClosesAPresentedPageWithoutSigningIn) {
  start();
  const auto home = ui.show(std::make_shared<plat::ViewController>());
  const auto page = open("?show_type=1");
  ASSERT_TRUE(page);
  ASSERT_TRUE(ui.tap(page->loginView()->dismissButton())) << ui.lastFailure();
  // Closing is animated, so home reports the login as presented until the animation has run.
  ui.runAnimations();
  settle();
  EXPECT_FALSE(home->presentedViewController());
  EXPECT_FALSE(UCComponent::presentNav());
  EXPECT_TRUE(afterSignIn().empty());
}

TEST_F(LoginPageTest, ANewAccountFromRegistrationIsSignedInAtOnce) {
  start();
  const auto page = open();
  answerSignIn();
  // The component passes the registration's "uc_register_finish" on as this notification.
  KQPWendel::instance()->triggerEventSync(
      Value(), UCCEventRegisterFinish, Value::dictionary({{"username", "13800000000"}, {"password", "pw"}}));
  settleUntil([&] { return heard(UCCEventLoginSuccess); });
  // The registered name is put into the form as well, so the page shows whom it is signing in.
  EXPECT_EQ(page->loginView()->usernameField()->text(), "13800000000");
  ASSERT_EQ(tokenRequests().size(), 1u);
  EXPECT_EQ(Value::fromJSON(tokenRequests()[0].body)["login_name"], Value("13800000000"));
}

TEST_F(LoginPageTest, SeveralIdentitiesWaitForTheChoiceBeforeAnnouncing) {
  // The level 2 asks the selection page to leave out the first two parts of each path, provided
  // the path has more than two.
  start("[" + property("open_choose_identity", "true") + ", " +
        property("choose_identity_org_name_level", "2") + "]");
  const auto page = open();
  answerUser(R"([{"node_id": 3, "node_name": "Maths", "node_full_name": "Uni|Sci|Maths|Y1"},
                 {"node_id": 4, "node_name": "Music", "node_full_name": "Uni|Arts"}])");
  server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(42, "acc-1", "ref-1"));
  signInWith(page, "alice", "pw");
  settleUntil([&] { return page->presentedViewController() != nullptr; });
  ui.runAnimations();
  // The token has been accepted, yet hook, page and event are held back until an identity is
  // confirmed.
  EXPECT_TRUE(afterSignIn().empty());
  const auto navigation =
      std::dynamic_pointer_cast<plat::NavigationController>(page->presentedViewController());
  ASSERT_TRUE(navigation);
  const auto selection =
      std::dynamic_pointer_cast<UCCCharacterSelectionViewController>(navigation->topViewController());
  ASSERT_TRUE(selection);
  const auto table = selection->tableView();
  ASSERT_EQ(table->numberOfRows(0), 2);
  // The first line is the name, the second the path: "Uni|Sci|Maths|Y1" has four levels, two are
  // skipped and "Maths" and "Y1" are joined without a separator.
  EXPECT_EQ(table->cellForRow({0, 0})->textLabel()->text(), "Maths\nMathsY1");
  EXPECT_EQ(table->cellForRow({0, 1})->textLabel()->text(), "Music\nUniArts");  // two levels: whole path

  // Confirming with nothing chosen only hints.
  const auto before = server.requestCount();
  ASSERT_TRUE(ui.tap(selection->confirmButton())) << ui.lastFailure();
  settle();
  EXPECT_EQ(hudTexts(selection->view()),
            std::vector<std::string>{
                UCCLocalizedString("UCCCharacterSelectionViewController_Select_A_Character_Please")});
  // The hint comes without a request; the number of requests is the one taken before the tap.
  EXPECT_EQ(server.requestCount(), before);

  // The signed-in user's details must be in before the node can change (it names the organisation).
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [] {
    // The user and then the details are tested before org_id is read, because the lookup may still
    // be running when this is first asked.
    const auto me = UCManager::getCurrentUser();
    return me && me->user() && me->user()->orgExInfo()["org_id"].isNumber();
  }));
  time.advance(support::seconds(support::kPastAnyNotice));  // the hint goes
  ui.runAnimations();
  // The second row is chosen first and the first row after it, so the choice that gets confirmed
  // is node 3.
  ASSERT_TRUE(ui.selectRow(table, 0, 1)) << ui.lastFailure();
  EXPECT_TRUE(table->cellForRow({0, 1})->accessoryView());
  ASSERT_TRUE(ui.selectRow(table, 0, 0)) << ui.lastFailure() << ui.describe();
  EXPECT_TRUE(table->cellForRow({0, 0})->accessoryView());
  EXPECT_FALSE(table->cellForRow({0, 1})->accessoryView());  // the mark moved

  // The first change fails at the server, the second goes through.
  std::atomic<int> changes{0};
  // The address contains organisation 11 and user 42, the values from answerUser(). A change sent
  // before those details arrived could not name the organisation.
  server.patch(apiPath() + "/organizations/11/users/42/current_node",
               [&](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
                 response.contentType = "application/json";
                 // The old value is compared, so the first request sees 0 and fails; from the
                 // second on the change is accepted.
                 if (changes++ == 0) {
                   response.status = 500;
                   response.body = errorJSON("UC/SERVER");
                 } else {
                   response.body = R"({"user_id": 42, "org_exinfo": {"org_id": 11, "node_id": 3}})";
                 }
               });
  // The handler refers to changes by reference. Declared after it, this object is destroyed first
  // and stops the server while the counter still exists.
  const support::StopOnExit stopFirst(server);
  ASSERT_TRUE(ui.tap(selection->confirmButton()));
  settleUntil([&] {
    const auto texts = hudTexts(selection->view());
    return std::find(texts.begin(), texts.end(),
                     UCCLocalizedString("UCCCharacterSelectionViewController_Update_Fail")) != texts.end();
  });
  EXPECT_FALSE(UCCCharacterSelection::characterSelected());
  EXPECT_EQ(page->presentedViewController(), navigation);
  EXPECT_TRUE(afterSignIn().empty());

  // The server takes the choice but the flag that it was made cannot be written: the page stays,
  // to be confirmed again, and says the change was not saved.
  {
    // The refusal lasts to the end of this block, so the last confirmation outside it can write
    // the flag.
    support::RefusedFile refused(plat::UserDefaults::suite(UCCCharacterSelection::kSuiteName)->path());
    time.advance(support::seconds(support::kPastAnyNotice));
    ui.runAnimations();
    ASSERT_TRUE(ui.tap(selection->confirmButton()));
    // Both conditions are needed: changes == 2 shows that the server took this request, and the
    // text shows that the page has dealt with its answer.
    settleUntil([&] { return !hudTexts(selection->view()).empty() && changes == 2; });
    EXPECT_EQ(hudTexts(selection->view()), std::vector<std::string>{QYVPersonChange::notSavedText()});
    EXPECT_FALSE(UCCCharacterSelection::characterSelected());
    EXPECT_EQ(page->presentedViewController(), navigation);
    EXPECT_TRUE(afterSignIn().empty());
  }

  ASSERT_TRUE(ui.tap(selection->confirmButton()));
  // waitUntil() and not settleUntil(), because the selection page must have finished closing
  // before the check that nothing is presented.
  waitUntil([&] { return heard(UCCEventLoginSuccess); });
  EXPECT_TRUE(UCCCharacterSelection::characterSelected());
  EXPECT_FALSE(page->presentedViewController());
  EXPECT_EQ(afterSignIn(), (std::vector<std::string>{"sign-in hook", kMainPage, UCCEventLoginSuccess}));
  const auto patches = server.requests();
  // After the third confirmation the last request is the change itself. It carries node 3, from
  // the row marked last.
  EXPECT_EQ(Value::fromJSON(patches.back().body)["node_id"].integerValue(), 3);
}

TEST_F(LoginPageTest, AChosenIdentityIsNotAskedForAgain) {
  start("[" + property("open_choose_identity", "true") + "]");
  // The stored flag is what keeps the question away here; the two identities in the answer below
  // would otherwise bring up the selection page.
  ASSERT_TRUE(UCCCharacterSelection::setCharacterSelected(true));
  const auto page = open();
  answerUser(R"([{"node_id": 3, "node_name": "A", "node_full_name": "A"},
                 {"node_id": 4, "node_name": "B", "node_full_name": "B"}])");
  server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(42, "acc-1", "ref-1"));
  signInWith(page, "alice", "pw");
  settleUntil([&] { return heard(UCCEventLoginSuccess); });
  EXPECT_FALSE(page->presentedViewController());
  EXPECT_EQ(afterSignIn(), (std::vector<std::string>{"sign-in hook", kMainPage, UCCEventLoginSuccess}));
}

// pathText() is static and works on text alone, so this test needs neither the fixture nor a page.
TEST(CharacterPathText, SkipsTheFirstLevelsWhenFewerThanThereAre) {
  struct Case {
    const char* path;
    long level;
    const char* expected;
  };
  // "A|B|C|D" at 2 loses two parts and gives "CD". "A|B" at 2 would lose everything, so the whole
  // path stays. Levels 0 and -1 skip nothing, and an empty path gives an empty text.
  for (const Case& c : {Case{"A|B|C|D", 2, "CD"}, Case{"A|B", 2, "AB"}, Case{"A|B|C", 0, "ABC"},
                        Case{"A|B|C", -1, "ABC"}, Case{"Uni|Sci|Maths", 1, "SciMaths"}, Case{"", 1, ""}}) {
    EXPECT_EQ(UCCCharacterSelectionViewController::pathText(c.path, c.level), c.expected)
        << c.path << " at " << c.level;
  }
}

// ---- once per process

TEST_F(LoginPageTest, AGuestGoesStraightInOnceAndTheNextPageShowsTheForm) {
  start("[" + property("open_guest_mode", "true") + "]");
  const auto first = open();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->loginMode(), 1);
  EXPECT_TRUE(first->launchCover());
  // There is no "sign-in hook" in the sequence, since a guest has no user to hand to it.
  EXPECT_EQ(afterSignIn(), (std::vector<std::string>{kMainPage, UCCEventLoginSuccess}));

  // The same process opens the page a second time. The reset in the constructor is not repeated,
  // so the guest entry counts as used.
  const auto second = open();
  EXPECT_FALSE(second->launchCover());
  EXPECT_TRUE(ui.canTap(second->loginView()->loginButton())) << ui.describe();
  // Still the 2 entries of the first page: the second one neither opened the main page nor
  // announced anything.
  EXPECT_EQ(afterSignIn().size(), 2u);
}

TEST_F(LoginPageTest, AStoredSessionSignsInAutomaticallyOnceAfterTheFirstLaunch) {
  start();
  // Stores a session without going through the page. Together with the mark set next it meets both
  // conditions for the automatic sign-in.
  signIn();
  EXPECT_TRUE(suite()->setObject(Value(true), UCCLoginViewController::kNotFirstLaunchKey));
  const auto first = open();
  settleUntil([&] { return heard(UCCEventLoginSuccess); });
  EXPECT_TRUE(first->launchCover());  // the cover stays while the next page takes over
  EXPECT_EQ(afterSignIn(), (std::vector<std::string>{"sign-in hook", kMainPage, UCCEventLoginSuccess}));

  const auto second = open();
  EXPECT_FALSE(second->launchCover());
  // The first page left 3 entries, and a repeated sign-in would have added more.
  EXPECT_EQ(afterSignIn().size(), 3u);
}

TEST_F(LoginPageTest, TheUserCentresFilesAlsoCountAsAnEarlierLaunch) {
  start();
  signIn();  // leaves the user centre's files in its sandbox
  const auto sandbox = ZXUSandbox::sandboxWithDomain(std::string("com.vqj.uc"), std::string());
  ASSERT_FALSE(std::filesystem::is_empty(sandbox->docPath()));
  // With the mark unset, the files checked above are the only sign of an earlier launch, so the
  // sign-in below must be due to them.
  ASSERT_FALSE(suite()->boolForKey(UCCLoginViewController::kNotFirstLaunchKey));
  open();
  settleUntil([&] { return heard(UCCEventLoginSuccess); });
  EXPECT_EQ(afterSignIn(), (std::vector<std::string>{"sign-in hook", kMainPage, UCCEventLoginSuccess}));
}

TEST_F(LoginPageTest, AnEarlierLaunchWithoutAStoredSessionShowsTheForm) {
  start();
  // The opposite of the automatic case: the mark is there but no session, so the form shows
  // without a cover and nothing is announced.
  EXPECT_TRUE(suite()->setObject(Value(true), UCCLoginViewController::kNotFirstLaunchKey));
  const auto page = open();
  EXPECT_FALSE(page->launchCover());
  EXPECT_TRUE(ui.canTap(page->loginView()->loginButton()));
  EXPECT_TRUE(afterSignIn().empty());
}

// ---- the outside-platform strip

TEST_F(LoginPageTest, AnOutsidePlatformButtonSignsInThroughItsEntrysHandler) {
  start("[" + property("open_third_login", "true") + ", " + property("org", R"("X")") + "]");
  // Declared before the entries, whose handlers add to it by reference; each call is noted as
  // "platform@organisation", with "-" when no organisation is given.
  std::vector<std::string> calls;
  const auto entry = [&](const std::string& platform, int side) {
    return Value::dictionary(
        {{"icon", icon(side)},
         {"text", platform},
         {"platform", platform},
         {"handler", Value(std::make_shared<UCCThirdLoginEntryHandler>(
                         [&calls, platform, this](
                             const plat::ViewControllerPtr&, const std::optional<std::string>& org,
                             UCCThirdLoginEntryHandler::Success success, UCCThirdLoginEntryHandler::Failure) {
                           calls.push_back(platform + "@" + org.value_or("-"));
                           // The sign-in has to come before success(), which is given the current
                           // user.
                           signIn();
                           success(UCManager::getCurrentUser());
                         }))}});
  };
  // Sent before open(), because the page builds its buttons from the entries known at that moment.
  KQPWendel::instance()->triggerEventSync(
      Value(), "ThirdLoginDatas",
      Value::dictionary({{"datas", Value::array({entry("wechat", 40), entry("corp", 40)})}}));
  const auto page = open();
  const auto buttons = page->loginView()->thirdLoginButtons();
  ASSERT_EQ(buttons.size(), 2u);
  ASSERT_TRUE(ui.tap(buttons[1])) << ui.lastFailure();
  settleUntil([&] { return heard(UCCEventLoginSuccess); });
  // "corp" shows that the second button reached the second entry, and "X" that the handler was
  // given the configured organisation.
  EXPECT_EQ(calls, std::vector<std::string>{"corp@X"});
  EXPECT_EQ(afterSignIn(), (std::vector<std::string>{"sign-in hook", kMainPage, UCCEventLoginSuccess}));
  const auto* analytics = listener()->last("wendel_data_analytics_event");
  EXPECT_EQ(analytics->param["operate_name"], Value("uc_third_party_login"));
  EXPECT_EQ(analytics->param["operate_param"], Value(""));  // not one of the three named platforms

  // Entries replaced after the page was built: the old buttons match nothing and do nothing.
  KQPWendel::instance()->triggerEventSync(Value(), "ThirdLoginDatas",
                                          Value::dictionary({{"datas", Value::array({entry("qq", 40)})}}));
  // This button belonged to "wechat", which is no longer among the entries. The tap itself works,
  // but no handler is called and the count stays at 1.
  ASSERT_TRUE(ui.tap(buttons[0]));
  settle();
  EXPECT_EQ(calls.size(), 1u);
}

// ---- the login view

TEST_F(LoginPageTest, MaskThreeBuildsOnlyLogoFieldsAndButton) {
  start();
  // The mask 3 has the two lowest bits set. The view is built by itself, without a controller, so
  // it shows what the mask alone produces.
  const UCCLoginView view(3);
  EXPECT_TRUE(view.loginLogo());
  EXPECT_TRUE(view.usernameField() && view.passwordField() && view.loginButton());
  EXPECT_FALSE(view.selectORGButton() || view.ORGInformLabel() || view.dismissButton() ||
               view.signupButton() || view.resetPasswordButton() || view.thirdLoginScrollView());
  // Logo, two fields and the button make 4; a part built but not reachable through an accessor
  // would raise the number.
  EXPECT_EQ(view.subviews().size(), 4u);
  EXPECT_TRUE(view.usernameField()->isFirstField());
  EXPECT_TRUE(view.passwordField()->isSecureTextEntry());
}

TEST_F(LoginPageTest, TheStripHasAPageForEveryThreeEntriesAndArrowsToTheNext) {
  start(R"([{"name": "open_third_login", "value": true}, {"name": "open_third_login_text", "value": true}])");
  // The text over the strip and the entries arrive in separate events, both before the page is
  // opened.
  KQPWendel::instance()->triggerEventSync(Value(), "thirdLoginSummary",
                                          Value::dictionary({{"thirdLoginSummary", "Other ways"}}));
  struct Case {
    std::size_t entries;
    std::size_t pages;
  };
  // The pages are the entries divided by three and rounded up: 1 gives 1, 4 gives 2 and 7 gives 3.
  for (const Case& c : {Case{1, 1}, Case{4, 2}, Case{7, 3}}) {
    SCOPED_TRACE(c.entries);
    Value datas = Value::array();
    // The entries have neither platform nor handler, since the strip is only laid out here. Their
    // texts run "P0", "P1" and so on.
    for (std::size_t i = 0; i < c.entries; ++i)
      datas.push_back(Value::dictionary({{"icon", icon(40)}, {"text", "P" + std::to_string(i)}}));
    KQPWendel::instance()->triggerEventSync(Value(), "ThirdLoginDatas",
                                            Value::dictionary({{"datas", datas}}));
    const auto page = open();
    const auto view = page->loginView();
    EXPECT_EQ(page->fields() & (UCCLoginFieldThirdParty | UCCLoginFieldThirdPartyText),
              UCCLoginFieldThirdParty | UCCLoginFieldThirdPartyText);
    const auto& pages = view->thirdLoginPages();
    ASSERT_EQ(pages.size(), c.pages);
    const double width = view->bounds().size.width;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      // The pages lie side by side, each as wide as the view: page 0 starts at 0, page 1 at one
      // width, page 2 at two.
      EXPECT_EQ(pages[p]->frame().origin.x, static_cast<double>(p) * width);
      std::size_t arrows = 0, captions = 0;
      for (const auto& sub : pages[p]->subviews()) {
        if (sub->className() == "UCCArrowView") ++arrows;
        // Labels are told apart by the "P" with which the entries' texts begin. A sub-view that is
        // no label gives a null pointer and is passed over.
        if (const auto label = std::dynamic_pointer_cast<plat::Label>(sub);
            label && label->text().starts_with("P"))
          ++captions;
      }
      // The arrow points to a following page, so the last page has none, and a single page has
      // none either.
      EXPECT_EQ(arrows, p + 1 < pages.size() ? 1u : 0u) << "page " << p;
      // Seven entries are spread as 3, 3 and 1. The subtraction cannot go below zero, because the
      // number of pages was asserted before.
      EXPECT_EQ(captions, std::min<std::size_t>(3, c.entries - 3 * p)) << "page " << p;
    }
    // A single page leaves the content width at 0, so there is nothing to scroll; from two pages
    // on it covers them side by side.
    EXPECT_EQ(view->thirdLoginScrollView()->contentSize().width, c.pages >= 2 ? c.pages * width : 0);
    EXPECT_EQ(view->thirdLoginScrollView()->frame().size.height, 70);
    ASSERT_TRUE(view->thirdLoginInformView());
    // The last button can be tapped at once if there is a single page. With more it lies on a page
    // to the right, outside the visible part.
    EXPECT_TRUE(ui.canTap(view->thirdLoginButtons().back()) || c.pages > 1) << ui.describe();
  }
}

TEST_F(LoginPageTest, TheTopOffsetHoldsTheCentringOnlyAtItsInitialValue) {
  start();
  const auto view = open()->loginView();
  EXPECT_TRUE(view->centerConstraint().isActive());
  // Another offset than the initial one has to switch the centring off, as both constraints would
  // place the form vertically.
  view->setTopLayoutConstraints(20);
  EXPECT_FALSE(view->centerConstraint().isActive());
  EXPECT_EQ(view->topConstraint().offset(), 20);
  // Going back to the constant, which is 53, turns the centring on again; the check depends on the
  // value and not on how it was reached.
  view->setTopLayoutConstraints(UCCLoginView::kTopConstraintOffset);
  EXPECT_TRUE(view->centerConstraint().isActive());
  EXPECT_EQ(view->topLayoutConstraints(), 53);
}

TEST_F(LoginPageTest, AKeyboardOverTheBottomAreaLiftsTheFormAndHidesTheLogo) {
  start();
  const auto page = open();
  const auto view = page->loginView();
  // The height is optional and is dereferenced next, so its presence is asserted first.
  ASSERT_TRUE(view->bottomAreaHeight());
  const double area = *view->bottomAreaHeight();
  // The position before the first keyboard, against which the lifted and the returned form are
  // compared.
  const double fieldTop = view->usernameField()->frame().origin.y;

  // A keyboard no higher than the free area moves nothing.
  plat::Keyboard::shared().setHeight(area);
  ASSERT_TRUE(ui.tap(view->usernameField()));
  ui.runAnimations();
  EXPECT_EQ(view->topLayoutConstraints(), 53);
  EXPECT_EQ(view->loginLogo()->alpha(), 1);
  // The keyboard must go before its height is changed, so that the next tap brings it up anew at
  // the new height.
  view->endEditing(true);
  ui.runAnimations();

  // The keyboard now reaches 60 points above the free area, and the form moves up by just that:
  // from 53 to -7.
  plat::Keyboard::shared().setHeight(area + 60);
  ASSERT_TRUE(ui.tap(view->usernameField()));
  ui.runAnimations();
  EXPECT_EQ(view->topLayoutConstraints(), 53 - 60);
  // The logo is made transparent, not removed, so it can come back when the keyboard goes.
  EXPECT_EQ(view->loginLogo()->alpha(), 0);
  EXPECT_LT(view->usernameField()->frame().origin.y, fieldTop);

  view->endEditing(true);  // the keyboard goes: all returns
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(view->topLayoutConstraints(), 53);
  EXPECT_EQ(view->loginLogo()->alpha(), 1);
  // The same position as at the start, compared exactly: lifting and lowering must leave no
  // remainder.
  EXPECT_EQ(view->usernameField()->frame().origin.y, fieldTop);
}

}  // namespace
