// The user-centre component in a container: its page addresses, sign-out, guest mode, the
// initial-password check, the client environments, the virtual organisation and its events.
#include "usercenter/ui/UCCInitialPasswordMark.h"
#include "usercenter/ui/UCComponent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "UCComponentFixture.h"
#include "container/KQPBaseNavigationController.h"
#include "platform/files/UserDefaults.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/ProgressHUD.h"
#include "rest/VXRExtraErrorInfo.h"
#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/ReadingTimeSteps.h"
#include "support/RefusedWrite.h"
#include "usercenter/sdk/UCKeyChain.h"
#include "usercenter/sdk/UCKeyValueStore.h"
#include "usercenter/sdk/UCThirdPartyLoginAbility.h"
#include "usercenter/ui/UCCCharacterSelection.h"
#include "usercenter/ui/UCComponentHelper.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

// A failed request whose server body has the code.
plat::Error serverError(const std::string& code) {
  const auto body = VXRExtraErrorInfo::fromJSONValue(Value::dictionary({{"code", code}, {"message", "no"}}));
  return plat::Error(kVXRErrorDomain, 403, Value::dictionary({{kVXRErrorResponseKey, Value(body)}}));
}

std::shared_ptr<StandInPage> standIn(const plat::ViewControllerPtr& controller) {
  auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(controller);
  return std::dynamic_pointer_cast<StandInPage>(navigation ? navigation->viewControllers().front()
                                                           : controller);
}

// ---- pages

TEST_F(UCComponentTest, LoginOfShowTypeZeroOrNotANumberBecomesTheWindowRoot) {
  start();
  for (const std::string query : {"?show_type=0", "", "?show_type=abc"}) {
    go(std::string(UCCURILogin) + query);
    settle();
    const auto root = std::dynamic_pointer_cast<KQPBaseNavigationController>(window->rootViewController());
    ASSERT_TRUE(root) << query;
    const auto page = standIn(root);
    ASSERT_TRUE(page) << query;
    EXPECT_EQ(page->kind, "login");
    EXPECT_EQ(page->type, 0) << query;
    EXPECT_EQ(page, made.back());
  }
}

TEST_F(UCComponentTest, ModalLoginIsPresentedOnceUntilItIsDismissed) {
  start();
  const auto home = std::make_shared<plat::ViewController>();
  ui.show(home);
  go(UCCLoginViewControllerPresentURI);
  settle();
  const auto first = home->presentedViewController();
  ASSERT_TRUE(first);
  EXPECT_EQ(first, UCComponent::presentNav());
  EXPECT_EQ(standIn(first)->type, 1);

  go(UCCLoginViewControllerPresentURI);  // one is up: nothing new
  settle();
  EXPECT_EQ(home->presentedViewController(), first);

  standIn(first)->close();
  settle();
  EXPECT_FALSE(home->presentedViewController());
  EXPECT_FALSE(UCComponent::presentNav());

  go(UCCLoginViewControllerPresentURI);
  settle();
  const auto second = home->presentedViewController();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
}

TEST_F(UCComponentTest, ModalLoginTakenAwayByItsPresenterDoesNotBlockTheNext) {
  start();
  const auto home = std::make_shared<plat::ViewController>();
  ui.show(home);
  go(UCCLoginViewControllerPresentURI);
  settle();
  home->dismissViewController(false);  // not through the page's own close
  settle();
  go(UCCLoginViewControllerPresentURI);
  settle();
  EXPECT_TRUE(home->presentedViewController());
}

TEST_F(UCComponentTest, LoginOfAnotherShowTypeIsMadeButNotShown) {
  start();
  const auto home = std::make_shared<plat::ViewController>();
  ui.show(home);
  go(std::string(UCCURILogin) + "?show_type=2");
  settle();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->type, 2);
  EXPECT_EQ(window->rootViewController(), home);
  EXPECT_FALSE(home->presentedViewController());
}

TEST_F(UCComponentTest, LoginPagesCarryTheComponentsReplacementAddress) {
  start();
  component()->setThirdLoginURI(std::string("cmp://t.pages/sso"));
  go(UCCURILogin);
  settle();
  EXPECT_EQ(made.back()->thirdLoginURI, "cmp://t.pages/sso");
}

TEST_F(UCComponentTest, ChangePasswordAndCompleteInfoArePushedOnTheSourcesNavigation) {
  start();
  const auto source = std::make_shared<plat::ViewController>();
  const auto navigation = ui.showInNavigation(source);
  for (const std::string address : {UCCURIChangePasswordViewController, UCCURICompleteInfo}) {
    go(address, Value::dictionary({{UCComponent::kSourceControllerKey, Value(source)}}));
    ui.runAnimations();
    const auto page = std::dynamic_pointer_cast<StandInPage>(navigation->topViewController());
    ASSERT_TRUE(page) << address;
    EXPECT_EQ(page->type, 0);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    navigation->popViewController(false);
  }
  EXPECT_EQ(made[0]->kind, "change_password");
  EXPECT_EQ(made[1]->kind, "complete_info");
}

TEST_F(UCComponentTest, ChangePasswordWithoutANavigationControllerShowsNothing) {
  start();
  const auto source = ui.show(std::make_shared<plat::ViewController>());
  go(UCCURIChangePasswordViewController,
     Value::dictionary({{UCComponent::kSourceControllerKey, Value(source)}}));
  go(UCCURIChangePasswordViewController);  // no source at all
  settle();
  EXPECT_EQ(window->rootViewController(), source);
  EXPECT_FALSE(source->presentedViewController());
}

TEST_F(UCComponentTest, OutsideLoginSuccessAnnouncesTheSignInAndAnswersNoPage) {
  start();
  EXPECT_FALSE(KQPWendel::instance()->getPage(KQPPageUri::pageURIWithURL(UCCURIThirdLoginSuccess)));
  EXPECT_EQ(listener()->names(), std::vector<std::string>{UCCEventLoginSuccess});
  EXPECT_FALSE(
      KQPWendel::instance()->getPage(KQPPageUri::pageURIWithURL("cmp://com.jw.vqj.uc_component/nowhere")));
}

// ---- sign-out

TEST_F(UCComponentTest, SignOutEndsTheLocalSessionAndAnnouncesItWhateverTheServerSays) {
  struct Case {
    int status;
    std::string body;
    const char* success;
  };
  for (const Case& c : {Case{204, "", "YES"}, Case{500, errorJSON("UC/LOGOUT_FAILURE"), "NO"}}) {
    SCOPED_TRACE(c.status);
    UCComponent::resetProcessState();
    KQPWendel::resetInstance();
    start(R"([{"name": "open_guest_mode", "value": true}])");
    signIn();
    ASSERT_TRUE(UCCCharacterSelection::setCharacterSelected(true));
    server.respond("DELETE", apiPath() + "/tokens/acc-1", c.status, c.body);

    // Resolving the address signs out and answers no page.
    EXPECT_FALSE(KQPWendel::instance()->getPage(KQPPageUri::pageURIWithURL(UCCURILogout)));
    settleUntil([&] { return listener()->last("sign-out hook") != nullptr; });

    // The event, then the container's sign-out: the component's own hook sends the analytics.
    EXPECT_EQ(listener()->names(),
              (std::vector<std::string>{UCCEventLogout, "wendel_data_analytics_event", "sign-out hook"}));
    const Value expected =
        Value::dictionary({{"success", c.success}, {"ucc_parameter_guest_mode_key", true}});
    EXPECT_EQ(listener()->last(UCCEventLogout)->param, expected);
    EXPECT_EQ(listener()->last("sign-out hook")->param, expected);
    EXPECT_EQ(listener()->last("wendel_data_analytics_event")->param,
              Value::dictionary({{"operate_name", "uc_logout"}, {"operate_param", ""}}));

    EXPECT_FALSE(UCManager::getCurrentUser());
    EXPECT_FALSE(UCManager::isAuthenticated());
    EXPECT_FALSE(UCKeyChain::lastLoginMacToken());
    EXPECT_FALSE(UCCCharacterSelection::characterSelected());
    listener()->entries.clear();
  }
}

TEST_F(UCComponentTest, SignOutShowsItsProgressAndAFailureUntilItCanBeRead) {
  writeText("UCCLogout_loading", "Signing out");
  writeText("UC/LOGOUT_FAILURE", "The server kept you signed in");
  start();
  ui.show(std::make_shared<plat::ViewController>());
  signIn();
  server.respond("DELETE", apiPath() + "/tokens/acc-1", 500, errorJSON("UC/LOGOUT_FAILURE"));
  const auto top = window->rootViewController()->view();

  go(UCCURILogout);
  auto huds = plat::ProgressHUD::allHUDsForView(top);
  ASSERT_EQ(huds.size(), 1u);
  const auto hud = huds[0];
  EXPECT_EQ(hud->mode(), plat::ProgressHUD::Mode::Indeterminate);
  EXPECT_EQ(hud->labelText(), "Signing out");

  ASSERT_TRUE(support::runMainUntil([&] { return listener()->last(UCCEventLogout) != nullptr; }));
  EXPECT_EQ(hud->mode(), plat::ProgressHUD::Mode::Text);
  EXPECT_EQ(hud->detailsLabelText(), "The server kept you signed in");
  // Two seconds, or longer while the sentence takes longer to read.
  const double shown = plat::ReadingTime::secondsToShow(hud->labelText() + "\n" + hud->detailsLabelText(),
                                                        UCComponent::kLogoutFailureNoticeDelay);
  EXPECT_GT(shown, 2);
  time.advance(support::seconds(shown - 0.1));
  EXPECT_TRUE(hud->isShown());
  time.advance(support::seconds(0.4));  // hidden, then faded out
  EXPECT_FALSE(hud->isShown());
  EXPECT_TRUE(plat::ProgressHUD::allHUDsForView(top).empty());
}

// The store cannot take the token's removal (a full disk, a store that cannot be opened): the
// sign-out is done all the same, in memory and at the server, and the person reads that this
// device could not clear the sign-in, so the next person knows.
TEST_F(UCComponentTest, ASignOutWhoseTokenTheStoreCannotLetGoIsDoneAndSaysSo) {
  {
    std::ifstream table(
        std::filesystem::path(shipped_) / "UCComponentBundle.bundle/en.lproj/Localizable.strings",
        std::ios::binary);
    f.write("UCComponentBundle.bundle/en.lproj/Localizable.strings",
            std::string(std::istreambuf_iterator<char>(table), {}));
    plat::LocalizedStrings::clearCache();
  }
  start();
  ui.show(std::make_shared<plat::ViewController>());
  signIn();
  server.respond("DELETE", apiPath() + "/tokens/acc-1", 204, "");
  const auto top = window->rootViewController()->view();
  const std::string db = UCKeyChain::keyValueStore()->path();
  UCKeyChain::reset();
  std::filesystem::rename(db, db + ".aside");
  support::RefusedFile refused(db);

  go(UCCURILogout);
  ASSERT_TRUE(support::runMainUntil([&] { return listener()->last(UCCEventLogout) != nullptr; }));
  EXPECT_EQ(listener()->last(UCCEventLogout)->param["success"], Value("YES"));
  EXPECT_FALSE(UCManager::getCurrentUser());
  EXPECT_FALSE(UCManager::isAuthenticated());
  std::size_t deletes = 0;
  for (const auto& request : server.requests())
    deletes += request.method == "DELETE" && request.path == apiPath() + "/tokens/acc-1" ? 1 : 0;
  EXPECT_EQ(deletes, 1u);
  const auto huds = plat::ProgressHUD::allHUDsForView(top);
  ASSERT_EQ(huds.size(), 1u);
  EXPECT_EQ(huds[0]->detailsLabelText(), "Signed out, but the sign-in could not be cleared from this device");

  refused.lift();
  std::filesystem::rename(db + ".aside", db);
  UCKeyChain::reset();
}

TEST_F(UCComponentTest, ASignOutForgetsTheStoredTokenBeforeTheServerAnswers) {
  start();
  ui.show(std::make_shared<plat::ViewController>());
  signIn();
  ASSERT_TRUE(UCKeyChain::lastLoginMacToken());
  const support::Gate answered;
  server.del(apiPath() + "/tokens/acc-1", [answered](const auto&, auto& response) {
    answered.wait();
    response.status = 503;
  });
  server.clearRequests();

  go(UCCURILogout);
  ASSERT_TRUE(support::runMainUntil([&] { return server.requestCount() > 0; }));
  // Were the app to end now, the next launch would find nobody to sign in.
  EXPECT_FALSE(UCKeyChain::lastLoginMacToken());
  UCKeyChain::reset();
  EXPECT_FALSE(UCKeyChain::lastLoginMacToken());

  answered.open();
  ASSERT_TRUE(support::runMainUntil([&] { return listener()->last(UCCEventLogout) != nullptr; }));
  EXPECT_EQ(listener()->last(UCCEventLogout)->param["success"], Value("NO"));
  EXPECT_FALSE(UCManager::getCurrentUser());
  EXPECT_FALSE(UCManager::isAuthenticated());
}

// A sign-in that finished while the sign-out waited for the server (another person's, or the same
// person's again with another token) is the session now: the sign-out ends nothing of it, and
// none of the sign-out's events (which would stop his IM and open the login page) reach him.
TEST_F(UCComponentTest, ASignInFinishedWhileTheSignOutRanHearsNoneOfItsEvents) {
  struct Case {
    const char* name;
    std::uint64_t uid;
    int withdrawal;
  };
  for (const Case& c : {Case{"bob", 7, 204}, Case{"alice", 42, 500}}) {
    SCOPED_TRACE(c.name);
    UCComponent::resetProcessState();
    KQPWendel::resetInstance();
    start();
    ui.show(std::make_shared<plat::ViewController>());
    const auto top = window->rootViewController()->view();
    signIn();
    const support::Gate answered;
    server.del(apiPath() + "/tokens/acc-1", [answered, status = c.withdrawal](const auto&, auto& response) {
      answered.wait();
      response.status = status;
    });
    server.clearRequests();
    listener()->entries.clear();

    go(UCCURILogout);
    ASSERT_TRUE(support::runMainUntil([&] { return server.requestCount() > 0; }));
    server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(c.uid, "acc-2", "ref-2"));
    std::shared_ptr<UCCurrentUser> signedIn;
    UCManager::login(
        std::string(c.name), std::string("s3cret-pass"), [&](const auto& user) { signedIn = user; },
        [](const plat::Error&) {});
    ASSERT_TRUE(support::runMainUntil([&] { return signedIn != nullptr; }));
    answered.open();
    settleUntil([&] { return support::nothingLeftToRun(); });

    EXPECT_EQ(listener()->last(UCCEventLogout), nullptr);
    EXPECT_EQ(listener()->last("sign-out hook"), nullptr);
    // Nor does a failure of the sign-out stand over his screen.
    EXPECT_TRUE(plat::ProgressHUD::allHUDsForView(top).empty());
    ASSERT_EQ(UCManager::getCurrentUser(), signedIn);
    EXPECT_EQ(signedIn->macToken()->accessToken(), "acc-2");
    ASSERT_TRUE(UCKeyChain::lastLoginMacToken());
    EXPECT_EQ(UCKeyChain::lastLoginMacToken()->accessToken(), "acc-2");
    EXPECT_TRUE(UCManager::isAuthenticated());
    listener()->entries.clear();
  }
}

// ---- guest mode

TEST_F(UCComponentTest, GuestModeNamesTheOrganisationToTheServiceHostsOnly) {
  struct Case {
    const char* properties;
    bool named;
  };
  const Case cases[] = {
      {R"([{"name": "open_guest_mode", "value": true}, {"name": "org", "value": "campus"}])", true},
      {R"([{"name": "open_guest_mode", "value": true}, {"name": "org", "value": " "}])", false},
      {R"([{"name": "open_guest_mode", "value": false}, {"name": "org", "value": "campus"}])", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.properties);
    KQPWendel::resetInstance();
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    start(c.properties);
    plat::URLRequest ours(server.baseUrl() + "/uc/v0.93/users/1");
    plat::URLRequest elsewhere("https://elsewhere.example/page");
    elsewhere.headers["Orgname"] = "kept";
    ZXUHTTPRequestHandlePool::sharedPool().HandleBeforeRequest(ours);
    ZXUHTTPRequestHandlePool::sharedPool().HandleBeforeRequest(elsewhere);
    EXPECT_EQ(ours.headers.contains("Orgname"), c.named);
    if (c.named) {
      EXPECT_EQ(ours.headers["Orgname"], "campus");
    }
    EXPECT_EQ(elsewhere.headers["Orgname"], "kept");
  }
}

TEST_F(UCComponentTest, GuestDeniedWhileSignedOutPresentsTheLogin) {
  start(R"([{"name": "open_guest_mode", "value": true}, {"name": "org", "value": "campus"}])");
  const auto home = ui.show(std::make_shared<plat::ViewController>());
  const plat::URLRequest request(server.baseUrl() + "/forum");
  auto& pool = ZXUHTTPRequestHandlePool::sharedPool();

  EXPECT_EQ(component()->handleError(serverError("UC/SOMETHING_ELSE"), request), 0);
  EXPECT_EQ(component()->handleError(plat::Error("NSURLErrorDomain", -1001), request), 0);
  settle();
  EXPECT_FALSE(home->presentedViewController());

  EXPECT_EQ(pool.handleError(serverError("FORUM/GUEST_ACCESS_DENIED"), request), 0);
  settle();
  const auto presented = home->presentedViewController();
  ASSERT_TRUE(presented);
  EXPECT_EQ(standIn(presented)->type, 1);
  EXPECT_EQ(component()->handleNoAuthorization(request), 0);
}

TEST_F(UCComponentTest, GuestDeniedWhileSignedInDoesNothing) {
  start(R"([{"name": "open_guest_mode", "value": true}, {"name": "org", "value": "campus"}])");
  const auto home = ui.show(std::make_shared<plat::ViewController>());
  signIn();
  // Reported from a request's own thread, as the pool does.
  std::optional<long long> answer;
  std::thread([&] {
    answer =
        component()->handleError(serverError("UC/GUEST_ACCESS_DENIED"), plat::URLRequest(server.baseUrl()));
  }).join();
  settle();
  EXPECT_EQ(answer, 0);
  EXPECT_FALSE(home->presentedViewController());
  EXPECT_TRUE(made.empty());
}

// ---- the initial-password check

TEST_F(UCComponentTest, AnInitialPasswordForcesTheChangePageFiveSecondsAfterSignIn) {
  struct Case {
    std::string mark;  // the JSON value of the realm's mark
    bool forced;
  };
  const Case cases[] = {{R"("TRUE")", true}, {R"("yes")", true},    {R"("1")", true}, {R"(" true")", true},
                        {"true", false},     {R"("false")", false}, {R"("0")", false}};
  start();
  const auto home = ui.show(std::make_shared<plat::ViewController>());
  signIn();
  settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    auto users = std::make_shared<FakeUserLookup>();
    users->record = Value::fromJSON(
        R"({"user_id": 42, "realm_exinfo": {"uc.vqj.jw.is_initialization_password": )" + c.mark + "}}");
    UCManager::injectManager(users);
    KQPWendel::instance()->triggerEventSync(Value(), KEY_ADAPTER_LONIN_EVENT, Value::dictionary());
    time.advance(4900ms);
    EXPECT_TRUE(users->questions().empty());
    time.advance(100ms);  // the lookup runs and answers within the step
    settle();
    EXPECT_EQ(users->questions(), std::vector<std::string>{"42/uc.vqj.jw"});
    const auto presented = home->presentedViewController();
    EXPECT_EQ(presented != nullptr, c.forced);
    if (presented) {
      EXPECT_EQ(standIn(presented)->kind, "change_password");
      EXPECT_EQ(standIn(presented)->type, 1);
      home->dismissViewController(false);
      settle();
    }
  }
}

TEST_F(UCComponentTest, AnOwedMarkClearingIsMadeAtTheNextSignInBeforeTheChangeIsForced) {
  start();
  const auto home = ui.show(std::make_shared<plat::ViewController>());
  signIn();
  settle();
  // The last forced change could not clear the mark; the user centre takes it now.
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(
      Value(true), std::string(UCCInitialPasswordMark::kOwedKeyPrefix) + "42"));
  server.respond("PATCH", apiPath() + "/users/42", 200, R"({"user_id": 42})");
  auto users = std::make_shared<FakeUserLookup>();
  users->record =
      Value::fromJSON(R"({"user_id": 42, "realm_exinfo": {"uc.vqj.jw.is_initialization_password": "true"}})");
  UCManager::injectManager(users);
  KQPWendel::instance()->triggerEventSync(Value(), KEY_ADAPTER_LONIN_EVENT, Value::dictionary());
  time.advance(5s);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [] { return !UCCInitialPasswordMark::owed(42); }));
  settle();
  std::vector<LoopbackHttpRequest> patches;
  for (const auto& request : server.requests())
    if (request.method == "PATCH" && request.path == apiPath() + "/users/42") patches.push_back(request);
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_FALSE(
      Value::fromJSON(patches[0].body)["realm_exinfo"]["uc.vqj.jw.is_initialization_password"].boolValue());
  EXPECT_TRUE(users->questions().empty());
  EXPECT_FALSE(home->presentedViewController());
}

TEST_F(UCComponentTest, AFailedUserLookupShowsNothing) {
  start();
  const auto home = ui.show(std::make_shared<plat::ViewController>());
  signIn();
  auto users = std::make_shared<FakeUserLookup>();  // no record: every lookup fails
  UCManager::injectManager(users);
  KQPWendel::instance()->triggerEventSync(Value(), KEY_ADAPTER_LONIN_EVENT, Value::dictionary());
  time.advance(5s);
  settle();
  EXPECT_EQ(users->questions().size(), 1u);
  EXPECT_FALSE(home->presentedViewController());
}

// ---- environments, virtual organisation, events

TEST_F(UCComponentTest, ContainerEnvironmentsSelectTheClientEnvironments) {
  using E = UCComponent::ServiceEnvironments;
  EXPECT_EQ(UCComponent::serviceEnvironmentsFor(16), (E{16, 16, 5}));
  EXPECT_EQ(UCComponent::serviceEnvironmentsFor(10), (E{10, 10, 3}));
  EXPECT_EQ(UCComponent::serviceEnvironmentsFor(8), (E{4, 2, 4}));
  for (const int other : {5, 1, 9})
    EXPECT_EQ(UCComponent::serviceEnvironmentsFor(other), (E{2, 4, 3})) << other;

  start("[]", 5);  // the component sets them at start
  EXPECT_EQ(UCEnvironment::currentServiceEnvironment(), 2);
  EXPECT_EQ(CSEnvironment::currentServiceEnvironment(), 4);
  EXPECT_EQ(VORGEnvironment::serverEnvironment(), 3);
}

TEST_F(UCComponentTest, AVirtualOrganisationLearnsTheSignedInUser) {
  LogCapture log;
  start(R"([{"name": "v_org", "value": "campus-v"}])");
  const auto manager = VORGManager::currentManager();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->name(), "campus-v");

  KQPWendel::instance()->triggerEventSync(Value(), KEY_ADAPTER_LONIN_EVENT, Value::dictionary());
  settleUntil([&] {
    for (const auto& line : log.lines())
      if (line.message.find(UCComponent::kVORGFailureLog) != std::string::npos) return true;
    return false;
  });

  server.respond("GET", apiPath() + "/users/42", 500, errorJSON("UC/USER_NOT_EXIST"));
  signIn();
  KQPWendel::instance()->triggerEventSync(Value(), KEY_ADAPTER_LONIN_EVENT, Value::dictionary());
  settleUntil([&] { return manager->currentUid() == 42; });
}

TEST_F(UCComponentTest, ChangeAvatarTakesOnlyWhatEachEventGives) {
  start();
  const auto source = ui.show(std::make_shared<plat::ViewController>());
  const Value caller = Value::dictionary({{UCComponent::kSourceControllerKey, Value(source)}});
  const plat::Image picture = plat::Image::fromPixels(2, 2, plat::Data(16, 255));
  auto wendel = KQPWendel::instance();

  wendel->triggerEventSync(caller, UCCEventStartChangeAvatar,
                           Value::dictionary({{"image", plat::ImageObject::value(picture)}, {"uid", 7}}));
  wendel->triggerEventSync(caller, UCCEventStartChangeAvatar, Value::dictionary({{"uid", 8}}));
  wendel->triggerEventSync(caller, UCCEventStartChangeAvatar,
                           Value::dictionary({{"uid", "9"}}));  // not a number
  wendel->triggerEventSync(Value::dictionary(), UCCEventStartChangeAvatar, Value::dictionary({{"uid", 10}}));

  ASSERT_EQ(avatarRequests.size(), 2u);
  EXPECT_EQ(avatarRequests[0].uid, 7u);
  EXPECT_EQ(avatarRequests[0].parentController, source);
  EXPECT_FALSE(avatarRequests[0].placeholderImage.isEmpty());
  EXPECT_EQ(avatarRequests[1].uid, 8u);
  EXPECT_TRUE(avatarRequests[1].placeholderImage.isEmpty());  // the first event's image stays with it
}

TEST_F(UCComponentTest, EventsAreStoredOrPassedOnAsNotifications) {
  start();
  auto wendel = KQPWendel::instance();
  const Value datas = Value::dictionary({{"datas", Value::array({Value::dictionary({{"type", "wx"}})})}});
  wendel->triggerEventSync(Value(), "ThirdLoginDatas", datas);
  wendel->triggerEventSync(Value(), "thirdLoginSummary",
                           Value::dictionary({{"thirdLoginSummary", "Other ways"}}));
  EXPECT_EQ(component()->thirdLoginDatas(), datas);
  EXPECT_EQ(component()->thirdLoginSummary(), "Other ways");
  wendel->triggerEventSync(Value(), "thirdLoginSummary", Value::dictionary());
  EXPECT_FALSE(component()->thirdLoginSummary());

  std::vector<std::pair<std::string, Value>> posted;
  const auto observer = std::make_shared<int>();
  auto center = plat::NotificationCenter::defaultCenter();
  for (const char* name : {UCCSelectOrgDidFinishedNotification, UCCRegisterFinishNotification})
    center->addObserver(observer, name, [&posted, name](const plat::Notification& n) {
      posted.emplace_back(name, n.userInfo);
    });
  const Value org = Value::dictionary({{"org_id", 5}, {"org_name", "School"}, {"org_short_spell", "s"}});
  wendel->triggerEventSync(Value(), "event_ims_select_virtual_org_result", org);
  wendel->triggerEventSync(Value(), UCCEventRegisterFinish, Value::dictionary({{"mobile", "139"}}));
  center->removeObserver(observer.get());
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0], (std::pair<std::string, Value>{UCCSelectOrgDidFinishedNotification, org}));
  EXPECT_EQ(posted[1].first, UCCRegisterFinishNotification);
  EXPECT_EQ(posted[1].second["mobile"], "139");
}

// Claims the addresses of its own scheme.
class SchemeLoginAbility : public UCThirdPartyLoginAbility {
 public:
  bool handleOpenURL(const std::string& url) override {
    opened.push_back(url);
    return url.rfind("wx123://", 0) == 0;
  }
  void authorize(const UCThirdLoginParam&, AuthorizationCompletion) override {}
  void thirdLoginWithParam(const UCThirdLoginParam&, AuthorizationCompletion) override {}
  void getUserInfo(const UCThirdLoginParam&, std::function<void(const plat::Value&)>) override {}
  std::vector<std::string> opened;
};

TEST_F(UCComponentTest, OpenedAddressesGoToTheOutsidePlatformProvider) {
  start();
  auto system = std::dynamic_pointer_cast<KQPSystemEventCom>(
      KQPWendel::instance()->getComponent(KQPWendel::kSystemEventComponentId));
  ASSERT_TRUE(system);
  LogCapture log;
  EXPECT_FALSE(system->setApplicationHandleOpenURL(Value(), Value("wx123://auth?code=1")));
  bool logged = false;
  for (const auto& line : log.lines())
    logged = logged || line.message.find(UCManager::kNoThirdLoginAbilityLog) != std::string::npos;
  EXPECT_TRUE(logged);

  auto ability = std::make_shared<SchemeLoginAbility>();
  ASSERT_TRUE(UCManager::injectThirdLoginAbility(ability));
  EXPECT_TRUE(system->setApplicationHandleOpenURL(Value(), Value("wx123://auth?code=1")));
  EXPECT_FALSE(system->setApplicationOpenURL(Value(), Value("other://x"), Value("com.other"), Value()));
  EXPECT_EQ(ability->opened, (std::vector<std::string>{"wx123://auth?code=1", "other://x"}));
}

TEST_F(UCComponentTest, ContentServiceHostChangesMoveTheAvatarCDN) {
  start();
  component()->changeCSHostURL("http://127.0.0.1:9/cdn");
  EXPECT_EQ(UCEnvironment::currentAvatarCDNURL().value_or("").rfind("http://127.0.0.1:9/cdn", 0), 0u);
}

}  // namespace
