// The account pages as a person uses them, against a loopback user centre: the password reset,
// registration, complete-information and change-password pages. Their commit buttons, the order
// of the checks on the device, what goes to the server, the notices, and what follows a success
// or a failure.
#include <gtest/gtest.h>

#include "UCCAccountPagesFixture.h"

#include "container/KQPBaseNavigationController.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ProgressHUD.h"
#include "support/ReadingTimeSteps.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCKeyChain.h"
#include "usercenter/ui/UCCChangePasswordViewController.h"
#include "usercenter/ui/UCCLoginView.h"
#include "usercenter/ui/UCCLoginViewController.h"
#include "usercenter/ui/UCCRegisterForInfoViewController.h"
#include "usercenter/ui/UCCRegisterViewController.h"
#include "usercenter/ui/UCCResetPasswordViewController.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

// ---- commit buttons

TEST_F(AccountPagesTest, TheCommitButtonFollowsEveryFieldOfEachForm) {
  start();
  signIn();
  // Every form is reduced to its fields in order and its commit button, so the same checks run
  // over forms of three and of four fields.
  const struct {
    const char* name;
    std::function<Form(AccountPagesTest&)> open;
  } forms[] = {
      {"reset",
       [](AccountPagesTest& t) {
         const auto p = t.present(std::make_shared<UCCResetPasswordViewController>());
         return Form{{p->phoneNumberTextField(), p->SMSVerificationTextField(), p->passwordTextField(),
                      p->confirmPasswordTextField()},
                     p->commitBtn()};
       }},
      {"registration",
       [](AccountPagesTest& t) {
         const auto p = t.present(std::make_shared<UCCRegisterViewController>());
         return Form{{p->phoneNumberTextField(), p->SMSVerificationTextField(), p->passwordTextField(),
                      p->repeatPasswordTextField()},
                     p->commitBtn()};
       }},
      {"change password",
       [](AccountPagesTest& t) {
         const auto p = t.push(std::make_shared<UCCChangePasswordViewController>(0));
         return Form{{p->oldPasswordField(), p->passwordField(), p->repeatPasswordField()},
                     p->confirmButton()};
       }},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    // With no root set, the next present or push shows a new one, so a form does not open on top
    // of the previous form's screens.
    root_.reset();
    const Form f = form.open(*this);
    EXPECT_FALSE(f.commit->isEnabled());
    // Stops before the last field: with four fields it fills 0, 1 and 2, and the button must stay
    // disabled after each. Adding one to the index avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < f.fields.size(); ++i) {
      typeInto(f.fields[i], "1");
      EXPECT_FALSE(f.commit->isEnabled()) << "field " << i;
    }
    // The first character of the last field counts already; its deletion counts too.
    typeInto(f.fields.back(), "1");
    EXPECT_TRUE(f.commit->isEnabled());
    f.fields.back()->deleteBackward();
    EXPECT_FALSE(f.commit->isEnabled());
    typeInto(f.fields.back(), " ");  // a blank is text
    EXPECT_TRUE(f.commit->isEnabled());
    // The clear button of any field disables it, whatever the others hold.
    for (const auto& field : f.fields) {
      // The round before left one field empty, so they are all refilled first. The character typed
      // into the last one goes through the same editing path as a person's input.
      for (const auto& other : f.fields)
        other->setText("x");
      typeInto(f.fields.back(), "1");
      // Asserted so that the check after the clear means something: a button that was already
      // disabled would pass it for nothing.
      ASSERT_TRUE(f.commit->isEnabled());
      field->clear();
      EXPECT_FALSE(f.commit->isEnabled());
    }
  }
}

TEST_F(AccountPagesTest, TheFormsAreLaidOutRowByRow) {
  start();
  const double w = window->bounds().width();
  // The rows are 47 high and start 47.5 apart, at 9.5, 57, 104.5 and 152, which leaves half a
  // point between them. The code button ends at w - 14, level with the phone field above it. For a
  // width of 320 the phone field is 292 wide, the code button 82, and the commit button starts at
  // 15.
  const auto expectRows = [&](const std::vector<std::shared_ptr<plat::TextField>>& fields,
                              const plat::ViewPtr& codeButton, const plat::ViewPtr& commit) {
    EXPECT_EQ(fields[0]->frame(), (plat::Rect{14, 9.5, w - 28, 47}));
    EXPECT_EQ(fields[1]->frame(), (plat::Rect{14, 57, 200, 47}));
    EXPECT_EQ(codeButton->frame(), (plat::Rect{224, 57, w - 238, 47}));
    EXPECT_EQ(fields[2]->frame(), (plat::Rect{105, 104.5, 200, 47}));
    EXPECT_EQ(fields[3]->frame(), (plat::Rect{105, 152, 200, 47}));
    EXPECT_EQ(commit->frame(), (plat::Rect{(w - 290) / 2, 223.5, 290, 33}));
  };
  const auto reset = present(std::make_shared<UCCResetPasswordViewController>());
  // Each form sits below the status and navigation bars; its rows are counted from there.
  EXPECT_EQ(reset->contentView()->frame(), (plat::Rect{0, 64, w, window->bounds().height() - 64}));
  expectRows({reset->phoneNumberTextField(), reset->SMSVerificationTextField(), reset->passwordTextField(),
              reset->confirmPasswordTextField()},
             reset->sendVerificationBtn(), reset->commitBtn());
  EXPECT_EQ(reset->phoneNumberTextField()->keyboardType(), plat::KeyboardType::NumberPad);
  EXPECT_TRUE(reset->confirmPasswordTextField()->isSecureTextEntry());
  // Without this, the registration page would be presented from the root that still has the reset
  // page over it.
  root_.reset();
  const auto signUp = present(std::make_shared<UCCRegisterViewController>());
  expectRows({signUp->phoneNumberTextField(), signUp->SMSVerificationTextField(), signUp->passwordTextField(),
              signUp->repeatPasswordTextField()},
             signUp->sendVerificationBtn(), signUp->commitBtn());

  // The change-password form: full-width rows of 45 under the explanation of a forced change.
  for (const std::uint64_t type : {0u, 1u}) {
    SCOPED_TRACE(type);
    root_.reset();
    const auto page = push(std::make_shared<UCCChangePasswordViewController>(type));
    EXPECT_EQ(page->contentView()->frame().y(), 64);
    // A forced change, type 1, puts the explanation first and starts the fields 15 below it. Type
    // 0 has no explanation to clear, so its fields start at 15, 60 and 105 and the button at 165.
    const double top = type == 1 ? page->aboutLabel()->frame().maxY() + 15 : 15;
    if (type == 1) {
      // An explanation of no height would still satisfy the positions below, since they are
      // measured from its lower edge.
      EXPECT_GT(page->aboutLabel()->frame().height(), 0);
    }
    EXPECT_EQ(page->oldPasswordField()->frame(), (plat::Rect{0, top, w, 45}));
    EXPECT_EQ(page->passwordField()->frame(), (plat::Rect{0, top + 45, w, 45}));
    EXPECT_EQ(page->repeatPasswordField()->frame(), (plat::Rect{0, top + 90, w, 45}));
    EXPECT_EQ(page->confirmButton()->frame(), (plat::Rect{15, top + 150, w - 30, 33}));
    EXPECT_TRUE(page->oldPasswordField()->isFirstField());
  }
}

// ---- password reset and registration

// The two SMS forms, opened fresh: fields in form order, the code button, the commit button.
struct SMSForm {
  std::string name;
  // The number the code request must carry as op_type, 1 for the reset and 0 for the registration,
  // so the server can tell the two uses of one address apart.
  std::int64_t opType;
  // The notices are compared by key, because a text that was not written for the test shows as its
  // key.
  std::string mismatchKey;
  std::string emptyPhoneKey;
  std::function<std::pair<Form, std::shared_ptr<UCCCountDownButton>>(AccountPagesTest&)> open;
};

// The pages are created inside the open functions, not here, so each call gives a new page
// presented over the root of the test that asks. The spelling of the keys has to match what the
// pages look up.
std::vector<SMSForm> smsForms() {
  return {
      {"reset", 1, "UCCResertPasswordViewController_password_not_match",
       "UCCResertPasswordViewController_empty_phoneNumber",
       [](AccountPagesTest& t) {
         const auto p = t.present(std::make_shared<UCCResetPasswordViewController>());
         return std::pair{Form{{p->phoneNumberTextField(), p->SMSVerificationTextField(),
                                p->passwordTextField(), p->confirmPasswordTextField()},
                               p->commitBtn()},
                          p->sendVerificationBtn()};
       }},
      {"registration", 0, "UCCRegisterViewController_password_not_match",
       "UCCRegisterViewController_empty_phoneNumber",
       [](AccountPagesTest& t) {
         const auto p = t.present(std::make_shared<UCCRegisterViewController>());
         return std::pair{Form{{p->phoneNumberTextField(), p->SMSVerificationTextField(),
                                p->passwordTextField(), p->repeatPasswordTextField()},
                               p->commitBtn()},
                          p->sendVerificationBtn()};
       }},
  };
}

class SMSFormsTest : public AccountPagesTest {
 protected:
  // Sets each field to an empty text before typing, so a second fill replaces the first instead of
  // adding to it. There must be at least as many values as fields, because the index is not
  // checked.
  void fill(const Form& form, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
      form.fields[i]->setText("");
      typeInto(form.fields[i], values[i]);
    }
  }
  // However long its text, a notice has gone once the longest reading time has passed.
  void letNoticesGo() {
    time.advance(support::seconds(plat::ReadingTime::kCap));
    settle();
  }
};

TEST_F(SMSFormsTest, ThePasswordRulesComeBeforeTheRepetitionAndNothingIsSentForEither) {
  start();
  for (const auto& form : smsForms()) {
    SCOPED_TRACE(form.name);
    root_.reset();
    const auto [f, code] = form.open(*this);
    // Five characters, and a repetition that differs: this breaks both rules at once, so the
    // notice shows which one is checked first.
    fill(f, {"13800000000", "1234", "12345", "67890"});
    tap(f.commit);
    EXPECT_TRUE(shows("UCCRegisterViewController_password_not_in_range"))
        << ::testing::PrintToString(notices());
    EXPECT_FALSE(shows(form.mismatchKey));
    // The next check compares the whole list of notices, so the first one has to be gone before
    // the second appears.
    letNoticesGo();
    // Six characters pass the length rule, and a difference in the last letter is enough to fail
    // the repetition.
    fill(f, {"13800000000", "1234", "abcdef", "abcdeg"});
    tap(f.commit);
    EXPECT_EQ(notices(), std::vector<std::string>{form.mismatchKey});
    letNoticesGo();
  }
  // Checked once after both forms: neither refusal may have reached the reset address or the
  // registration address.
  EXPECT_TRUE(requestsTo("PUT", apiPath() + "/users/password/actions/reset").empty());
  EXPECT_TRUE(requestsTo("POST", apiPath() + "/users").empty());
}

TEST_F(SMSFormsTest, TheCodeRequestCarriesItsOperationTypeAndTheOrganisationAndStartsTheCountDown) {
  // The property's value is inserted as JSON, so a text brings its own quotes.
  start("[" + property("org", R"("X")") + "]");
  writeText("UC/PHONE_NUMBER_FORMAT_INVALID", "Not a mobile number");
  for (const auto& form : smsForms()) {
    SCOPED_TRACE(form.name);
    // The request counts below are per form. Without this, the registration round would start with
    // the requests of the reset round.
    server.clearRequests();
    root_.reset();
    const auto [f, code] = form.open(*this);

    tap(code);  // no number yet
    EXPECT_EQ(notices(), std::vector<std::string>{form.emptyPhoneKey});
    EXPECT_EQ(server.requestCount(), 0u);
    letNoticesGo();

    server.respond("POST", apiPath() + "/smses", 400, errorJSON("UC/PHONE_NUMBER_FORMAT_INVALID"));
    typeInto(f.fields[0], "  ");  // blanks are a number to the page; the server judges
    tap(code);
    waitFor([&] { return shows("Not a mobile number"); });
    // A refused request must leave the button usable, so the count-down cannot start on the tap
    // itself but has to wait for the server's consent.
    EXPECT_TRUE(code->isEnabled());
    letNoticesGo();

    server.respond("POST", apiPath() + "/smses", 201, "{}");
    // Replaces the blanks. Typing would add to them and send a number with two leading spaces.
    f.fields[0]->setText("13800000000");
    tap(code);
    // The button going disabled is the sign that the accepted answer has been handled and the
    // count-down has begun.
    waitFor([&] { return !code->isEnabled(); });
    EXPECT_EQ(code->totalSecond(), 60);
    const auto sent = requestsTo("POST", apiPath() + "/smses");
    // One request with the blanks and one with the number. The tap on the empty field added none.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Value::fromJSON(sent[0].body)["mobile"], Value("  "));
    const Value body = Value::fromJSON(sent[1].body);
    EXPECT_EQ(body["mobile"], Value("13800000000"));
    EXPECT_EQ(body["op_type"].integerValue(), form.opType);
    EXPECT_EQ(body["org_name"], Value("X"));
    EXPECT_FALSE(ui.canTap(code));
  }
}

TEST_F(SMSFormsTest, AResetSendsTheFormShowsItsOutcomeAndClosesASecondAfterSuccess) {
  start("[" + property("org", R"("X")") + "]");
  writeText("UC/SMS_EXPIRED", "The code has expired");
  const auto page = present(std::make_shared<UCCResetPasswordViewController>());
  const Form f{{page->phoneNumberTextField(), page->SMSVerificationTextField(), page->passwordTextField(),
                page->confirmPasswordTextField()},
               page->commitBtn()};
  server.respond("PUT", apiPath() + "/users/password/actions/reset", 400, errorJSON("UC/SMS_EXPIRED"));
  fill(f, {"13800000000", "1234", "abcdef1", "abcdef1"});
  tap(f.commit);
  waitFor([&] { return shows("The code has expired"); });
  // The page's progress display is down while the message is still readable, so the notice does
  // not depend on that display.
  EXPECT_FALSE(page->hud()->isShown());
  EXPECT_EQ(page->phoneNumberTextField()->text(), "13800000000");  // the form stays as typed
  EXPECT_TRUE(root_->presentedViewController());
  letNoticesGo();

  // The same route is answered anew, now with success. The form kept its values, so a second tap
  // is enough to send it again.
  server.respond("PUT", apiPath() + "/users/password/actions/reset", 200, "{}");
  tap(f.commit);
  waitFor([&] { return shows("UCCResertPasswordViewController_reset_password_success"); });
  // The refused attempt was recorded on the same route, so the last request is the one that
  // succeeded.
  const Value body =
      Value::fromJSON(requestsTo("PUT", apiPath() + "/users/password/actions/reset").back().body);
  EXPECT_EQ(body["mobile"], Value("13800000000"));
  EXPECT_EQ(body["mobile_code"], Value("1234"));
  EXPECT_EQ(body["org_name"], Value("X"));
  EXPECT_NE(body["new_password"], Value("abcdef1"));  // only its salted digest travels
  // Settling lets the notice's own fade run on the clock: half a second on, the page is still
  // up, a second later it is gone.
  time.advance(500ms);
  settle();
  EXPECT_TRUE(root_->presentedViewController());
  // Together with the half second above this makes one and a half seconds since the notice was
  // seen, past the one-second delay before the page closes.
  time.advance(1s);
  settle();
  EXPECT_FALSE(root_->presentedViewController());
  // The words outlive the page: they stay on the window, over the login page below.
  EXPECT_TRUE(shows("UCCResertPasswordViewController_reset_password_success"));
}

// ---- registration and complete information

class RegistrationTest : public SMSFormsTest {
 protected:
  // Opens the registration page and registers with the server's consent.
  std::shared_ptr<UCCRegisterViewController> registerAccount(
      const std::shared_ptr<UCCRegisterDelegate>& delegate = nullptr) {
    // The delegate is set before the page is presented. The server's answer is registered later
    // but still before the tap that sends the form.
    auto page = std::make_shared<UCCRegisterViewController>();
    page->setDelegate(delegate);
    present(page);
    server.respond("POST", apiPath() + "/users", 201, R"({"user_id": 42, "mobile": "13800000000"})");
    fill({{page->phoneNumberTextField(), page->SMSVerificationTextField(), page->passwordTextField(),
           page->repeatPasswordTextField()},
          page->commitBtn()},
         {"13800000000", "1234", "abcdef1", "abcdef1"});
    tap(page->commitBtn());
    // The request is recorded before the page has dealt with its answer, so the wait also needs
    // the progress display to be gone. By then the page has moved on or closed.
    waitFor([&] { return !requestsTo("POST", apiPath() + "/users").empty() && !page->hud()->isShown(); });
    return page;
  }
  // Gives null when the page has no navigation controller any more, or when something other than
  // the information page is on top. Callers assert on the result before they use it.
  std::shared_ptr<UCCRegisterForInfoViewController> infoPage(
      const std::shared_ptr<UCCRegisterViewController>& page) {
    const auto navigation = page->navigationController();
    return navigation
               ? std::dynamic_pointer_cast<UCCRegisterForInfoViewController>(navigation->topViewController())
               : nullptr;
  }
  // Prepares the two requests of the step together: the sign-in succeeds for user 42, while the
  // nickname is stored for status 200 and refused for any other. The user id in the token answer
  // has to match the one in the address.
  void answerSignInAndNickName(int nickNameStatus) {
    server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(42, "acc-1", "ref-1"));
    server.respond(
        "PATCH", apiPath() + "/users/42", nickNameStatus,
        nickNameStatus == 200 ? R"({"user_id": 42, "nick_name": "Ally"})" : errorJSON("UC/INVALID_ARGUMENT"));
  }
  // Keeps just the two sign-in announcements out of all that was heard, in the order they came, so
  // a test can check their order and their number in one comparison.
  std::vector<std::string> announcements() const {
    std::vector<std::string> out;
    for (const auto& name : listener()->names())
      if (name == "sign-in hook" || name == UCCEventLoginSuccess) out.push_back(name);
    return out;
  }
};

class RecordingDelegate : public UCCRegisterDelegate {
 public:
  void successRegisterWithPhoneNumber(const std::string& phone, const std::string& password) override {
    calls.push_back(phone + "/" + password);
    // Noted during the call, because the order matters: the delegate has to hear of the account
    // while the page is still up. Looking afterwards would find the page closed either way.
    pageWasUp = root && root->presentedViewController() != nullptr;
  }
  std::shared_ptr<plat::ViewController> root;
  std::vector<std::string> calls;
  bool pageWasUp = false;
};

TEST_F(RegistrationTest, WithoutTheCompleteInfoStepTheDelegateGetsTheAccountAndThePageCloses) {
  start("[" + property("org", R"("X")") + "]");
  // Shown early so the delegate can be given the root. The page is then presented over this same
  // root, since present makes a new one just when none is set.
  showRoot();
  const auto delegate = std::make_shared<RecordingDelegate>();
  delegate->root = root_;
  const auto page = registerAccount(delegate);
  // The title tells what the button leads to: commit when registering is the end, next_step when
  // the information page follows.
  EXPECT_EQ(page->commitBtn()->titleForState(plat::kStateNormal), "UCCRegisterViewController_commit");
  const Value body = Value::fromJSON(requestsTo("POST", apiPath() + "/users").at(0).body);
  EXPECT_EQ(body["mobile"], Value("13800000000"));
  EXPECT_EQ(body["mobile_code"], Value("1234"));
  EXPECT_EQ(body["org_name"], Value("X"));
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"13800000000/abcdef1"});
  EXPECT_TRUE(delegate->pageWasUp);
  EXPECT_FALSE(root_->presentedViewController());
  // Registering does not sign anyone in. Using the account is left to whoever receives it.
  EXPECT_TRUE(announcements().empty());

  // Without a delegate the page only closes.
  const auto alone = registerAccount();
  EXPECT_FALSE(root_->presentedViewController());
}

TEST_F(RegistrationTest, TheCompleteInfoStepSignsInStoresTheNickNameAndAnnouncesOnce) {
  start("[" + property("org", R"("X")") + "," + property("open_need_complete_userinfo", "true") + "]");
  const auto page = registerAccount();
  EXPECT_EQ(page->commitBtn()->titleForState(plat::kStateNormal), "UCCRegisterViewController_next_step");
  const auto info = infoPage(page);
  ASSERT_TRUE(info) << ui.describe();
  // The page is handed the account as it was typed, since registering has created no session and
  // the page has to sign in itself.
  EXPECT_EQ(info->loginName(), std::optional<std::string>("13800000000"));
  EXPECT_EQ(info->password(), std::optional<std::string>("abcdef1"));

  // A blank nickname is not sent.
  typeInto(info->nickNameTextField(), "  ");
  tap(info->nextBtn());
  EXPECT_TRUE(shows(UCCRegisterForInfoViewController::kEmptyNickNameNotice));
  EXPECT_TRUE(requestsTo("POST", apiPath() + "/tokens").empty());
  // Lets the blank-nickname notice go before the next submission puts its own results on screen.
  time.advance(2s);
  settle();

  answerSignInAndNickName(200);
  // Removes the two blanks from before, which would otherwise be sent in front of the name.
  info->nickNameTextField()->setText("");
  typeInto(info->nickNameTextField(), "Ally");
  tap(info->nextBtn());
  waitFor([&] { return heardCount(UCCEventLoginSuccess) == 1; });
  const Value signIn = Value::fromJSON(requestsTo("POST", apiPath() + "/tokens").at(0).body);
  EXPECT_EQ(signIn["login_name"], Value("13800000000"));
  EXPECT_EQ(signIn["org_name"], Value("X"));
  EXPECT_EQ(Value::fromJSON(requestsTo("PATCH", apiPath() + "/users/42").at(0).body)["nick_name"],
            Value("Ally"));
  // The hook has to run before the success event, and each of them once. The comparison covers
  // both.
  EXPECT_EQ(announcements(), (std::vector<std::string>{"sign-in hook", UCCEventLoginSuccess}));
  EXPECT_EQ(listener()->last(UCCEventLoginSuccess)->param[UCCLoginUserKey].unsignedLongLongValue(), 42u);
  // The new name has to reach the memory cache as well as the current user, or screens reading
  // from one of them would go on showing the old name.
  const auto cached = UCEUserInfoCache::sharedUserInfoCache()->userInfoFromMemoryWithUid(42);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->nickName(), "Ally");
  EXPECT_EQ(UCManager::getCurrentUser()->user()->nickName(), "Ally");
  EXPECT_EQ(page->navigationController()->topViewController(), info);  // the receivers move on, not the page

  // Signed in now, another submission stores the nickname and goes back, without a second
  // announcement.
  tap(info->nextBtn());
  waitFor([&] { return shows("UCCRegisterForInfoViewController_modify_success"); });
  // Measured while the notice is on show, because the time depends on its text: at least the
  // page's 1.5 seconds, and longer if it takes longer to read.
  const auto shown = noticeTime(1.5);
  // One second is less than the shortest notice time, so the page must still be there. Advancing
  // by the full notice time afterwards passes the end whatever the text's length.
  time.advance(1s);
  settle();
  EXPECT_EQ(page->navigationController()->topViewController(), info);
  time.advance(shown);
  settle();
  EXPECT_EQ(page->navigationController()->topViewController(), page);
  // Still one of each after two submissions: storing the nickname in an existing session must not
  // announce it again.
  EXPECT_EQ(heardCount(UCCEventLoginSuccess), 1u);
  EXPECT_EQ(heardCount("sign-in hook"), 1u);
}

TEST_F(RegistrationTest, ANickNameRefusedAfterTheSignInStillAnnouncesTheSession) {
  start("[" + property("open_need_complete_userinfo", "true") + "]");
  writeText("UC/INVALID_ARGUMENT", "That nickname cannot be used");
  const auto info = infoPage(registerAccount());
  ASSERT_TRUE(info);
  // The sign-in succeeds and the nickname is refused with 400, so the step fails halfway with a
  // session already open.
  answerSignInAndNickName(400);
  typeInto(info->nickNameTextField(), "Ally");
  tap(info->nextBtn());
  waitFor([&] { return heardCount(UCCEventLoginSuccess) == 1; });
  EXPECT_TRUE(shows("That nickname cannot be used"));
  // The session exists whatever became of the nickname. Were it not announced, the rest of the app
  // would not learn that someone is signed in.
  EXPECT_EQ(announcements(), (std::vector<std::string>{"sign-in hook", UCCEventLoginSuccess}));
  EXPECT_TRUE(UCManager::isAuthenticated());
  EXPECT_NE(UCManager::getCurrentUser()->user()->nickName(), "Ally");
}

TEST_F(RegistrationTest, AFailedSignInOfTheNewAccountShowsTheModifyFailure) {
  start("[" + property("open_need_complete_userinfo", "true") + "]");
  const auto info = infoPage(registerAccount());
  ASSERT_TRUE(info);
  // The refusal comes at the first of the two requests, before there is any session.
  server.respond("POST", apiPath() + "/tokens", 401, errorJSON("UC/AUTH_DENIED"));
  typeInto(info->nickNameTextField(), "Ally");
  tap(info->nextBtn());
  waitFor([&] { return shows("UCCRegisterForInfoViewController_modify_failure"); });
  EXPECT_FALSE(info->hud()->isShown());
  EXPECT_TRUE(announcements().empty());
  // Without a session the nickname has nowhere to go, so the second request must not be tried.
  EXPECT_TRUE(requestsTo("PATCH", apiPath() + "/users/42").empty());
}

TEST_F(RegistrationTest, TheFormMakesRoomForTheKeyboardAndATapOutsideClosesIt) {
  start();
  const auto page = present(std::make_shared<UCCRegisterViewController>());
  // The form starts below the status and navigation bars.
  const plat::Rect full = page->contentScrollView()->frame();
  EXPECT_EQ(full, (plat::Rect{0, 64, page->view()->bounds().width(), page->view()->bounds().height() - 64}));
  // The scrollable height ends at the lower edge of the commit button, so the button can still be
  // scrolled into view once the keyboard has shortened the form.
  EXPECT_EQ(page->contentScrollView()->contentSize().height, page->commitBtn()->frame().maxY());
  typeInto(page->phoneNumberTextField(), "1");
  settle();
  // The form gives up exactly the keyboard's height at the bottom. Its position and content stay
  // as they were.
  EXPECT_EQ(page->contentScrollView()->frame().height(), full.height() - plat::Keyboard::kDefaultHeight);
  // A tap beside the fields ends editing; the form covers the page again.
  ASSERT_TRUE(ui.press(page->view(), plat::Point{full.width() / 2, full.maxY() - 20}));
  ui.lift();
  settle();
  EXPECT_FALSE(page->phoneNumberTextField()->isFirstResponder());
  EXPECT_EQ(page->contentScrollView()->frame(), full);
}

TEST_F(RegistrationTest, TheCompleteInfoAddressNeedsASignedInUserOrSaysTheSignInFailed) {
  start();
  showRoot();
  // The root is passed as the source controller, so the page is pushed on the root's own
  // navigation controller, where it is looked for below.
  go(UCCURICompleteInfo, Value::dictionary({{UCComponent::kSourceControllerKey, Value(root_)}}));
  settle();
  const auto info =
      std::dynamic_pointer_cast<UCCRegisterForInfoViewController>(rootNav_->topViewController());
  ASSERT_TRUE(info) << ui.describe();
  EXPECT_FALSE(info->loginName());
  // Nobody is signed in and the page knows no account: the sign-in it tries fails at once.
  typeInto(info->nickNameTextField(), "Ally");
  tap(info->nextBtn());
  waitFor([&] { return shows("UCCRegisterForInfoViewController_modify_failure"); });
  // With no login name the attempt ends on the device: the failure notice appears although the
  // server was not asked for a token.
  EXPECT_TRUE(requestsTo("POST", apiPath() + "/tokens").empty());
  EXPECT_TRUE(announcements().empty());
  // Once the notice has gone, back pops it off the screen that opened it.
  time.advance(support::seconds(support::kPastAnyNotice));
  settle();
  ASSERT_TRUE(ui.tap(info->navigationItem().leftBarButtonItem())) << ui.lastFailure();
  settle();
  EXPECT_EQ(rootNav_->topViewController(), root_);
}

// ---- the login page opens the built-in pages

TEST_F(AccountPagesTest, TheLoginPageOpensTheBuiltInResetAndRegistrationPages) {
  // The login page keeps state for the whole process, so it is reset before the page registers
  // itself and the component starts.
  UCCLoginViewController::resetProcessState();
  UCCLoginViewController::registerAsLoginPage();
  start("[" + property("open_forget_password", "true") + "," + property("open_register_account", "true") +
        "]");
  writeText("UCCLoginViewController_forget_password", "Forgot?");
  writeText("UCCLoginViewController_register", "Sign up");
  go(UCCURILogin);
  settle();
  const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(window->rootViewController());
  ASSERT_TRUE(navigation);
  // The login page is the first controller of the window's navigation, while the pages it opens
  // come in a navigation controller of their own, presented over it.
  const auto login = std::dynamic_pointer_cast<UCCLoginViewController>(navigation->viewControllers().front());
  ASSERT_TRUE(login);

  tap(login->loginView()->resetPasswordButton());
  settle();
  auto shown = std::dynamic_pointer_cast<plat::NavigationController>(login->presentedViewController());
  ASSERT_TRUE(shown);
  ASSERT_TRUE(std::dynamic_pointer_cast<UCCResetPasswordViewController>(shown->topViewController()));
  // The left bar button is the way out of a presented page. It has to take the whole navigation
  // controller down, so the login page can present the next one.
  ASSERT_TRUE(ui.tap(shown->topViewController()->navigationItem().leftBarButtonItem())) << ui.lastFailure();
  settle();
  EXPECT_FALSE(login->presentedViewController());

  // A new account signs in on the login page with what was registered.
  tap(login->loginView()->signupButton());
  settle();
  shown = std::dynamic_pointer_cast<plat::NavigationController>(login->presentedViewController());
  ASSERT_TRUE(shown);
  const auto signUp = std::dynamic_pointer_cast<UCCRegisterViewController>(shown->topViewController());
  ASSERT_TRUE(signUp);
  // The login page is itself the delegate, so a finished registration hands it the phone number
  // and password without a detour.
  EXPECT_EQ(signUp->delegate(), std::dynamic_pointer_cast<UCCRegisterDelegate>(login));
  server.respond("POST", apiPath() + "/users", 201, R"({"user_id": 42})");
  // Needed because the login page signs in by itself after the registration. Without this answer
  // the success event waited for below would not come.
  server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(42, "acc-1", "ref-1"));
  for (const auto& [field, text] : std::vector<std::pair<std::shared_ptr<plat::TextField>, std::string>>{
           {signUp->phoneNumberTextField(), "13800000000"},
           {signUp->SMSVerificationTextField(), "1234"},
           {signUp->passwordTextField(), "abcdef1"},
           {signUp->repeatPasswordTextField(), "abcdef1"}})
    typeInto(field, text);
  tap(signUp->commitBtn());
  // The event ends a chain: the registration is accepted, the delegate gets the account, and the
  // login page requests a token with it.
  waitFor([&] { return heardCount(UCCEventLoginSuccess) == 1; });
  // The number was typed on the registration page alone, so finding it in the sign-in request
  // proves that it was handed over.
  EXPECT_EQ(Value::fromJSON(requestsTo("POST", apiPath() + "/tokens").at(0).body)["login_name"],
            Value("13800000000"));
}

}  // namespace
