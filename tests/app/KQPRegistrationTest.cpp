// Registration in the running app against the development backend: a new person signs up on
// the login page, gives a nickname, and ends on the main page signed in as themselves.
#include <gtest/gtest.h>

#include "app/MainShellFixture.h"
#include "platform/ui/ProgressHUD.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/ui/UCCLoginView.h"
#include "usercenter/ui/UCCLoginViewController.h"
#include "usercenter/ui/UCCRegisterForInfoViewController.h"
#include "usercenter/ui/UCCRegisterViewController.h"
#include "usercenter/ui/UCComponentConst.h"

namespace {

// Drives registration through the app's real pages. The fixture launches the app,
// openRegistrationForm goes from the login page to the form, and each test fills the fields and
// taps the commit button. front() gives the page a person would see, and waitForPage polls it
// until it has the wanted type, so each step starts only once the page before it has given way.
// Every test must call launchAsMainDoes before it builds a UIDriver or asks for front(), since
// both use the delegate's window.
class KQPRegistration : public MainShell {
 protected:
  // The page on top of the window: the top of the presented (or root) navigation stack.
  plat::ViewControllerPtr front() const {
    plat::ViewControllerPtr c = delegate->window()->rootViewController();
    // Presented pages can stack, so the chain is followed to its end before a navigation stack is
    // opened. With no root controller c stays null, the cast below gives null too, and null is
    // returned.
    while (c && c->presentedViewController())
      c = c->presentedViewController();
    if (const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(c))
      return navigation->topViewController();
    return c;
  }
  template <class T>
  std::shared_ptr<T> waitForPage(UIDriver& ui) {
    std::shared_ptr<T> page;
    // The predicate assigns page on each poll, so the page that ends the wait is the one returned.
    // On a timeout it is null and the failure is non-fatal, so callers check the result before
    // using it.
    EXPECT_TRUE(waitForAnswers(ui, [&] { return (page = std::dynamic_pointer_cast<T>(front())) != nullptr; }))
        << stack();
    return page;
  }
  // The login page's 注册, tapped: the form, or null with the failure added.
  std::shared_ptr<UCCRegisterViewController> openRegistrationForm(UIDriver& ui) {
    KQPWendel::instance()->goPage(plat::Value(), UCCURILogin);
    settleShell(ui);
    const auto login = waitForPage<UCCLoginViewController>(ui);
    if (!login) return nullptr;
    if (!ui.tap(login->loginView()->signupButton())) {
      ADD_FAILURE() << ui.lastFailure();
      return nullptr;
    }
    settleShell(ui);
    return waitForPage<UCCRegisterViewController>(ui);
  }
};

TEST_F(KQPRegistration, ANewAccountEndsOnTheMainPageSignedIn) {
  launchAsMainDoes();
  UIDriver ui(delegate->window());
  const auto form = openRegistrationForm(ui);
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
  // A shell with something still presented over it does not count as the main page, so both
  // conditions must hold at once.
  ASSERT_TRUE(waitForAnswers(ui, [&] { return shell() != nullptr && !shell()->presentedViewController(); }))
      << stack();
  const auto user = UCManager::getCurrentUser();
  ASSERT_TRUE(user && user->user());
  EXPECT_EQ(user->user()->nickName(), "Newt");
  // A uid of 0 or alice's own would mean that the session is not the new person's.
  EXPECT_GE(user->user()->uid(), 1u);
  EXPECT_NE(user->user()->uid(), kAliceUid);
}

// What the form says (passwords that differ, a password too short) stands clear of its controls:
// no notice lies over 下一步 or a field.
TEST_F(KQPRegistration, TheFormsNoticesLeaveItsControlsInSight) {
  launchAsMainDoes();
  UIDriver ui(delegate->window());
  const auto form = openRegistrationForm(ui);
  ASSERT_TRUE(form);
  const auto window = delegate->window();
  const auto inWindow = [&](const plat::ViewPtr& view) {
    return view->convertRectTo(view->bounds(), nullptr);
  };
  // The notices on show, each box in the window's coordinates.
  const auto notices = [&] {
    std::vector<plat::Rect> boxes;
    std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
      // A hidden view hides its whole subtree, so notices below it are not collected.
      if (view->isHidden()) return;
      if (const auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view); hud && hud->isNotice())
        boxes.push_back(hud->convertRectTo(hud->boxFrame(), nullptr));
      for (const auto& child : view->subviews())
        walk(child);
    };
    walk(window);
    return boxes;
  };
  const auto clearOfControls = [&](const std::string& what) -> ::testing::AssertionResult {
    std::vector<plat::Rect> boxes;
    // boxes is refilled on each poll and keeps the notices that ended the wait. Finding none is a
    // failure, as the loop below would otherwise pass with nothing to compare.
    if (!waitForAnswers(
            ui, [&] { return !(boxes = notices()).empty(); }, std::chrono::seconds(10)))
      return ::testing::AssertionFailure() << "no notice after " << what << "\n" << ui.describe();
    for (const auto& box : boxes)
      for (const plat::ViewPtr& control :
           {plat::ViewPtr(form->commitBtn()), plat::ViewPtr(form->phoneNumberTextField()),
            plat::ViewPtr(form->SMSVerificationTextField()), plat::ViewPtr(form->sendVerificationBtn()),
            plat::ViewPtr(form->passwordTextField()), plat::ViewPtr(form->repeatPasswordTextField())})
        if (box.intersects(inWindow(control)))
          return ::testing::AssertionFailure() << "after " << what << " a notice " << box << " lies over "
                                               << control->displayText() << " " << inWindow(control);
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(ui.type(form->phoneNumberTextField(), "13900000042"));
  ASSERT_TRUE(ui.type(form->SMSVerificationTextField(), "246810"));
  ASSERT_TRUE(ui.type(form->passwordTextField(), "newtpass1"));
  // Only the last character differs, newtpass1 against newtpass2; the other test registers with
  // newtpass1 in both fields, so the mismatch alone is left to complain about.
  ASSERT_TRUE(ui.type(form->repeatPasswordTextField(), "newtpass2"));
  ASSERT_TRUE(ui.tap(form->commitBtn())) << ui.lastFailure();
  EXPECT_TRUE(clearOfControls("passwords that differ"));
  // clearOfControls accepts whatever notice is on show, so the first needs time to go, or it could
  // be taken for the answer to the second tap.
  time.advance(std::chrono::seconds(5));
  settleShell(ui);
  for (const auto& field : {form->passwordTextField(), form->repeatPasswordTextField()}) {
    // The fields still hold the earlier passwords; both are emptied so that they end up equal and
    // one character long, leaving length as the complaint.
    field->setText("");
    ASSERT_TRUE(ui.type(field, "x"));
  }
  ASSERT_TRUE(ui.tap(form->commitBtn())) << ui.lastFailure();
  EXPECT_TRUE(clearOfControls("a password too short"));
}

}  // namespace
