/*
 * Checks the certification overlay's layout, its achievement line and progress bar, and how it
 * closes, together with the CreatUI helpers for labels, buttons and pictures. Each overlay is
 * created over the window's bounds and settled before its frames are read. Content added later is
 * found by its place after the description among the card's subviews. Closing is tested by
 * stepping the test clock and by pressing points around the card.
 */
#include "elearning/training/views/GetAutheView.h"

#include <gtest/gtest.h>

#include "elearning/shell/ui/ElearningUiFixture.h"
#include "elearning/training/views/CreatUI.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "support/ui/UIDriver.h"

using namespace std::chrono_literals;

namespace {

class GetAutheViewTest : public ScreenTest {
 protected:
  void SetUp() override {
    // The pictures are written before a test builds an overlay, so they can be found by the time
    // it is created.
    resources.writeImage("time_no.png", 20, 10);
    resources.writeImage("time_have.png", 20, 10);
  }
  std::shared_ptr<GetAutheView> show(const std::string& title = "认证") {
    auto overlay = GetAutheView::create(window->bounds(), "", title, "说明");
    window->addSubview(overlay);
    ui.settle();
    return overlay;
  }
  // The views the card holds after the description, in order.
  static std::vector<plat::ViewPtr> added(const GetAutheView& overlay) {
    const auto& all = overlay.contentBg()->subviews();
    // The description label must be a direct subview of the card: the result starts one past its
    // position, so only views added after it are returned.
    const auto desc = std::find(all.begin(), all.end(), overlay.descLabel());
    return {desc + 1, all.end()};
  }

  // Declared before resources, which is constructed from it; members are initialised in order of
  // declaration.
  TempSandbox sandbox;
  TestResources resources{sandbox};
};

TEST_F(GetAutheViewTest, CardHoldsBadgeTitleBetweenLinesAndDescription) {
  auto overlay = show();
  EXPECT_EQ(overlay->backgroundColor(), plat::Color(0, 0, 0, 0.5));
  EXPECT_EQ(overlay->contentBg()->frame(), (plat::Rect{{20, 150}, {280, 220}}));
  EXPECT_EQ(overlay->contentBg()->layer().cornerRadius(), 10);
  EXPECT_EQ(overlay->badgeView()->frame(), (plat::Rect{{105, 13}, {70, 70}}));
  EXPECT_EQ(overlay->titleLabel()->frame(), (plat::Rect{{0, 96}, {280, 18}}));
  EXPECT_EQ(overlay->titleLabel()->text(), "认证");

  const double t = 2 * 18;  // two wide characters in font 18
  // The title takes 36 of the card's 280 points, leaving (280 - 36 - 27) / 2 = 108.5 for each
  // line. The left one runs from 8.5 to 117, the right one from 166.5 to 275. Both sit at 105,
  // halfway down the title (96 + 18 / 2).
  const double w = (280 - t - 17 - 10) / 2;
  EXPECT_EQ(overlay->leftLine()->frame(), (plat::Rect{{8.5, 105}, {w, 0.5}}));
  EXPECT_EQ(overlay->rightLine()->frame(), (plat::Rect{{280 - w - 5, 105}, {w, 0.5}}));
  EXPECT_EQ(overlay->descLabel()->frame(), (plat::Rect{{20, 127}, {240, 60}}));
  EXPECT_EQ(overlay->descLabel()->numberOfLines(), 3);

  // A title wider than the card leaves no lines, not lines of negative width.
  auto wide = show(std::string(40, 'W'));
  EXPECT_EQ(wide->leftLine()->frame().size.width, 0);
}

TEST_F(GetAutheViewTest, AchievementLineReadsNotAchievedWithoutText) {
  auto overlay = show();
  // Each call adds a label of its own, so the second does not replace the first. The empty text is
  // the one that turns into the "not achieved" wording.
  overlay->AddUIWithString("");
  overlay->AddUIWithString("已达成");
  const auto lines = added(*overlay);
  ASSERT_EQ(lines.size(), 2u);
  auto first = std::dynamic_pointer_cast<plat::Label>(lines[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text(), "未达成认证");
  EXPECT_EQ(first->frame(), (plat::Rect{{0, 180}, {280, 15}}));
  EXPECT_EQ(std::dynamic_pointer_cast<plat::Label>(lines[1])->text(), "已达成");
}

TEST_F(GetAutheViewTest, ProgressFillFollowsThePercentInWholePoints) {
  struct Case {
    plat::Value process;
    double fill;
  };
  // The fill is the percentage of the 228 point track, cut to whole points: 33 gives 75.24 and so
  // 75. A numeric string counts as its number, while negative and null values give 0. 150 is not
  // capped and gives 342.
  const Case cases[] = {{0, 0}, {100, 228}, {33, 75}, {"50", 114}, {150, 342}, {-20, 0}, {plat::Value(), 0}};
  for (const auto& c : cases) {
    auto overlay = show();
    overlay->AddUIWithDic(plat::Value::dictionary({{"process", c.process}, {"process_desc", "3/9"}}));
    const auto parts = added(*overlay);
    ASSERT_EQ(parts.size(), 1u);
    const auto& track = parts[0];
    EXPECT_EQ(track->frame(), (plat::Rect{{26, 180}, {228, 15}}));
    // Clipping is what keeps a fill wider than the track, such as 342, from showing outside it.
    EXPECT_TRUE(track->clipsToBounds());
    ASSERT_EQ(track->subviews().size(), 2u);
    // The fill comes first and the caption second, so the caption is drawn on top.
    EXPECT_EQ(track->subviews()[0]->frame(), (plat::Rect{{0, 0}, {c.fill, 15}})) << c.process.description();
    auto caption = std::dynamic_pointer_cast<plat::Label>(track->subviews()[1]);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), "3/9");
    overlay->removeFromSuperview();
  }
}

TEST_F(GetAutheViewTest, ClosesAfterThreeSecondsOrOnATapOutsideTheCardBand) {
  auto overlay = show();
  // On the card, and beside it at its height: kept.
  ASSERT_TRUE(ui.press(overlay, plat::Point{160, 200}));
  ui.lift();
  ASSERT_TRUE(ui.press(overlay, plat::Point{5, 360}));
  ui.lift();
  EXPECT_NE(overlay->superview(), nullptr);
  // The two steps pin the limit exactly: still there at 2999 ms, gone at 3000 ms.
  time.advance(2999ms);
  EXPECT_NE(overlay->superview(), nullptr);
  time.advance(1ms);
  EXPECT_EQ(overlay->superview(), nullptr);

  // One point above the card's 150 and one below its 370. The clock is not moved, so it is the tap
  // that closes the overlay.
  for (const double y : {100.0, 400.0}) {
    auto other = show();
    ASSERT_TRUE(ui.press(other, plat::Point{160, y}));
    ui.lift();
    EXPECT_EQ(other->superview(), nullptr) << y;
  }
}

TEST(CreatUI, BuildsLabelsPictureButtonsAndPictureViews) {
  TempSandbox sandbox;
  TestResources resources{sandbox};
  resources.writeImage("bg.png", 20, 10);

  auto label =
      CreatUI::creatLabel("文字", {{1, 2}, {30, 40}}, plat::Color::redColor(), plat::Font::systemFont(12));
  EXPECT_EQ(label->text(), "文字");
  EXPECT_EQ(label->backgroundColor(), plat::Color::clearColor());
  EXPECT_EQ(label->font().pointSize(), 12);

  auto button = CreatUI::creatButton("开始", {{10, 10}, {100, 40}}, plat::Color::whiteColor(),
                                     plat::Font::systemFont(15), plat::Image::named("bg"));
  // Guards the size() - 2 index below. The picture and the title are taken from the end of the
  // list, so subviews the button may hold before them do not matter.
  ASSERT_EQ(button->subviews().size() >= 2, true);
  const auto& kids = button->subviews();
  auto picture = std::dynamic_pointer_cast<plat::ImageView>(kids[kids.size() - 2]);
  auto title = std::dynamic_pointer_cast<plat::Label>(kids.back());
  ASSERT_TRUE(picture && title);
  EXPECT_EQ(picture->frame(), (plat::Rect{{0, 0}, {100, 40}}));
  EXPECT_EQ(title->frame(), picture->frame());
  EXPECT_EQ(title->text(), "开始");
  EXPECT_EQ(title->textAlignment(), plat::TextAlignment::Center);

  auto plain = CreatUI::creatImageViewframe({{0, 0}, {50, 50}}, "bg", false);
  auto stretched = CreatUI::creatImageViewframe({{0, 0}, {50, 50}}, "bg", true);
  // The picture is 20 by 10. Stretching puts the caps at half of each side, 10 and 5; without it
  // the left cap stays 0.
  EXPECT_EQ(plain->image().leftCapWidth(), 0);
  EXPECT_EQ(stretched->image().leftCapWidth(), 10);
  EXPECT_EQ(stretched->image().topCapHeight(), 5);
}

}  // namespace
