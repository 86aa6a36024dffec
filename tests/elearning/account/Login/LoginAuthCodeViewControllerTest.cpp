// The verification-code screen on its own, with an owner that records what it is told.

#include <gtest/gtest.h>

#include "LoginFixture.h"
#include "appframework/TipCenter.h"
#include "elearning/account/Login/LoginAuthCodeViewController.h"
#include "platform/app/Application.h"

namespace {

// Stands in for the screen's owner and writes down each call as text, in order, with the submitted
// code behind "submit". The mask given to the constructor is what answers() returns, so a test
// chooses which calls the owner claims to take.
class RecordingOwner : public LoginAuthCodeViewControllerDelegate {
 public:
  explicit RecordingOwner(unsigned answered) : answered_(answered) {}
  unsigned answers() const override { return answered_; }
  void cancelSubmitAuthCode() override { calls.push_back("cancel"); }
  void submitAuthCode(const std::string& code) override { calls.push_back("submit " + code); }
  void changeAuthCode() override { calls.push_back("change"); }
  std::vector<std::string> calls;

 private:
  unsigned answered_;
};

class LoginAuthCodeTest : public LoginFixture {
 protected:
  // Gives the screen its owner before presenting it, then runs the animation to its end. Each call
  // makes a new owner, presenter and screen, and the presenter is kept so that tests can see
  // whether the screen is still up.
  void present(unsigned answered) {
    owner = std::make_shared<RecordingOwner>(answered);
    presenter = ui.show(std::make_shared<plat::ViewController>());
    codeScreen = std::make_shared<LoginAuthCodeViewController>();
    codeScreen->setDelegate(owner);
    presenter->presentViewController(codeScreen, true);
    ui.runAnimations();
  }
  std::shared_ptr<plat::Button> done() const { return codeScreen->navigationView()->m_rightBtn(); }
  std::shared_ptr<plat::Button> cancel() const { return codeScreen->navigationView()->m_leftBtn(); }

  std::shared_ptr<RecordingOwner> owner;
  std::shared_ptr<plat::ViewController> presenter;
  std::shared_ptr<LoginAuthCodeViewController> codeScreen;
};

// The three bits together make an owner that takes every call the screen can offer it.
constexpr unsigned kAll = LoginAuthCodeViewControllerDelegate::kCancelSubmitAuthCode |
                          LoginAuthCodeViewControllerDelegate::kSubmitAuthCode |
                          LoginAuthCodeViewControllerDelegate::kChangeAuthCode;

TEST_F(LoginAuthCodeTest, TheScreenOffersTheFieldWithDoneDisabledUntilACodeIsTyped) {
  present(kAll);
  EXPECT_EQ(codeScreen->navigationView()->m_titleLabel()->text(), "安全验证");
  EXPECT_EQ(cancel()->currentTitle(), "取消");
  EXPECT_EQ(done()->currentTitle(), "完成");
  EXPECT_EQ(codeScreen->changeOtheButton()->currentTitle(), "换一张");
  EXPECT_EQ(codeScreen->authCodeLabel()->text(), "验证码");
  EXPECT_EQ(codeScreen->authCodeTextField()->placeholder(), "请输入验证码");
  EXPECT_EQ(codeScreen->topSeparatorView()->frame().size.height, 0.5);
  EXPECT_EQ(plat::Application::shared().statusBarStyle(), 0);
  // The field has the keyboard when the screen shows.
  EXPECT_EQ(window->firstResponder(), codeScreen->authCodeTextField());

  EXPECT_FALSE(done()->isEnabled());
  ASSERT_TRUE(ui.type(codeScreen->authCodeTextField(), "a"));
  EXPECT_TRUE(done()->isEnabled());
  // Removing the one character leaves the field empty, so done must be disabled again and not stay
  // as it was after the first key.
  codeScreen->authCodeTextField()->deleteBackward();
  EXPECT_FALSE(done()->isEnabled());
  ASSERT_TRUE(ui.type(codeScreen->authCodeTextField(), "ab12"));
  ASSERT_TRUE(ui.tap(codeScreen->changeOtheButton())) << ui.lastFailure();
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"change"}));
  // Asking for another picture leaves the typed text alone.
  EXPECT_EQ(codeScreen->authCodeTextField()->text(), "ab12");

  ASSERT_TRUE(ui.tap(done())) << ui.lastFailure();
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"change", "submit ab12"}));
  // Submitting puts the keyboard away and shows a loading tip, but the screen stays up.
  EXPECT_NE(window->firstResponder(), codeScreen->authCodeTextField());
  ASSERT_TRUE(appfw::TipCenter::shared().isShowingTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->kind, appfw::TipKind::Loading);
  // The owner dismisses it after a submission.
  EXPECT_EQ(presenter->presentedViewController(), codeScreen);
}

// The screens under it get back the status bar style they asked for, not a fixed light one.
TEST_F(LoginAuthCodeTest, CancellingTellsTheOwnerAndClosesTheScreen) {
  // The screen itself uses style 0, so a start at 0 could not show whether anything is given back;
  // the round with 1 does.
  for (const int before : {0, 1}) {
    plat::Application::shared().setStatusBarStyle(before);
    present(kAll);
    EXPECT_EQ(plat::Application::shared().statusBarStyle(), 0) << before;
    // Drops whatever was recorded while presenting, so that the list holds the effect of the tap
    // alone.
    owner->calls.clear();
    ASSERT_TRUE(ui.tap(cancel())) << ui.lastFailure();
    ui.runAnimations();
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(plat::Application::shared().statusBarStyle(), before);
  }
  // The application object is shared, and the last round leaves it at 1, so the style is set back
  // for the tests that follow.
  plat::Application::shared().setStatusBarStyle(0);
}

// With a mask of 0 the buttons still act on the screen itself: done puts the keyboard away and
// cancel closes. No loading tip may appear, because the owner was told nothing and would not
// dismiss it.
TEST_F(LoginAuthCodeTest, AnOwnerThatAnswersNothingOnlyGetsTheScreenClosed) {
  present(0);
  // Done is disabled while the field is empty, so something has to be typed before it can be
  // tapped.
  ASSERT_TRUE(ui.type(codeScreen->authCodeTextField(), "x"));
  ASSERT_TRUE(ui.tap(done()));
  EXPECT_NE(window->firstResponder(), codeScreen->authCodeTextField());
  EXPECT_FALSE(appfw::TipCenter::shared().isShowingTip());
  ASSERT_TRUE(ui.tap(codeScreen->changeOtheButton()));
  ASSERT_TRUE(ui.tap(cancel()));
  ui.runAnimations();
  EXPECT_TRUE(owner->calls.empty());
  EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

TEST_F(LoginAuthCodeTest, APictureTakesItsOwnSizeCentredBelowTheBar) {
  present(kAll);
  const double width = plat::Screen::main().bounds().size.width;
  // The second, larger picture replaces the first on the same screen, so the frame must be worked
  // out anew and not kept. The top stays at 79; on a screen 320 points wide the left edge would
  // move from 130 to 100.
  for (const auto& [w, h] : {std::pair{60, 20}, std::pair{120, 48}}) {
    // Four bytes for each pixel, so 60 by 20 needs 4800. The cast makes the product a size_t from
    // the first factor on.
    codeScreen->setAuthCodeImage(plat::Image::fromPixels(w, h, plat::Data(std::size_t(w) * h * 4, 0x80)));
    EXPECT_EQ(codeScreen->AuthCodeImageView()->frame(),
              (plat::Rect{{(width - w) / 2, 79}, {double(w), double(h)}}));
    EXPECT_EQ(codeScreen->AuthCodeImageView()->image().pixelWidth(), w);
  }
}

}  // namespace
