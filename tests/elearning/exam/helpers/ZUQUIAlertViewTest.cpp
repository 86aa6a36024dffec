#include "elearning/exam/helpers/ZUQUIAlertView.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/app/Device.h"
#include "support/ui/UIDriver.h"

namespace {

// A screen that asks: it records (tag, index) of every answer.
class AskingScreen : public plat::ViewController, public plat::AlertViewDelegate {
 public:
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override {
    answers.emplace_back(alert.tag(), index);
  }
  std::vector<std::pair<long, long>> answers;
};

// A delegate that is no screen and does not answer taps.
class Silent : public plat::AlertViewDelegate {};

class ZUQUIAlertViewTest : public ScreenTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    auto facts = plat::Device::current();
    facts.systemVersion = GetParam();
    plat::Device::set(facts);
    screen = ui.show(std::make_shared<AskingScreen>());
  }
  std::shared_ptr<AskingScreen> screen;
};

TEST_P(ZUQUIAlertViewTest, ReportsTheTappedButtonsIndexAndTag) {
  struct Case {
    std::string cancel;
    std::size_t pressed;
    long reported;
  };
  // With a cancel title it is 0 and the others count from 1; without, the others count from 0.
  for (const Case& c : {Case{"Cancel", 2, 2}, Case{"", 1, 1}, Case{"Cancel", 0, 0}}) {
    screen->answers.clear();
    auto alert = ZUQUIAlertView::initWithTitle("Leave?", "Your answers are kept.", screen, c.cancel,
                                               {"Leave", "Submit"});
    alert->setTag(7);
    alert->show();
    alert.reset();  // the caller keeps none
    ui.runAnimations();
    const auto shown = ui.currentAlert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Leave?");
    ASSERT_TRUE(ui.pressAlertButton(c.pressed)) << ui.describe();
    ui.runAnimations();
    EXPECT_EQ(screen->answers, (std::vector<std::pair<long, long>>{{7, c.reported}})) << GetParam();
    EXPECT_FALSE(ui.currentAlert());
  }
}

TEST_P(ZUQUIAlertViewTest, ADelegateThatDoesNotAnswerStillClosesTheAlert) {
  const auto silent = std::make_shared<Silent>();
  std::weak_ptr<ZUQUIAlertView> weak;
  {
    auto alert = ZUQUIAlertView::initWithTitle("Submit?", "", silent, "No", {"Yes"});
    weak = alert;
    alert->show();  // from the current screen: the delegate is none
  }
  ui.runAnimations();
  ASSERT_TRUE(ui.currentAlert());
  EXPECT_FALSE(weak.expired());  // a shown alert keeps its shim
  ASSERT_TRUE(ui.pressAlertButton(1));
  ui.runAnimations();
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_TRUE(weak.expired());  // and lets it go once answered
}

// A screen that goes away while its question is open is freed, and its alert and shim with it.
class ZUQUIAlertViewLifetimeTest : public ScreenTest {
 protected:
  void SetUp() override {
    auto facts = plat::Device::current();
    facts.systemVersion = "10.3";
    plat::Device::set(facts);
  }
};

TEST_F(ZUQUIAlertViewLifetimeTest, AScreenGoingAwayTakesItsOpenAlertAlong) {
  auto screen = ui.show(std::make_shared<AskingScreen>());
  std::weak_ptr<AskingScreen> weakScreen = screen;
  std::weak_ptr<ZUQUIAlertView> weakAlert;
  {
    auto alert = ZUQUIAlertView::initWithTitle("Leave?", "", screen, "Cancel", {"Leave"});
    weakAlert = alert;
    alert->show();
  }
  ui.runAnimations();
  ASSERT_TRUE(ui.currentAlert());
  screen.reset();
  ui.show(std::make_shared<plat::ViewController>());
  ui.runAnimations();
  ui.settle();
  EXPECT_TRUE(weakScreen.expired());
  EXPECT_TRUE(weakAlert.expired());
  EXPECT_FALSE(ui.currentAlert());
}

INSTANTIATE_TEST_SUITE_P(OlderAndNewerSystems, ZUQUIAlertViewTest, ::testing::Values("7.1", "10.3"));

TEST(ZUQUIAlertViewVersionTest, NewerSystemsAreToldByNumbersPartByPart) {
  for (const auto& [version, controller] :
       std::vector<std::pair<const char*, bool>>{{"7.1", false}, {"8.0", true}, {"10.3", true}}) {
    auto facts = plat::Device::current();
    facts.systemVersion = version;
    plat::Device::set(facts);
    const auto alert = ZUQUIAlertView::initWithTitle("t", "m", nullptr, "", {"OK"});
    EXPECT_EQ(alert->myUIAlertController() != nullptr, controller) << version;
    EXPECT_EQ(alert->myUIAlertView() != nullptr, !controller) << version;
  }
  plat::Device::reset();
}

}  // namespace
