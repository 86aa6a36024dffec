// The sign-in screen driven like a person would, against a loopback account service.

#include <gtest/gtest.h>

#include "LoginFixture.h"
#include "appframework/TipCenter.h"
#include "elearning/account/Login/LoginController.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/LoadingCtrl.h"
#include "platform/files/Keychain.h"
#include "platform/image/Image.h"
#include "platform/net/URLError.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Keyboard.h"

namespace {

// Builds a picture whose width is its identity: the tests tell the service's pictures apart by
// pixelWidth() alone. The pixel buffer is 10 rows of 4 bytes per pixel, hence width * 40, so a
// width of 60 takes 2400 bytes.
std::string picture(int width) {
  const plat::Image image = plat::Image::fromPixels(width, 10, plat::Data(std::size_t(width) * 40, 0x7f));
  return plat::base64Encode(image.encodePNG());
}

// The service's error envelope. The message is put between quotes without escaping, so it must
// hold no quote or backslash, while data goes in as raw JSON: an object from codeDemand(), or the
// word null when the refusal carries nothing.
std::string refusal(long long code, const std::string& message, const std::string& data = "null") {
  return R"({"Code": )" + std::to_string(code) + R"(, "Message": ")" + message + R"(", "Data": )" + data +
         "}";
}

// The payload that asks for a code. It serves two roads: as the Data of a refused sign-in, and as
// the body of a successful answer when the code screen fetches another picture.
std::string codeDemand(int width) {
  return R"({"HasCode": true, "Image": ")" + picture(width) + R"(", "SessionId": "sess-1"})";
}

class LoginControllerTest : public LoginFixture {
 protected:
  // The reloader is installed through a static call and captures this fixture, so it has to be set
  // anew for each test; otherwise the count would not land in this test's offlineReloads.
  LoginControllerTest() {
    LoginController::setOfflineDataReloader([this] { ++offlineReloads; });
  }
  // Stands for one visit to the screen. A second call in the same test builds a new controller in
  // a new navigation, so whatever its fields then show was read from storage. The animations are
  // run out here so that frames can be compared right away.
  std::shared_ptr<LoginController> open() {
    login = std::make_shared<LoginController>();
    nav = ui.showInNavigation(login);
    ui.runAnimations();
    return login;
  }
  // Empties both fields first, because opening the screen may already have filled them from an
  // earlier sign-in. An empty argument leaves its field empty. A failed ASSERT in here ends this
  // helper, not the test that called it.
  void fill(const std::string& account, const std::string& password) {
    login->accountTextField()->setText("");
    login->passwordTextField()->setText("");
    if (!account.empty()) {
      ASSERT_TRUE(ui.type(login->accountTextField(), account));
    }
    if (!password.empty()) {
      ASSERT_TRUE(ui.type(login->passwordTextField(), password));
    }
  }
  bool press() { return ui.tap(login->loginButton()); }
  // The result of the wait is dropped on purpose: after a time-out the optional is simply empty,
  // and the callers assert on that.
  std::optional<UIDriver::AlertInfo> waitForAlert() {
    waitFor([&] { return ui.currentAlert().has_value(); });
    return ui.currentAlert();
  }
  // Looks at what the login screen presents at this moment, so the result is null before the code
  // screen opens, after it closes, and when another kind of screen is presented. It is asked
  // afresh at each use rather than kept.
  std::shared_ptr<LoginAuthCodeViewController> codeScreen() const {
    return std::dynamic_pointer_cast<LoginAuthCodeViewController>(login->presentedViewController());
  }
  // Reads the stored item directly instead of asking the controller, so a test sees what was
  // really written. The optional is empty when there is no such item.
  static std::optional<std::string> keychainPassword() {
    return plat::Keychain::shared()->getString(OZBSDKSettings::current().keychainService,
                                               LoginController::kPasswordItemName);
  }
  const appfw::TipCenter& tips() const { return appfw::TipCenter::shared(); }

  // Also the usual sign that a sign-in has run through: several tests wait for it to reach 1
  // before they look at what was stored.
  int offlineReloads = 0;
  std::shared_ptr<LoginController> login;
  std::shared_ptr<plat::NavigationController> nav;
};

TEST_F(LoginControllerTest, TheFormFollowsTheScreenHeight) {
  // Replaces the shipped logo with one of known size, 120 by 50, because the frames below are
  // computed from it.
  resources.writeImage("elearning2Bundle.bundle/login_logo.png", 120, 50);
  struct Case {
    double height;
    std::string background;
    double logoTop;
  };
  for (const Case& c :
       {Case{568, "login_bg-568h", 78}, Case{480, "login_bg", 38}, Case{667, "login_bg", 38}}) {
    // Must come before open(), since the background and the logo's position are chosen from the
    // height when the screen is built. A height of 568 alone gets the tall background and the
    // lower logo; 667, though taller, is treated like 480.
    setScreenHeight(c.height);
    open();
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(login->navigationView()->isHidden());
    EXPECT_EQ(login->bgImageView()->image().name(), c.background);
    const double width = login->view()->frame().size.width;
    // The logo is centred and the rest hangs below it. With a view 320 wide its x is (320 - 120) /
    // 2 = 100. With a top of 78 the container starts at 78 + 50 + 17 = 145, with a top of 38 at
    // 105, and the button follows 15 below the container.
    EXPECT_EQ(login->logoImageView()->frame(), (plat::Rect{{(width - 120) / 2, c.logoTop}, {120, 50}}));
    EXPECT_EQ(login->logoImageOriginY(), c.logoTop);
    EXPECT_EQ(login->containerView()->frame().y(), c.logoTop + 50 + 17);
    EXPECT_EQ(login->loginButton()->frame().y(), login->containerView()->frame().maxY() + 15);
    // The origin frame is the button's place at rest, which the keyboard test uses to work out how
    // much room there is.
    EXPECT_EQ(login->loginBtnOriginFrame(), login->loginButton()->frame());
    EXPECT_EQ(login->loginButton()->currentTitle(), "登录");
    EXPECT_EQ(login->passwordTextField()->placeholder(), "密码");
    EXPECT_TRUE(login->passwordTextField()->isSecureTextEntry());
  }
}

TEST_F(LoginControllerTest, ProjectsChooseThePlaceholderTheSolutionAndTheBottomLine) {
  serveSignIn();
  struct Case {
    std::string project;
    std::string placeholder;
    std::string solution;
    std::string line;
  };
  const std::string ids =
      "<key>ProjectIDs</key><dict><key>ProjectId_Tolm</key><string>P-T</string>"
      "<key>ProjectId_Ravu</key><string>P-R</string><key>ProjectId_JWU</key><string>P-J</string>"
      "<key>ProjectId_ZUQ</key><string>P-Z</string><key>ProjectId_Gorsk</key><string>P-G</string></dict>";
  const std::string support = "技术支持：Tovo科技";
  // The first id has blanks around it and still has to match P-T. P-X is in no ProjectIDs entry
  // and shows the defaults: the plain placeholder, an empty solution and the support line.
  const std::vector<Case> cases = {{" P-T ", "身份证/手机号/邮箱", "", support},
                                   {"P-R", "身份证/手机号/邮箱", "", "合作伙伴：Ravu学院"},
                                   {"P-J", "Tovo工号", "ytdxriiu", support},
                                   {"P-Z", "Tovo工号", "ytdxriiu", support},
                                   {"P-G", "学号", "gorsk", support},
                                   {"P-X", "身份证", "", support}};
  for (const Case& c : cases) {
    // This and declareProject() both drop the AppConfig instance, so the screen opened next reads
    // the new entries and the new project id rather than those of the previous case.
    writeConfig(ids);
    declareProject(c.project);
    open();
    EXPECT_EQ(login->accountTextField()->placeholder(), c.placeholder) << c.project;
    EXPECT_EQ(login->appNameLabel()->text(), c.line) << c.project;

    fill("alice", "pw");
    // The server's log runs on through all the cases, so the test compares with the count before
    // the press and expects exactly one more token request.
    const auto before = requestsTo("/v1/oauth/token").size();
    ASSERT_TRUE(press()) << ui.lastFailure();
    ASSERT_TRUE(waitFor([&] { return defaults()->boolForKey(LoginController::kUserLoginKey); })) << c.project;
    // Takes the flag back before the next case. Left at true, it would end the next wait at once,
    // before that case's own request had been made.
    EXPECT_TRUE(defaults()->setObject(plat::Value(false), LoginController::kUserLoginKey));
    const auto tokens = requestsTo("/v1/oauth/token");
    ASSERT_EQ(tokens.size(), before + 1);
    EXPECT_EQ(tokens.back().param("solution"), c.solution) << c.project;
  }
}

// Neither a ProjectIDs entry nor a project id exists here. If two missing values counted as equal,
// the first customer's longer placeholder would appear; the default one shows that they do not
// match.
TEST_F(LoginControllerTest, AnUnsetCustomerIdMatchesNoUnsetProject) {
  writeConfig("");
  open();
  EXPECT_EQ(login->accountTextField()->placeholder(), "身份证");
}

TEST_F(LoginControllerTest, TheButtonNeedsBothFieldsAndNothingIsSentWithoutThemOrANetwork) {
  open();
  fill("alice", "");
  EXPECT_FALSE(login->loginButton()->isEnabled());
  // Calls the sign-in directly, past the disabled button, to show that the check for empty fields
  // does not rest on the button alone.
  login->userLoginPassword("alice", "");
  EXPECT_EQ(tips().currentTip()->text, "帐号或密码不能为空");
  fill("alice", "p");
  EXPECT_TRUE(login->loginButton()->isEnabled());
  time.advance(std::chrono::seconds(2));  // the tip goes by itself
  EXPECT_EQ(login->acontImageView()->image().name(), "login_account_color");
  EXPECT_EQ(login->passwordImageView()->image().name(), "login_pwd_color");

  // Set only after both fields are filled, so the press gets through the enabled button and it is
  // the network check that stops it.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  ASSERT_TRUE(press());
  EXPECT_EQ(tips().currentTip()->kind, appfw::TipKind::Failure);
  EXPECT_EQ(tips().currentTip()->text, "请在联网后进行登录");
  ui.settle();
  // The settle() before this gives a wrongly started request time to arrive; without it the empty
  // log would prove little.
  EXPECT_TRUE(server.requests().empty());
  // Passes both when there is no account and when there is one with text; what it rules out is an
  // account that is present but empty.
  EXPECT_FALSE(login->account() && login->account()->empty());
}

TEST_F(LoginControllerTest, ASignInRemembersAccountAndPasswordAndReloadsTheOfflineQueue) {
  serveSignIn();
  open();
  fill("alice", "pw 1");
  ASSERT_TRUE(press());
  // The wait comes before the checks on purpose: the request is answered asynchronously, and the
  // stored values are read only once the sign-in has reached the offline queue.
  ASSERT_TRUE(waitFor([&] { return offlineReloads == 1; }));
  EXPECT_EQ(defaults()->stringForKey(BaseModel::kLastLoginAccountKey), "alice");
  EXPECT_TRUE(defaults()->boolForKey(LoginController::kUserLoginKey));
  EXPECT_EQ(keychainPassword(), "pw 1");
  // Never in user defaults.
  EXPECT_TRUE(defaults()->objectForKey(LoginController::kPasswordItemName).isNull());
  EXPECT_FALSE(tips().isShowingTip());
  // A pushed screen stays where it is.
  time.advance(std::chrono::seconds(1));
  // One second is more than the 800 ms after which a presented screen goes away in the next test,
  // so a dismissal meant for that case would have shown by now.
  ui.settle();
  EXPECT_EQ(nav->topViewController(), login);

  // The next visit fills both fields.
  open();
  EXPECT_EQ(login->accountTextField()->text(), "alice");
  EXPECT_EQ(login->passwordTextField()->text(), "pw 1");
  EXPECT_TRUE(login->loginButton()->isEnabled());
}

TEST_F(LoginControllerTest, APresentedScreenDismissesItselfAfterASignIn) {
  serveSignIn();
  auto host = ui.show(std::make_shared<plat::ViewController>());
  login = std::make_shared<LoginController>();
  // Tells the controller that it was presented rather than pushed. It is set before the
  // presentation, and it makes the difference to the test above, where the screen stays.
  login->setIsShowWithPresented(true);
  host->presentViewController(login, false);
  ui.settle();
  fill("alice", "pw");
  ASSERT_TRUE(press());
  ASSERT_TRUE(waitFor([&] { return offlineReloads == 1; }));
  // The two steps enclose the delay: the screen is still presented after 700 ms and gone after
  // another 100 ms, once the animation has run.
  time.advance(std::chrono::milliseconds(700));
  ui.settle();
  EXPECT_EQ(host->presentedViewController(), login);
  time.advance(std::chrono::milliseconds(100));
  ui.runAnimations();
  EXPECT_EQ(host->presentedViewController(), nullptr);
}

TEST_F(LoginControllerTest, RefusalsShowTheirMessageAndChangeNothingStored) {
  serveSignIn();
  // A known older account makes "nothing changed" visible: after the refusals the key must still
  // read "old", not merely lack "alice".
  EXPECT_TRUE(defaults()->setObject(plat::Value("old"), BaseModel::kLastLoginAccountKey));
  struct Case {
    long long code;
    std::string message;
    std::string shown;
  };
  // The first two codes have a fixed text that wins over the service's "x". For another code the
  // service's own message is shown, and when that is empty a general text takes its place.
  for (const Case& c : {Case{400007, "x", "帐号或密码错误"}, Case{400126, "x", "帐号或密码错误"},
                        Case{500100, "账号已停用", "账号已停用"}, Case{500100, "", "登录失败，请重试"}}) {
    answer("POST", "/v1/oauth/token", refusal(c.code, c.message));
    open();
    fill("alice", "pw");
    ASSERT_TRUE(press());
    const auto alert = waitForAlert();
    ASSERT_TRUE(alert) << c.code;
    EXPECT_EQ(alert->title, "提示");
    EXPECT_EQ(alert->message, c.shown);
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"确定"}));
    EXPECT_FALSE(tips().isShowingTip());
    // The alert has to be closed before the next case, or waitForAlert() would return at once with
    // the old one.
    ASSERT_TRUE(ui.pressAlertButton(0));
    EXPECT_EQ(login->accountTextField()->text(), "alice");
    // These refusals carry null as their data, so there is no picture and no reason for a code
    // screen.
    EXPECT_EQ(codeScreen(), nullptr);
  }
  EXPECT_EQ(defaults()->stringForKey(BaseModel::kLastLoginAccountKey), "old");
  EXPECT_FALSE(keychainPassword());
  EXPECT_EQ(offlineReloads, 0);

  // The network layer's time-out.
  login->didReceiveFailWithResponseType(
      OZBHttpRequestDelegate::kResponseTypeUser,
      plat::Error::withDescription("NSURLErrorDomain", plat::kURLErrorTimedOut, "The request timed out."));
  // The delegate method was called directly, so the alert is there without waiting. The error's
  // own English description is not shown; the time-out code picks the text.
  EXPECT_EQ(ui.currentAlert()->message, "您当前的网络不稳定，请稍后再试");
}

TEST_F(LoginControllerTest, ACodeDemandLeadsThroughTheCodeScreenUntilASignInSucceeds) {
  serveSignIn();
  answer("POST", "/v1/oauth/token", refusal(400040, "请输入验证码", codeDemand(60)));
  open();
  fill("alice", "pw");
  ASSERT_TRUE(press());
  auto alert = waitForAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "请输入验证码");
  ASSERT_TRUE(ui.pressAlertButton(0));
  ASSERT_TRUE(login->verifyCodeImage());
  // The demand alone opens nothing. It leaves the picture in the controller, and the next press is
  // what brings up the code screen.
  EXPECT_EQ(codeScreen(), nullptr);

  // The next press shows the held picture and sends nothing.
  const auto sent = server.requests().size();
  ASSERT_TRUE(press());
  ui.runAnimations();
  ASSERT_NE(codeScreen(), nullptr);
  EXPECT_EQ(codeScreen()->AuthCodeImageView()->image().pixelWidth(), 60);
  // The count was taken before the press, so equality means that the held picture came from memory
  // and no sign-in was tried without a code.
  EXPECT_EQ(server.requests().size(), sent);

  // A wrong code: the screen stays with the new picture.
  answer("POST", "/v1/oauth/token", refusal(400041, "wrong", codeDemand(80)));
  ASSERT_TRUE(ui.type(codeScreen()->authCodeTextField(), "ab12"));
  ASSERT_TRUE(ui.tap(codeScreen()->navigationView()->m_rightBtn())) << ui.lastFailure();
  alert = waitForAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "登录的验证码不正确");
  EXPECT_FALSE(tips().isShowingTip());
  ASSERT_TRUE(ui.pressAlertButton(0));
  ASSERT_NE(codeScreen(), nullptr);
  // A width of 80 instead of 60 shows that the picture which came with the refusal has replaced
  // the first one on the open screen.
  EXPECT_EQ(codeScreen()->AuthCodeImageView()->image().pixelWidth(), 80);
  const auto tokens = requestsTo("/v1/oauth/token");
  // The code screen's button sends the same token request again, with the account from the login
  // screen and the typed code added as verifycode.
  EXPECT_EQ(tokens.back().param("verifycode"), "ab12");
  EXPECT_EQ(tokens.back().param("username"), "alice");

  // The right code signs in and closes the code screen.
  answer("POST", "/v1/oauth/token", okAnswer(tokenData("acc-1", "ref-1", nowSeconds())));
  // No new code is typed before this tap; the changed answer of the service is what makes the
  // attempt succeed.
  ASSERT_TRUE(ui.tap(codeScreen()->navigationView()->m_rightBtn()));
  ASSERT_TRUE(waitFor([&] { return offlineReloads == 1; }));
  ui.runAnimations();
  EXPECT_EQ(codeScreen(), nullptr);
  // Success clears all three traces: the presented screen, the controller's hold on it, and the
  // picture. Were the picture kept, the next press would ask for a code again.
  EXPECT_EQ(login->authCodeController(), nullptr);
  EXPECT_FALSE(login->verifyCodeImage());
}

TEST_F(LoginControllerTest, AnotherRefusalClosesTheCodeScreenAndKeepsItsPicture) {
  serveSignIn();
  answer("POST", "/v1/oauth/token", refusal(400040, "请输入验证码", codeDemand(60)));
  open();
  fill("alice", "pw");
  ASSERT_TRUE(press());
  ASSERT_TRUE(waitForAlert());
  ASSERT_TRUE(ui.pressAlertButton(0));
  // Two presses are needed to get here: the first receives the demand, the second opens the screen
  // with the picture it left behind.
  ASSERT_TRUE(press());
  ui.runAnimations();
  ASSERT_NE(codeScreen(), nullptr);

  // Unlike 400041, which keeps the code screen open, this code is about the account or password,
  // so the user has to get back to the login fields. The picture in the same answer is still taken
  // over: 70 replaces 60.
  answer("POST", "/v1/oauth/token", refusal(400126, "x", codeDemand(70)));
  ASSERT_TRUE(ui.type(codeScreen()->authCodeTextField(), "zz"));
  ASSERT_TRUE(ui.tap(codeScreen()->navigationView()->m_rightBtn()));
  const auto alert = waitForAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "帐号或密码错误");
  ui.runAnimations();
  EXPECT_EQ(codeScreen(), nullptr);
  ASSERT_TRUE(login->verifyCodeImage());
  EXPECT_EQ(login->verifyCodeImage()->pixelWidth(), 70);
}

TEST_F(LoginControllerTest, AnotherPictureAndCancellingTheCodeScreen) {
  serveSignIn();
  answer("POST", "/v1/oauth/token", refusal(400040, "请输入验证码", codeDemand(60)));
  open();
  fill("alice", "pw");
  ASSERT_TRUE(press());
  ASSERT_TRUE(waitForAlert());
  ASSERT_TRUE(ui.pressAlertButton(0));
  ASSERT_TRUE(press());
  ui.runAnimations();
  ASSERT_NE(codeScreen(), nullptr);

  // Another picture comes from an endpoint of its own by GET, and no sign-in is attempted for it.
  answer("GET", "/v1/oauth/token/verifycode", okAnswer(codeDemand(90)));
  ASSERT_TRUE(ui.tap(codeScreen()->changeOtheButton()));
  ASSERT_TRUE(waitFor([&] { return codeScreen()->AuthCodeImageView()->image().pixelWidth() == 90; }));
  EXPECT_FALSE(ui.currentAlert());

  // The service answers without a code.
  answer("GET", "/v1/oauth/token/verifycode", okAnswer(R"({"HasCode": false})"));
  // The answer is a success, but HasCode is false, so it counts as a failed fetch: an alert
  // appears and the picture of width 90 stays in use.
  ASSERT_TRUE(ui.tap(codeScreen()->changeOtheButton()));
  auto alert = waitForAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "验证码获取失败，请取消后重试");
  ASSERT_TRUE(ui.pressAlertButton(0));
  ASSERT_NE(codeScreen(), nullptr);
  EXPECT_EQ(codeScreen()->AuthCodeImageView()->image().pixelWidth(), 90);

  // Cancelling keeps the picture, so the next press opens the screen again.
  ASSERT_TRUE(ui.tap(codeScreen()->navigationView()->m_leftBtn()));
  ui.runAnimations();
  EXPECT_EQ(codeScreen(), nullptr);
  // Cancelling lets go of the code screen but not of the picture, whereas a successful sign-in
  // drops both.
  EXPECT_EQ(login->authCodeController(), nullptr);
  ASSERT_TRUE(login->verifyCodeImage());
  // Coming back into view put the last signed-in account (none yet) into the field.
  EXPECT_EQ(login->accountTextField()->text(), "");
  // No sign-in has succeeded in this test, so no account was stored and the field came back empty.
  // It has to be filled again before the button can be pressed.
  fill("alice", "pw");
  ASSERT_TRUE(press()) << ui.lastFailure();
  ui.runAnimations();
  ASSERT_NE(codeScreen(), nullptr);
  EXPECT_EQ(codeScreen()->AuthCodeImageView()->image().pixelWidth(), 90);
}

TEST_F(LoginControllerTest, SignOutEmptiesThePasswordAndAppearingRefillsTheAccount) {
  EXPECT_TRUE(defaults()->setObject(plat::Value("alice"), BaseModel::kLastLoginAccountKey));
  LoginController::setRememberedPassword("pw");
  open();
  EXPECT_EQ(login->passwordTextField()->text(), "pw");
  // Differs from the stored "alice", so the later checks can tell whether the field was left alone
  // or filled from storage.
  login->accountTextField()->setText("typed");
  plat::NotificationCenter::defaultCenter()->post(
      LoginController::kMainViewNotification, {},
      plat::Value::dictionary({{LoginController::kMsgCenterKey, plat::Value("popDrawerCtrl")}}));
  // Checked straight after the post without waiting, since observers run within post(). Sign-out
  // empties the password and leaves the typed account as it is.
  EXPECT_EQ(login->passwordTextField()->text(), "");
  EXPECT_EQ(login->accountTextField()->text(), "typed");

  // Coming back into view puts the last account back.
  nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  // Covering the screen and uncovering it makes the same controller appear again; open() would
  // have tested a new one.
  nav->popViewController(false);
  ui.settle();
  EXPECT_EQ(login->accountTextField()->text(), "alice");
  // The password field takes the keyboard when the account is there.
  EXPECT_EQ(window->firstResponder(), login->passwordTextField());
}

TEST_F(LoginControllerTest, APasswordLeftInUserDefaultsMovesToTheKeychain) {
  // The old value lies in user defaults under the very name that the keychain item has. Opening
  // the screen must use it, write it to the keychain and remove it from user defaults.
  EXPECT_TRUE(defaults()->setObject(plat::Value("legacy-pw"), LoginController::kPasswordItemName));
  open();
  EXPECT_EQ(login->passwordTextField()->text(), "legacy-pw");
  EXPECT_EQ(keychainPassword(), "legacy-pw");
  EXPECT_TRUE(defaults()->objectForKey(LoginController::kPasswordItemName).isNull());
}

TEST_F(LoginControllerTest, TheKeyboardMovesTheFormOnlyWhenItReachesTheButton) {
  open();
  const double origin = login->logoImageOriginY();
  // The keyboard height at which its top would just reach the point 5 below the resting button,
  // after taking 20 off the view's height. For a view 548 high and a button ending at 400 this is
  // 548 - 20 - 405 = 123.
  const double room = login->view()->frame().size.height - 20 - (login->loginBtnOriginFrame().maxY() + 5);

  plat::Keyboard::shared().setHeight(room - 1);
  ASSERT_TRUE(ui.type(login->accountTextField(), "a"));
  ui.runAnimations();
  EXPECT_EQ(login->logoImageView()->frame().y(), origin);
  // The keyboard has to go away first, so that the next typing brings it up anew with the new
  // height.
  login->view()->endEditing(true);
  ui.runAnimations();

  plat::Keyboard::shared().setHeight(room + 40);
  ASSERT_TRUE(ui.type(login->accountTextField(), "b"));
  ui.runAnimations();
  // The form rises by the overlap and no more: 40 beyond the room moves it by 40. The gaps of 17
  // and 15 stay, so the logo, the container and the button move as one.
  EXPECT_EQ(login->logoImageView()->frame().y(), origin - 40);
  EXPECT_EQ(login->containerView()->frame().y(), login->logoImageView()->frame().maxY() + 17);
  EXPECT_EQ(login->loginButton()->frame().y(), login->containerView()->frame().maxY() + 15);

  // A touch outside the fields closes the keyboard and the form goes back.
  ASSERT_TRUE(ui.press(login->view(), plat::Point{10, 30})) << ui.lastFailure();
  ui.lift();
  ui.runAnimations();
  EXPECT_EQ(login->logoImageView()->frame().y(), origin);
}

TEST_F(LoginControllerTest, AnOutsideTokenSignInUsesTheLinkInContext) {
  serveSignIn();
  LoginController::setRememberedPassword("old-pw");
  // The notification itself carries no ids; the controller asks this source for the user and the
  // token when it is told to sign in.
  LoginController::setLinkinInfoSource([] { return LoginController::LinkinIds{"u-77", "tok-9"}; });
  int echoes = 0;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      LoginController::kLinkInSignedInNotification, [&](const plat::Notification&) { ++echoes; });
  open();
  plat::NotificationCenter::defaultCenter()->post(LoginController::kLinkInNotification);
  EXPECT_EQ(tips().currentTip()->text, "登录过程中，稍候...");
  ASSERT_TRUE(waitFor([&] { return echoes == 1; }));
  EXPECT_EQ(defaults()->stringForKey(BaseModel::kLastLoginAccountKey), "u-77");
  EXPECT_TRUE(defaults()->boolForKey(LoginController::kUserLoginKey));
  // No password was typed on this road: the remembered one goes.
  EXPECT_FALSE(keychainPassword());
  EXPECT_EQ(offlineReloads, 1);
  const auto tokens = requestsTo("/v1/oauth/token");
  // Exactly one token request. It carries the outside token as third_token and a solution of its
  // own, without regard to any configured project.
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].param("third_token"), "tok-9");
  EXPECT_EQ(tokens[0].param("solution"), LoginController::kSolutionTovo);
  // The observer refers to the local echoes, so it is removed before that variable goes out of
  // scope.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(LoginControllerTest, TheStartScreenEndsOnThisScreen) {
  auto loading = LoadingCtrl::shareInstance();
  nav = ui.showInNavigation(loading);
  ui.runAnimations();
  // The top screen must have become a LoginController; the cast gives null if the start screen is
  // still there.
  login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->loginButton()->currentTitle(), "登录");
}

}  // namespace
