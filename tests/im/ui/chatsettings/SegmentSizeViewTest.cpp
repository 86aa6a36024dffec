#include <vector>

#include "im/ui/chatsettings/ChatSettingsTestSupport.h"
#include "im/ui/chatsettings/SegmentSizeView.h"
#include "platform/files/UserDefaults.h"

namespace {

class SegmentSizeViewTest : public ChatSettingsTest {
 protected:
  void TearDown() override {
    if (token_) plat::NotificationCenter::defaultCenter()->removeObserver(*token_);
    ChatSettingsTest::TearDown();
  }
  // A 320-point slider built over the stored step, on screen, with its announcements recorded.
  std::shared_ptr<SegmentSizeView> build(std::optional<long long> stored) {
    if (stored) {
      EXPECT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value(*stored),
                                                            IMBundleManager::kFontSizeDefaultsKey));
    }
    auto page = std::make_shared<plat::ViewController>();
    ui->show(page);
    slider_ = SegmentSizeView::create({0, 100, 320, 300});
    page->view()->addSubview(slider_);
    ui->settle();
    if (token_) plat::NotificationCenter::defaultCenter()->removeObserver(*token_);
    token_ = plat::NotificationCenter::defaultCenter()->addObserver(
        SegmentSizeView::kNotificationName,
        [this](const plat::Notification& n) { announced.push_back(n.object.longLongValue()); });
    return slider_;
  }
  plat::Point inWindow(double x) const { return slider_->convertPointTo({x, 40}, nullptr); }
  static long long stored() {
    return plat::UserDefaults::standard()->integerForKey(IMBundleManager::kFontSizeDefaultsKey);
  }

  std::vector<long long> announced;

 private:
  std::shared_ptr<SegmentSizeView> slider_;
  std::optional<plat::NotificationCenter::Token> token_;
};

TEST_F(SegmentSizeViewTest, TicksSitOnTheLineAndTheBallOnTheStoredStep) {
  const auto slider = build(3);
  EXPECT_EQ(slider->frame().size.height, 80);
  EXPECT_EQ(slider->xPositionArray(), (std::vector<float>{25.5f, 79.5f, 133.5f, 187.5f, 241.5f, 295.5f}));
  EXPECT_EQ(slider->line()->frame(), (plat::Rect{25, 55, 270, 1}));
  EXPECT_EQ(slider->ticks()[1]->frame(), (plat::Rect{79, 48.5, 1, 14}));
  EXPECT_EQ(slider->ballImageView()->frame(), (plat::Rect{187.5 - 17.5, 55.5 - 17.5, 35, 35}));
  EXPECT_EQ(slider->currentStop(), 3);
  // The marks stand 20 points above the ticks, over the first, second and last tick.
  const auto& marks = slider->marks();
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0]->frame(), (plat::Rect{15.5, 48.5 - 20 - 15, 20, 15}));
  EXPECT_EQ(marks[1]->text(), "Chat_Setting_Standard");
  EXPECT_EQ(marks[1]->center().x, 79.5);
  EXPECT_EQ(marks[1]->frame().origin.y + marks[1]->frame().size.height, 28.5);
  EXPECT_EQ(marks[2]->frame(), (plat::Rect{285.5, 48.5 - 20 - 21, 20, 21}));
  EXPECT_TRUE(announced.empty());
}

TEST_F(SegmentSizeViewTest, AStoredStepOutsideTheRangeIsShownClamped) {
  for (const auto& [value, step] : std::vector<std::pair<long long, int>>{{9, 5}, {-2, 0}}) {
    SCOPED_TRACE(value);
    const auto slider = build(value);
    EXPECT_EQ(slider->currentStop(), step);
    EXPECT_EQ(slider->ballImageView()->center().x, slider->xOfStop(step));
  }
}

TEST_F(SegmentSizeViewTest, ATapAlwaysAnnouncesAndATieGoesToTheLowerStep) {
  const auto slider = build(1);
  // On the ball's own tick: announced all the same.
  ASSERT_TRUE(ui->press(slider, plat::Point{79.5, 40})) << ui->lastFailure();
  ui->lift();
  EXPECT_EQ(announced, (std::vector<long long>{1}));
  // Half-way between the first two ticks.
  ASSERT_TRUE(ui->press(slider, plat::Point{52.5, 40})) << ui->lastFailure();
  ui->lift();
  EXPECT_EQ(slider->currentStop(), 0);
  ASSERT_TRUE(ui->press(slider, plat::Point{230, 40})) << ui->lastFailure();
  ui->lift();
  EXPECT_EQ(slider->currentStop(), 4);
  EXPECT_EQ(announced, (std::vector<long long>{1, 0, 4}));
  EXPECT_EQ(stored(), 4);
  EXPECT_EQ(slider->nearestIndexWithPoint({-40, 0}), 0);
  EXPECT_EQ(slider->nearestIndexWithPoint({400, 0}), 5);
}

TEST_F(SegmentSizeViewTest, ADragSnapsNearTicksStaysBetweenThemAndAnnouncesOnlyMoves) {
  const auto slider = build(1);
  // The catch zone is a quarter of the 54-point spacing: 13.5 points on each side.
  ASSERT_TRUE(ui->press(slider, plat::Point{79.5, 40})) << ui->lastFailure();
  const struct {
    double x;
    int stop;
  } path[] = {
      {95, 1},     // recognised as a pan, still in stop 1's zone: no move
      {110, 1},    // between zones: stays
      {120.5, 2},  // in stop 2's zone
      {125, 2},    // same zone again: no second announcement
      {112, 2},    // back between zones: stays on 2
      {200, 3},    // in stop 3's zone
      {300, 5},    // past the last tick
      {340, 5},    // further right: already there
      {10, 0},     // past the first tick
      {-30, 0},
  };
  for (const auto& step : path) {
    ui->moveFinger(inWindow(step.x));
    EXPECT_EQ(slider->currentStop(), step.stop) << step.x;
  }
  ui->lift();
  EXPECT_EQ(announced, (std::vector<long long>{2, 3, 5, 0}));
  EXPECT_EQ(stored(), 0);
}

}  // namespace
