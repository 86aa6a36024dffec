// The change-password page as a person uses it, against a loopback user centre: the checks on
// the device and their order, the change at the server, the sign-in again with the recent
// account, the forced change of an initial password, and the ways a change can fail.
#include "usercenter/ui/UCCChangePasswordViewController.h"
#include "usercenter/ui/UCCInitialPasswordMark.h"

#include <gtest/gtest.h>

#include "UCCAccountPagesFixture.h"

#include "support/ReadingTimeSteps.h"
#include "usercenter/sdk/UCKeyChain.h"
#include "usercenter/sdk/UCManager.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

class ChangePasswordTest : public AccountPagesTest {
 protected:
  // Signed in as "alice" (uid 42) with the organisation "X" declared.
  void startSignedIn() {
    start("[" + property("org", R"("X")") + "]");
    signIn();
    server.clearRequests();
  }
  std::shared_ptr<UCCChangePasswordViewController> openOrdinary() {
    return push(std::make_shared<UCCChangePasswordViewController>(0));
  }
  std::shared_ptr<UCCChangePasswordViewController> openForced() {
    return present(std::make_shared<UCCChangePasswordViewController>(1));
  }
  void confirm(const std::shared_ptr<UCCChangePasswordViewController>& page, const std::string& old,
               const std::string& fresh, const std::string& repeat) {
    for (const auto& [field, text] :
         {std::pair{page->oldPasswordField(), old}, std::pair{page->passwordField(), fresh},
          std::pair{page->repeatPasswordField(), repeat}}) {
      field->setText("");
      typeInto(field, text);
    }
    tap(page->confirmButton());
  }
  std::string modifyPath() const { return apiPath() + "/users/42/password/actions/modify"; }
  void answerChange(int status) {
    server.respond("PUT", modifyPath(), status, status == 200 ? "{}" : errorJSON("UC/PASSWORD_NOT_CORRECT"));
  }
  void answerSignIn(int status) {
    server.respond("POST", apiPath() + "/tokens", status,
                   status == 201 ? tokenJSON(42, "acc-2", "ref-2") : errorJSON("UC/AUTH_DENIED"));
  }
  bool onTop(const std::shared_ptr<UCCChangePasswordViewController>& page) const {
    return rootNav_->topViewController() == page;
  }
};

TEST_F(ChangePasswordTest, TheRepetitionComesFirstThenTheOldPasswordThenTheRules) {
  startSignedIn();
  writeText("UC/PASSWORD_SAME", "The new password is the old one");
  const auto page = openOrdinary();
  const struct {
    const char* old;
    const char* fresh;
    const char* repeat;
    const char* notice;
  } cases[] = {
      // All three checks fail: the repetition is named.
      {"abc", "abc", "abd", "UCCChangePasswordViewController_new_password_and_repear_password_not_same"},
      // Same as the old one and too short: the sameness is named.
      {"abc", "abc", "abc", "The new password is the old one"},
      {"abcdef", "12345", "12345", "UCCRegisterViewController_password_not_in_range"},
      {"abcdef", "1234567890123", "1234567890123", "UCCRegisterViewController_password_not_in_range"},
      {"abcdef", "abc-def", "abc-def", "UCCRegisterViewController_password_contain_illegal_character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    confirm(page, c.old, c.fresh, c.repeat);
    EXPECT_EQ(notices(), std::vector<std::string>{c.notice});
    time.advance(support::seconds(support::kPastAnyNotice));
    settle();
  }
  EXPECT_TRUE(requestsTo("PUT", modifyPath()).empty());
  EXPECT_TRUE(onTop(page));
}

TEST_F(ChangePasswordTest, AnOrdinaryChangeSignsInAgainWithTheFullAccountNameAndPopsAfterTheNotice) {
  startSignedIn();
  writeText("UC/PASSWORD_NOT_CORRECT", "The old password is wrong");
  const auto page = openOrdinary();

  answerChange(400);
  confirm(page, "wrong-pass", "abcdef1", "abcdef1");
  waitFor([&] { return shows("The old password is wrong"); });
  EXPECT_FALSE(page->hud()->isShown());
  EXPECT_TRUE(requestsTo("POST", apiPath() + "/tokens").empty());
  EXPECT_EQ(page->oldPasswordField()->text(), "wrong-pass");
  time.advance(support::seconds(support::kPastAnyNotice));
  settle();

  answerChange(200);
  answerSignIn(201);
  tap(page->confirmButton());
  waitFor([&] { return shows("UCCChangePasswordViewController_change_password_success"); });
  const Value change = Value::fromJSON(requestsTo("PUT", modifyPath()).back().body);
  EXPECT_TRUE(change["old_password"].isString());
  EXPECT_NE(change["old_password"], Value("s3cret-pass"));  // only digests travel
  const auto signIns = requestsTo("POST", apiPath() + "/tokens");
  ASSERT_EQ(signIns.size(), 1u);
  EXPECT_EQ(Value::fromJSON(signIns[0].body)["login_name"], Value("alice@X"));
  EXPECT_FALSE(page->hud()->isShown());
  const auto shown = noticeTime(1);
  time.advance(500ms);
  settle();
  EXPECT_TRUE(onTop(page));
  time.advance(shown);
  settle();
  EXPECT_FALSE(onTop(page));
  // Back again later, the page shows empty fields.
  push(page);
  EXPECT_EQ(page->oldPasswordField()->text(), "");
  EXPECT_EQ(page->passwordField()->text(), "");
  EXPECT_EQ(page->repeatPasswordField()->text(), "");
}

TEST_F(ChangePasswordTest, TheForcedChangeClearsTheInitialPasswordMarkAndThenCloses) {
  startSignedIn();
  server.respond("GET", apiPath() + "/users/42", 200,
                 R"({"user_id": 42, "realm_exinfo": {"uc.vqj.jw.is_initialization_password": "true",
                                                     "uc.vqj.jw.theme": "dark"}})");
  server.respond("PATCH", apiPath() + "/users/42", 200, R"({"user_id": 42})");
  answerChange(200);
  answerSignIn(201);
  const auto page = openForced();
  EXPECT_FALSE(page->navigationItem().leftBarButtonItem());
  EXPECT_TRUE(page->navigationItem().hidesBackButton());
  ASSERT_TRUE(page->aboutLabel());
  EXPECT_EQ(page->aboutLabel()->text(), "UCCChangePasswordViewController_change_initial_password_inform");

  confirm(page, "s3cret-pass", "abcdef1", "abcdef1");
  waitFor([&] { return !requestsTo("PATCH", apiPath() + "/users/42").empty(); });
  const Value mark = Value::fromJSON(requestsTo("PATCH", apiPath() + "/users/42")[0].body)["realm_exinfo"];
  // The user centre keeps these values as texts; the mark now reads false.
  ASSERT_TRUE(mark.contains("uc.vqj.jw.is_initialization_password"));
  EXPECT_FALSE(mark["uc.vqj.jw.is_initialization_password"].boolValue());
  EXPECT_EQ(mark["uc.vqj.jw.theme"], Value("dark"));  // the realm's other values go back unchanged
  EXPECT_TRUE(page->hud()->isShown());
  EXPECT_FALSE(shows("UCCChangePasswordViewController_change_password_success"));
  // A second of waiting, then the one-second notice (or longer while it is read), then the page
  // goes.
  time.advance(1s);
  settle();
  EXPECT_TRUE(shows("UCCChangePasswordViewController_change_password_success"));
  EXPECT_TRUE(root_->presentedViewController());
  const auto shown = noticeTime(1);
  time.advance(500ms);
  settle();
  EXPECT_TRUE(root_->presentedViewController());
  time.advance(shown);
  settle();
  EXPECT_FALSE(root_->presentedViewController());
}

TEST_F(ChangePasswordTest, AMarkTheUserCentreKeepsIsToldAndOwedForTheNextSignIn) {
  startSignedIn();
  server.respond("GET", apiPath() + "/users/42", 200,
                 R"({"user_id": 42, "realm_exinfo": {"uc.vqj.jw.is_initialization_password": "true"}})");
  server.respond("PATCH", apiPath() + "/users/42", 500, R"({"code": "UC/INTERNAL", "message": "down"})");
  answerChange(200);
  answerSignIn(201);
  const auto page = openForced();
  confirm(page, "s3cret-pass", "abcdef1", "abcdef1");
  waitFor([&] { return UCCInitialPasswordMark::owed(42); });
  time.advance(1s);
  settle();
  EXPECT_TRUE(shows(UCCChangePasswordViewController::kSuccessMarkKeptKey));
  EXPECT_FALSE(shows(UCCChangePasswordViewController::kSuccessKey));
  // The change is done: the page goes after its notice as after a cleared mark.
  time.advance(noticeTime(1) + 500ms);
  settle();
  EXPECT_FALSE(root_->presentedViewController());
}

TEST_F(ChangePasswordTest, AFailedSignInAfterTheChangeSignsOutAndOpensTheLoginPage) {
  startSignedIn();
  answerChange(200);
  answerSignIn(401);
  const auto page = openOrdinary();
  confirm(page, "s3cret-pass", "abcdef1", "abcdef1");
  waitFor([&] { return heardCount(UCCEventLogout) == 1 && !made.empty(); });
  EXPECT_EQ(made.back()->kind, "login");
  EXPECT_EQ(made.back()->type, 0);
  EXPECT_FALSE(page->hud()->isShown());
  EXPECT_FALSE(UCManager::isAuthenticated());
}

TEST_F(ChangePasswordTest, ARefusedChangeIsNeverFollowedByASignIn) {
  startSignedIn();
  const auto page = openOrdinary();
  // A blank old password is refused before anything is sent.
  confirm(page, "   ", "abcdef1", "abcdef1");
  waitFor([&] { return !page->hud()->isShown(); });
  EXPECT_EQ(notices().size(), 1u);
  EXPECT_TRUE(requestsTo("PUT", modifyPath()).empty());
  EXPECT_TRUE(requestsTo("POST", apiPath() + "/tokens").empty());
  EXPECT_TRUE(UCManager::isAuthenticated());
  EXPECT_EQ(heardCount(UCCEventLogout), 0u);
  EXPECT_TRUE(onTop(page));
}

TEST_F(ChangePasswordTest, AnOutsidePlatformSessionKeepsItsTokenAfterTheChange) {
  startSignedIn();
  UCKeyChain::setLastLoginAccountType(2);  // the last sign-in was not by password
  ASSERT_TRUE(UCManager::isThirdpartyLogin());
  answerChange(200);
  const auto page = openOrdinary();
  confirm(page, "s3cret-pass", "abcdef1", "abcdef1");
  waitFor([&] { return shows("UCCChangePasswordViewController_change_password_success"); });
  EXPECT_TRUE(requestsTo("POST", apiPath() + "/tokens").empty());
  EXPECT_TRUE(UCManager::isAuthenticated());
  EXPECT_EQ(heardCount(UCCEventLogout), 0u);
  time.advance(support::seconds(support::kPastAnyNotice));
  settle();
  EXPECT_FALSE(onTop(page));
}

TEST_F(ChangePasswordTest, TheComponentsAddressPushesTheOrdinaryPage) {
  startSignedIn();
  showRoot();
  go(UCCURIChangePasswordViewController,
     Value::dictionary({{UCComponent::kSourceControllerKey, Value(root_)}}));
  settle();
  const auto page = std::dynamic_pointer_cast<UCCChangePasswordViewController>(rootNav_->topViewController());
  ASSERT_TRUE(page) << ui.describe();
  EXPECT_EQ(page->type(), 0u);
  EXPECT_TRUE(page->hidesBottomBarWhenPushed());
  ASSERT_TRUE(ui.tap(page->navigationItem().leftBarButtonItem())) << ui.lastFailure();
  settle();
  EXPECT_EQ(rootNav_->topViewController(), root_);
}

}  // namespace
