// Registration in the running app against the development backend: a new person signs up on
// the login page, gives a nickname, and ends on the main page signed in as themselves.
#include <gtest/gtest.h>

#include "app/MainShellFixture.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/ui/UCCLoginView.h"
#include "usercenter/ui/UCCLoginViewController.h"
#include "usercenter/ui/UCCRegisterForInfoViewController.h"
#include "usercenter/ui/UCCRegisterViewController.h"
#include "usercenter/ui/UCComponentConst.h"

namespace {

class KQPRegistration : public MainShell {
 protected:
  // The page on top of the window: the top of the presented (or root) navigation stack.
  plat::ViewControllerPtr front() const {
    plat::ViewControllerPtr c = delegate->window()->rootViewController();
    while (c && c->presentedViewController())
      c = c->presentedViewController();
    if (const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(c))
      return navigation->topViewController();
    return c;
  }
  template <class T>
  std::shared_ptr<T> waitForPage(UIDriver& ui) {
    std::shared_ptr<T> page;
    EXPECT_TRUE(waitForAnswers(ui, [&] { return (page = std::dynamic_pointer_cast<T>(front())) != nullptr; }))
        << stack();
    return page;
  }
};

TEST_F(KQPRegistration, ANewAccountEndsOnTheMainPageSignedIn) {
  launchAsMainDoes();
  UIDriver ui(delegate->window());
  KQPWendel::instance()->goPage(plat::Value(), UCCURILogin);
  settleShell(ui);
  const auto login = waitForPage<UCCLoginViewController>(ui);
  ASSERT_TRUE(login);
  ASSERT_TRUE(ui.tap(login->loginView()->signupButton())) << ui.lastFailure();
  settleShell(ui);
  const auto form = waitForPage<UCCRegisterViewController>(ui);
  ASSERT_TRUE(form);
  ASSERT_TRUE(ui.type(form->phoneNumberTextField(), "13900000042"));
  ASSERT_TRUE(ui.type(form->SMSVerificationTextField(), "246810"));
  ASSERT_TRUE(ui.type(form->passwordTextField(), "newtpass1"));
  ASSERT_TRUE(ui.type(form->repeatPasswordTextField(), "newtpass1"));
  ASSERT_TRUE(ui.tap(form->commitBtn())) << ui.lastFailure();
  const auto info = waitForPage<UCCRegisterForInfoViewController>(ui);
  ASSERT_TRUE(info) << ui.describe();
  ASSERT_TRUE(ui.type(info->nickNameTextField(), "Newt"));
  ASSERT_TRUE(ui.tap(info->nextBtn())) << ui.lastFailure();
  ASSERT_TRUE(waitForAnswers(ui, [&] { return shell() != nullptr && !shell()->presentedViewController(); }))
      << stack();
  const auto user = UCManager::getCurrentUser();
  ASSERT_TRUE(user && user->user());
  EXPECT_EQ(user->user()->nickName(), "Newt");
  EXPECT_GE(user->user()->uid(), 1u);
  EXPECT_NE(user->user()->uid(), kAliceUid);
}

}  // namespace
