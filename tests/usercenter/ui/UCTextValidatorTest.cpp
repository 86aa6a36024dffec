// The local password and user-name rules with their notices, and the SMS-code count-down button
// on a manual wall clock.
#include "usercenter/ui/UCTextValidator.h"

#include <gtest/gtest.h>

#include "UCComponentFixture.h"
#include "platform/ui/ProgressHUD.h"
#include "support/ReadingTimeSteps.h"
#include "usercenter/ui/UCCCountDownButton.h"

namespace {

using namespace std::chrono_literals;

// Result 0 accepts, 1 is a wrong length and 2 a character outside the set. A missing text counts
// as too short.
TEST(UCTextValidator, PasswordsAreSixToTwelveCharactersOfTheSet) {
  struct Case {
    std::optional<std::string> text;
    std::uint64_t result;
  };
  // Lengths are UTF-16 units: the six Chinese characters take 18 bytes in UTF-8 yet pass the
  // length test and fail on the set, giving 2. Three emoji are 6 units and give 2 as well, while
  // seven are 14 and give 1.
  const Case cases[] = {
      {std::nullopt, 1},    {"abcde", 1},           {"abcdef", 0},
      {"abcdefghijkl", 0},  {"abc def ghi j k", 1},  // 15 long: the length is tested first
      {"abcdefghijklm", 1}, {"~!@#$%^&*()9", 0},     // the eleven marks and a digit
      {"abc def", 2},       {"abcdé1", 2},          {"密码密码密码", 2},
      {"abc_def", 2},  // "_" is a user-name character only
      {"😀😀😀", 2},      // six UTF-16 units
      {"😀😀😀😀😀😀😀", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UCTextValidator::checkPassword(c.text), c.result) << c.text.value_or("(none)");
}

// Result 3, a leading letter, wins over result 2: "a b!" also holds a space and a mark but gives
// 3. An underscore may come first.
TEST(UCTextValidator, UserNamesAreThreeToEighteenAndDoNotStartWithALetter) {
  struct Case {
    std::optional<std::string> text;
    std::uint64_t result;
  };
  const Case cases[] = {
      {std::nullopt, 1}, {"12", 1},   {"1234567890123456789", 1},
      {"123", 0},        {"_12", 0},  {"123456789012345678", 0},
      {"a12", 3},        {"a b!", 3},  // a letter first, whatever follows
      {"1 2", 2},        {"1~2", 2},  {"1名字", 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UCTextValidator::checkUsername(c.text), c.result) << c.text.value_or("(none)");
}

class UCTextValidatorNoticeTest : public UCComponentTest {
 protected:
  // The detail text of the notice on the key window, or nothing.
  std::optional<std::string> notice() const {
    // The last HUD in the list is the one read. One that is still attached but no longer shown
    // counts as no notice.
    const auto huds = plat::ProgressHUD::allHUDsForView(window);
    if (huds.empty() || !huds.back()->isShown()) return std::nullopt;
    return huds.back()->detailsLabelText();
  }
};

TEST_F(UCTextValidatorNoticeTest, RefusedResultsShowTheirNoticeForASecondOrUntilItIsRead) {
  // Only this text is written, so the other notices appear as their bare keys, which tells them
  // apart without more texts.
  writeText("UCCRegisterViewController_password_not_in_range", "6 to 12 characters");
  struct Case {
    bool password;
    std::uint64_t result;
    bool goOn;
    std::optional<std::string> shown;  // the key, or its text
  };
  // Codes outside the known ones differ: password result 3 stops without a notice, user-name
  // result 4 goes on without one.
  const Case cases[] = {
      {true, 0, true, std::nullopt},
      {true, 1, false, "6 to 12 characters"},
      {true, 2, false, "UCCRegisterViewController_password_contain_illegal_character"},
      {true, 3, false, std::nullopt},
      {false, 0, true, std::nullopt},
      {false, 1, false, "UCCRegisterViewController_username_not_in_range"},
      {false, 2, false, "UCCRegisterViewController_username_contain_illegal_character"},
      {false, 3, false, "UCCRegisterViewController_dont_start_with_character"},
      {false, 4, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.password ? "password " : "user name ") + std::to_string(c.result));
    const bool goOn = c.password ? UCTextValidator::showHUDWithPasswordCheckResult(c.result)
                                 : UCTextValidator::showHUDWithUsernameCheckResult(c.result);
    EXPECT_EQ(goOn, c.goOn);
    EXPECT_EQ(notice(), c.shown);
    // A second, or longer while the text takes longer to read.
    const double shown = c.shown ? plat::ReadingTime::secondsToShow(*c.shown, 1) : 1;
    // For a notice of one second this looks at 0.9 s and then at 1.1 s, either side of its end.
    // The second step also clears the window for the next case.
    time.advance(support::seconds(shown - 0.1));
    EXPECT_EQ(notice(), c.shown);
    time.advance(support::seconds(0.2));
    EXPECT_EQ(notice(), std::nullopt);
  }
}

class UCCCountDownButtonTest : public UCComponentTest {
 protected:
  // The texts are written before initButton, since the title is expected right after it. The
  // button already exists here, as member initializers run before the constructor body.
  UCCCountDownButtonTest() {
    writeText("UCCCountDownButton_get_msg_code", "Get code");
    writeText("UCCCountDownButton_resend_msg_code_percent", "Resend in %llds");
    writeText("UCCCountDownButton_resend_msg_code", "Resend");
    button->initButton();
    window->addSubview(button);
  }
  std::string title() const { return button->titleForState(plat::kStateNormal); }
  std::string disabledTitle() const { return button->titleForState(plat::kStateDisabled); }
  // Moves the wall clock alone, so no timer fires. time.advance is what lets ticks run.
  void advanceWall(std::chrono::seconds by) { time.clock().setWallTime(time.clock().now() + by); }

  std::shared_ptr<UCCCountDownButton> button =
      std::make_shared<UCCCountDownButton>(plat::Rect{{0, 0}, {100, 40}});
};

TEST_F(UCCCountDownButtonTest, CountsDownFromSixtyAndOffersToResend) {
  EXPECT_EQ(title(), "Get code");
  EXPECT_EQ(disabledTitle(), "Get code");
  EXPECT_EQ(button->titleLabel()->font().pointSize(), 13);
  EXPECT_TRUE(button->isEnabled());

  button->startWithSecond(60);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(title(), "Get code");  // unchanged until the first tick
  time.advance(1s);
  EXPECT_EQ(title(), "Resend in 59s");
  EXPECT_EQ(disabledTitle(), "Resend in 59s");
  // This is the 60th tick, 60 - 60 = 0. The next one reaches -1 and ends the count, so a count of
  // 60 keeps the button disabled for 61 seconds.
  time.advance(59s);
  EXPECT_EQ(title(), "Resend in 0s");  // the count stops below 0, not at 0
  EXPECT_FALSE(button->isEnabled());
  time.advance(1s);
  EXPECT_EQ(title(), "Resend");
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(button->timer()->isValid());
  EXPECT_EQ(time.clock().pendingTimers(), 0u);
}

// What is left is worked out from the wall clock, not from the number of ticks: 60 - (10 + 30 + 1)
// = 19 after only 11 ticks. The second jump makes 102 seconds in all, far below 0, and the next
// tick ends the count at once.
TEST_F(UCCCountDownButtonTest, TimeInTheBackgroundCountsAsElapsed) {
  button->startWithSecond(60);
  time.advance(10s);
  EXPECT_EQ(title(), "Resend in 50s");
  advanceWall(30s);  // suspended: no tick ran, the wall clock moved on
  time.advance(1s);
  EXPECT_EQ(title(), "Resend in 19s");
  advanceWall(60s);
  time.advance(1s);
  EXPECT_EQ(title(), "Resend");
  EXPECT_TRUE(button->isEnabled());
}

// Even a count of 0 disables the button until a tick: 0 - 1 = -1 is below 0, so "Resend in 0s" is
// never the title here.
TEST_F(UCCCountDownButtonTest, ACountOfZeroStopsAtItsFirstTick) {
  button->startWithSecond(0);
  EXPECT_FALSE(button->isEnabled());
  time.advance(1s);
  EXPECT_EQ(title(), "Resend");
  EXPECT_TRUE(button->isEnabled());
}

TEST_F(UCCCountDownButtonTest, ASecondStartReplacesTheRunningCount) {
  button->startWithSecond(60);
  time.advance(5s);
  // Held so that the old timer can still be asked after the button has taken a new one.
  const auto first = button->timer();
  button->startWithSecond(60);
  EXPECT_FALSE(first->isValid());
  // totalSecond is the full count again, not the 55 left of the first one.
  EXPECT_EQ(button->totalSecond(), 60);
  time.advance(1s);
  EXPECT_EQ(title(), "Resend in 59s");
  time.advance(60s);
  EXPECT_EQ(title(), "Resend");
  // With the count over, no timer of either start is left on the clock.
  EXPECT_EQ(time.clock().pendingTimers(), 0u);
}

}  // namespace
