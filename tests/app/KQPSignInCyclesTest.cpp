// Sign-ins and sign-outs in turn, alice, bob and carol, against the development backend with a
// slow user centre: each person signs out while the server holds the withdrawal of her token, and
// the next signs in meanwhile. The sign-out's end is the ended session's alone: IM stays up for
// each person signed in, his session stands, and no alert asks him to sign in again.
//
// CAMPUS_SIGNIN_CYCLES sets how many cycles run (6 unless set; a long run by hand takes 200).
#include <cstdlib>
#include <string>

#include "app/MainShellFixture.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ProgressHUD.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCTokenWithdrawal.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/ui/UCComponentHelper.h"

namespace {

int cycles() {
  const char* text = std::getenv("CAMPUS_SIGNIN_CYCLES");
  const int asked = text && *text ? std::atoi(text) : 0;
  return asked > 0 ? asked : 6;
}

std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

bool imUp() {
  const auto status = IMSManager::currentManager().imstatus();
  return status == 1 || status == 4;
}

TEST_F(MainShell, SignInsWhileTheLastSignOutWaitsForTheServerLeaveIMUpAndNoAlert) {
  launchAsMainDoes();
  ASSERT_TRUE(shell()) << stack();
  UIDriver ui(delegate->window());
  struct Person {
    const char* name;
    const char* password;
    std::uint64_t uid;
  };
  const Person people[] = {
      {"alice", "alice-pass", 1001}, {"bob", "bob-pass", 1002}, {"carol", "carol-pass", 1003}};
  ASSERT_NO_FATAL_FAILURE(signInAs(people[0].name, people[0].password, people[0].uid));
  settleShell(ui);

  const int total = cycles();
  for (int i = 0; i < total; ++i) {
    const Person& leaving = people[i % 3];
    const Person& next = people[(i + 1) % 3];
    SCOPED_TRACE("cycle " + std::to_string(i) + ": " + leaving.name + " signs out, " + next.name +
                 " signs in");
    backend.answerFaults().holdOnly([](const std::string& method, const std::string& path) {
      return method == "DELETE" && path.find("/tokens/") != std::string::npos;
    });
    const auto top = ucc_getTopMostViewController();
    ASSERT_TRUE(top);
    KQPWendel::instance()->goPage(plat::Value(), "cmp://com.jw.vqj.uc_component/logout");
    ASSERT_TRUE(support::runMainUntil([&] { return backend.answerFaults().held() == 1; }))
        << "the withdrawal of " << leaving.name << "'s token never reached the server";

    // The sign-out's task waits on the server meanwhile: only the main queue is run, as the app's
    // main thread runs while the person signs in.
    bool done = false, signedIn = false;
    KQPSessionBridge::login(
        next.name, next.password, [&](const auto&) { done = signedIn = true; },
        [&](const plat::Error&) { done = true; });
    ASSERT_TRUE(support::runMainUntil(
        support::Pump::MainQueue, [&] { return done; }, std::chrono::seconds(20)));
    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(support::runMainUntil(
        support::Pump::MainQueue,
        [&] { return imUp() && IMSManager::currentManager().currentUid() == next.uid; },
        std::chrono::seconds(20)))
        << "IM never came up for " << next.name;
    backend.answerFaults().letGo();
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                      [&] {
                                        return backend.answerFaults().held() == 0 &&
                                               UCTokenWithdrawal::dueCount() == 0 &&
                                               plat::ProgressHUD::allHUDsForView(top->view()).empty();
                                      }))
        << "the sign-out of " << leaving.name << " never ended";
    settleShell(ui);

    EXPECT_EQ(signedInUid(), next.uid);
    EXPECT_TRUE(UCManager::isAuthenticated());
    EXPECT_TRUE(imUp()) << "IM status " << IMSManager::currentManager().imstatus();
    EXPECT_EQ(IMSManager::currentManager().currentUid(), next.uid);
    ASSERT_TRUE(shell()) << stack();
    EXPECT_FALSE(shell()->alertView()) << stack();
    EXPECT_FALSE(std::dynamic_pointer_cast<plat::AlertController>(delegate->window()->topViewController()))
        << stack();
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
