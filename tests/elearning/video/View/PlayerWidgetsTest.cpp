// The player's buffering indicator, square tip, settings panel and pressed-picture button.

#include <gtest/gtest.h>

#include <chrono>

#include "container/KQPWendel.h"
#include "elearning/shell/ui/ElearningUiFixture.h"
#include "elearning/video/View/VMAlertView.h"
#include "elearning/video/View/VMBufferView.h"
#include "elearning/video/View/VMButton.h"
#include "elearning/video/View/VMOptionSelectView.h"
#include "elearning/video/View/VMPopoverView.h"
#include "elearning/video/View/VMPortraitAlertView.h"
#include "elearning/video/View/VMRichText.h"
#include "elearning/video/View/VMTipsView.h"
#include "platform/base/RandomSource.h"
#include "support/ui/UIDriver.h"

using namespace std::chrono_literals;

namespace {

// Keeps each report as a (section, row) pair: section is the option group and row the choice in
// it. Closing the panel arrives as (-1, -1).
class PanelRecorder : public VMOptionSelectViewDelegate {
 public:
  void VMOptionSelectViewSelectIndexPath(VMOptionSelectView&, plat::IndexPath indexPath) override {
    chosen.emplace_back(indexPath.section, indexPath.row);
  }
  std::vector<std::pair<long, long>> chosen;
};

// Serves three kinds of dialog at once. Button indexes share one list, whereas hides are counted
// separately, so a test can tell a dialog that was hidden from one whose button was pressed.
class DialogRecorder : public VMPortraitAlertViewDelegate,
                       public VMPopoverViewDelegate,
                       public VMAlertViewDelegate {
 public:
  void VMAlertViewClickedButtonAtIndex(VMAlertView&, long long index) override { pressed.push_back(index); }
  void VMPortraitAlertViewClickedButtonAtIndex(VMPortraitAlertView&, long long index) override {
    pressed.push_back(index);
  }
  // The popover reports no index, so 99 stands in for it; it differs from the button tags the
  // dialogs in these tests use.
  void VMPopoverViewBtnPress(VMPopoverView&, plat::Button&) override { pressed.push_back(99); }
  void VMAlertViewDidHide(VMAlertView&) override { ++hides; }
  std::vector<long long> pressed;
  int hides = 0;
};

class PlayerWidgetsTest : public ScreenTest {
 protected:
  PlayerWidgetsTest() { resources.writeImage("video_loading.png", 40, 30); }
  // The random source and the KQPWendel instance outlive a single test. Resetting them here keeps
  // one test's state out of the next, and drops the source installed by the buffer test, which
  // refers to a local variable of that test's body.
  ~PlayerWidgetsTest() override {
    plat::RandomSource::reset();
    KQPWendel::resetInstance();
  }

  TempSandbox sandbox;
  TestResources resources{sandbox};
};

TEST_F(PlayerWidgetsTest, BufferViewShowsThePercentageAndOneHintPerAppearance) {
  auto buffer = VMBufferView::initWithFrame({});
  EXPECT_EQ(buffer->frame(), (plat::Rect{{0, 0}, {200, 90}}));
  unsigned draws = 0;
  // The first draw gives 1 and later ones give 2. A fresh draw while the view is still showing
  // would therefore change the hint and fail the second text check.
  plat::RandomSource::install([&] { return draws++ == 0 ? 1u : 2u; });
  // The percentage is cut, not rounded: 0.456 shows as 45%, not 46%. With the last argument false
  // the hint is already chosen but stays hidden.
  buffer->showBuffer(true, 0.456, false);
  EXPECT_FALSE(buffer->isHidden());
  EXPECT_TRUE(buffer->activityView()->isAnimating());
  EXPECT_EQ(buffer->loadingLable()->text(), "加载中...45%");
  EXPECT_EQ(buffer->tipLabel()->text(), "左侧上下滑动可以调整亮度");
  EXPECT_TRUE(buffer->tipLabel()->isHidden());
  EXPECT_EQ(buffer->labelBgView()->frame(), (plat::Rect{{50, 50}, {100, 20}}));
  // A progress of 0 drops the percentage from the text. The last argument now makes room for the
  // hint: the label background grows from 100 × 20 to 200 × 40.
  buffer->showBuffer(true, 0, true);
  EXPECT_EQ(buffer->loadingLable()->text(), "加载中...");
  EXPECT_EQ(buffer->tipLabel()->text(), "左侧上下滑动可以调整亮度") << "still the same appearance";
  EXPECT_EQ(buffer->labelBgView()->frame(), (plat::Rect{{0, 50}, {200, 40}}));
  // Hiding ends the appearance, so the next show draws again and gets the other hint.
  buffer->showBuffer(false, 0, false);
  EXPECT_TRUE(buffer->isHidden());
  EXPECT_FALSE(buffer->isShow());
  buffer->showBuffer(true, 0, true);
  EXPECT_EQ(buffer->tipLabel()->text(), "右侧上下滑动可以调节音量");
}

TEST_F(PlayerWidgetsTest, TipsViewCentresItsBubbleAndFadesReadyForNextTime) {
  auto tip = VMTipsView::initWithFrame({{0, 0}, {188, 120}});
  // The 100-point bubble is centred in 188 × 120: (188 - 100) / 2 = 44 and (120 - 100) / 2 = 10.
  // The picture's centre is in the bubble's own coordinates, where x = 50 is the middle.
  EXPECT_EQ(tip->bubbleView()->frame(), (plat::Rect{{44, 10}, {100, 100}}));
  EXPECT_EQ(tip->tipImageView()->center(), (plat::Point{50, 35}));
  window->addSubview(tip);
  tip->dismissTips();
  // The fade has to run to its end before the checks. Afterwards the view is hidden but its alpha
  // and transform are back to normal, so showing it again needs no more than unhiding.
  ui.runAnimations();
  EXPECT_TRUE(tip->isHidden());
  EXPECT_DOUBLE_EQ(tip->alpha(), 1);
  EXPECT_TRUE(tip->transform().isIdentity());
}

TEST_F(PlayerWidgetsTest, SettingsPanelSelectsWithinAGroupAndClosesWithMinusOne) {
  auto recorder = std::make_shared<PanelRecorder>();
  // optionSelect is the zero-based position of the preselected entry in optionValueArr, so "Fit"
  // and "Fast" start selected.
  const auto groups = plat::Value::fromJSON(R"([
    {"optionTitle": "Ratio", "optionValueArr": ["Fit", "Fill"], "optionSelect": 0},
    {"optionTitle": "Quality", "optionValueArr": ["HD", "SD", "Fast"], "optionSelect": 2}])");
  auto panel = VMOptionSelectView::initWithTitle("Settings", groups, recorder);
  panel->setParentType(7);
  EXPECT_EQ(panel->frame().size, (plat::Size{667, 375})) << "the landscape screen";
  // The window takes the panel's size so that every button to be tapped lies inside it.
  window->setFrame(panel->frame());
  window->addSubview(panel);
  ui.settle();
  const auto& buttons = panel->optionButtons();
  ASSERT_EQ(buttons.size(), 2u);
  // A tag is (group + 1) × 100 + option: group 0, option 1 gives 101, and group 1, option 2 gives
  // 202.
  EXPECT_EQ(buttons[0][1]->tag(), 101);
  EXPECT_EQ(buttons[1][2]->tag(), 202);
  EXPECT_TRUE(buttons[1][2]->isSelected());
  ASSERT_TRUE(ui.tap(buttons[0][1])) << ui.lastFailure();
  EXPECT_TRUE(buttons[0][1]->isSelected());
  EXPECT_FALSE(buttons[0][0]->isSelected());
  EXPECT_TRUE(buttons[1][2]->isSelected()) << "the other group keeps its choice";
  ASSERT_TRUE(ui.tap(panel->closeButton())) << ui.lastFailure();
  // The reports come in order: the tapped option with its zero-based group and row, then the close
  // button's (-1, -1). Closing also takes the panel out of its superview.
  EXPECT_EQ(recorder->chosen, (std::vector<std::pair<long, long>>{{0, 1}, {-1, -1}}));
  EXPECT_FALSE(panel->superview());
}

TEST_F(PlayerWidgetsTest, ButtonShowsItsPictureOnlyWhilePressed) {
  resources.writeImage("video_hover1.png", 10, 10);
  auto button = VMButton::initWithFrame({{0, 0}, {40, 34}}, plat::Image::named("video_hover1.png"));
  // The picture keeps its own 10 × 10 size and is centred in the button: (40 - 10) / 2 = 15 and
  // (34 - 10) / 2 = 12.
  EXPECT_EQ(button->hightlightImageView()->frame(), (plat::Rect{{15, 12}, {10, 10}}));
  EXPECT_TRUE(button->hightlightImageView()->isHidden());
  button->setHighlighted(true);
  EXPECT_FALSE(button->hightlightImageView()->isHidden());
  button->setHighlighted(false);
  EXPECT_TRUE(button->hightlightImageView()->isHidden());
}

TEST_F(PlayerWidgetsTest, PortraitDialogStacksAtMostTwoButtonsAboveCancel) {
  auto recorder = std::make_shared<DialogRecorder>();
  auto alert = VMPortraitAlertView::initWithTitle("", "", "视频播放不流畅", recorder, "取消",
                                                  {"重试", "暂停", "更多"});
  // The expected positions follow from this size: a button is centred at (320 - 170) / 2 = 75, and
  // the 140 points left under the message band are filled exactly by the three buttons.
  alert->setFrame({{0, 0}, {320, 180}});
  alert->show();
  window->addSubview(alert);
  ui.settle();
  const auto& buttons = alert->buttons();
  // Three other titles were passed, but the third is dropped; two of them plus cancel make three
  // buttons. Cancel comes last in the list yet has tag 0, while the others are numbered from 1.
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0]->tag(), 1);
  EXPECT_EQ(buttons[1]->tag(), 2);
  EXPECT_EQ(buttons[2]->tag(), 0);
  // Block 3 × 36 + 2 × 16 = 140 below the 40-point message band.
  EXPECT_EQ(buttons[0]->frame(), (plat::Rect{{75, 40 + (140 - 140) / 2.0}, {170, 36}}));
  // Two steps of button height plus gap: 2 × (36 + 16) = 104.
  EXPECT_EQ(buttons[2]->frame().origin.y - buttons[0]->frame().origin.y, 104);
  EXPECT_EQ(alert->messageLabel()->text(), "视频播放不流畅");
  ASSERT_TRUE(ui.tap(buttons[1])) << ui.lastFailure();
  EXPECT_EQ(recorder->pressed, (std::vector<long long>{2}));
  EXPECT_FALSE(alert->superview()) << "any press removes the dialog";

  // With an empty message there is no 40-point band, so the lone cancel button is centred in the
  // full height, at (180 - 36) / 2 = 72.
  auto plain = VMPortraitAlertView::initWithTitle("", "", "", nullptr, "取消", {});
  plain->setFrame({{0, 0}, {320, 180}});
  plain->show();
  window->addSubview(plain);
  ASSERT_EQ(plain->buttons().size(), 1u);
  EXPECT_EQ(plain->buttons()[0]->frame().origin.y, (180 - 36) / 2.0);
  ASSERT_TRUE(ui.tap(plain->buttons()[0])) << ui.lastFailure();
  EXPECT_FALSE(plain->superview()) << "also without a delegate";
}

TEST_F(PlayerWidgetsTest, PopoverGrowsAwayFromTheEdgeAndItsTimerOnlyMovesLater) {
  resources.writeImage("video_study_tip.png", 30, 39);
  auto recorder = std::make_shared<DialogRecorder>();
  auto left = VMPopoverView::initWithPoint({10, 300}, "续播", plat::Image());
  // The point stays 15 points inside the near edge: 10 - 15 = -5. The top lies 39 points above it,
  // the height of the picture written above: 300 - 39 = 261.
  EXPECT_EQ(left->frame().origin, (plat::Point{-5, 261})) << "grows to the right of the point";
  auto right = VMPopoverView::initWithPoint({300, 300}, "续播", plat::Image());
  const double width = right->frame().size.width;
  EXPECT_EQ(width, 30 + 20);
  // Mirrored for a point near the right side: the 50-point width starts at 300 - 50 + 15 = 265 and
  // ends at 315, again 15 points past the point.
  EXPECT_EQ(right->frame().origin.x, 300 - width + 15) << "grows to the left";
  right->setDelegate(recorder);
  window->addSubview(right);
  ui.settle();
  ASSERT_TRUE(ui.tap(right->button())) << ui.lastFailure();
  EXPECT_EQ(recorder->pressed, (std::vector<long long>{99}));
  EXPECT_FALSE(right->isHidden()) << "a press does not dismiss";

  // Fires at second 5. The call one second later asks for second 3, which is earlier and so is
  // ignored; at second 4 the popover is still there.
  right->startDismissTimer(5);
  time.advance(1s);
  right->startDismissTimer(2);
  time.advance(3s);
  EXPECT_FALSE(right->isHidden()) << "the earlier firing is kept";
  // Called at second 4, this moves the firing to second 14. The check at second 9 is past the old
  // time of 5, which shows that the old firing was replaced and not merely joined by a second one.
  right->startDismissTimer(10);
  time.advance(5s);
  ui.runAnimations();
  EXPECT_FALSE(right->isHidden()) << "moved to ten seconds from then";
  time.advance(5s);
  ui.runAnimations();
  EXPECT_TRUE(right->isHidden());
  // Dismissal hides the popover but leaves it in the window, unlike the dialogs, which remove
  // themselves on a press.
  EXPECT_EQ(right->superview(), window) << "the owner removes it";

  // A running timer keeps an unowned popover until it fires.
  std::weak_ptr<VMPopoverView> unowned;
  {
    auto popover = VMPopoverView::initWithPoint({100, 100}, "知识点", plat::Image());
    popover->startDismissTimer(5);
    // A weak pointer observes without owning. A shared one would itself keep the popover alive
    // after the block and the check would prove nothing about the timer.
    unowned = popover;
  }
  EXPECT_FALSE(unowned.expired());
  time.advance(6s);
  ui.runAnimations();
  EXPECT_TRUE(unowned.expired());
}

TEST_F(PlayerWidgetsTest, AlertHeightsAndButtonRowsFollowItsParts) {
  // The background picture gives the box its width of 272 and its least height of 150.
  resources.writeImage("video_answer_bg.png", 272, 150);
  const double line = 17 * 1.2;  // one line of the message, in its own 17 points
  // One row of the table: the constructor arguments that vary, then the expected box height and
  // the expected tag and frame of each button, in the order of buttons().
  struct Case {
    std::string title;
    std::vector<std::string> others;
    long long style;
    double height;
    std::vector<std::pair<long, plat::Rect>> buttons;  // tag, frame
  };
  // Comes to 156.4, slightly more than the picture's 150, so a titled box is sized by its parts.
  // Each further button row adds 40: two others stack with cancel in three rows (+80), and four
  // others are cut to three, giving four rows (+120). A single other shares cancel's row, at 135
  // points each, and adds nothing.
  const double plainH = 50 + 56 + line + 10 + 20;
  const std::vector<Case> cases = {
      {"提示", {}, 0, plainH, {{0, {{0, plainH - 40}, {272, 40}}}}},
      {"提示",
       {"确定"},
       0,
       plainH,
       {{0, {{0, plainH - 40}, {135, 40}}}, {1, {{135, plainH - 40}, {135, 40}}}}},
      {"提示",
       {"a", "b"},
       0,
       plainH + 80,
       {{0, {{0, plainH + 40}, {272, 40}}},
        {1, {{0, plainH}, {272, 40}}},
        {2, {{0, plainH - 40}, {272, 40}}}}},
      {"提示",
       {"a", "b", "c", "d"},
       0,
       plainH + 120,
       {{0, {{0, plainH + 80}, {272, 40}}},
        {1, {{0, plainH + 40}, {272, 40}}},
        {2, {{0, plainH}, {272, 40}}},
        {3, {{0, plainH - 40}, {272, 40}}}}},
      {"", {}, 0, 150, {{0, {{0, 110}, {272, 40}}}}},  // below the picture's height
      {"下载", {}, 1, plainH + 50, {{0, {{0, plainH + 10}, {272, 40}}}}},
  };
  for (const auto& c : cases) {
    auto alert = VMAlertView::initWithTitle(c.title, "", "<font size=17 color='#ffffff'>一行</font>", nullptr,
                                            "取消", c.others, c.style);
    alert->setFrame({{0, 0}, {568, 320}});
    alert->show();
    EXPECT_DOUBLE_EQ(alert->bgView()->frame().size.height, c.height) << c.title << c.others.size();
    ASSERT_EQ(alert->buttons().size(), c.buttons.size()) << c.others.size();
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
      EXPECT_EQ(alert->buttons()[i]->tag(), c.buttons[i].first);
      auto frame = alert->buttons()[i]->frame();
      // The y values are sums with a fraction, so they are compared with a rounding tolerance. The
      // expected y is then copied into the frame, leaving the exact comparison to judge x, width
      // and height.
      EXPECT_DOUBLE_EQ(frame.origin.y, c.buttons[i].second.origin.y) << c.others.size() << " #" << i;
      frame.origin.y = c.buttons[i].second.origin.y;
      EXPECT_EQ(frame, c.buttons[i].second) << c.others.size() << " #" << i;
    }
    // Style 1, the one with the extra 50 points of height, also switches this flag on by itself.
    EXPECT_EQ(alert->isOnlyBtnCancel(), c.style == 1);
  }
  // Without a title the message takes the larger space, centred.
  auto tall = VMAlertView::initWithTitle("", "", "一行", nullptr, "取消", {});
  tall->setFrame({{0, 0}, {568, 320}});
  tall->show();
  // The space is 74 points. The untagged message uses the default 16 points, so its line is 19.2
  // high and starts at (74 - 19.2) / 2 = 27.4.
  const double A = 150 - 56 - 20;
  EXPECT_DOUBLE_EQ(tall->infoLab()->frame().origin.y, (A - 16 * 1.2) / 2);
}

TEST_F(PlayerWidgetsTest, AMessageInALargerFontShowsEveryLineWhole) {
  // The seek dialog's message: 18 points, more lines in the label's width than at 16 points.
  resources.writeImage("video_answer_bg.png", 272, 44);
  auto alert = VMAlertView::initWithTitle(
      "您需答题后才能继续播放", "",
      "<font size=18 color='#989898'>您还未完成答题，若想观看前面部分可拖动进度条。</font>", nullptr, "重播",
      {"进入答题"});
  // The size is set before show(), as in the other dialog tests, and the label is read after both.
  alert->setFrame({{0, 0}, {568, 320}});
  alert->show();
  const auto label = alert->infoLab();
  std::string shown;
  for (const auto& line : label->displayedLines())
    shown += line.text;
  // Joining the displayed lines gives back the full message, without its tags, if no line was cut
  // off. A label measured for a smaller font than it draws would lose the end of the text.
  EXPECT_EQ(shown, "您还未完成答题，若想观看前面部分可拖动进度条。");
  // Its text lies inside the box, above the buttons.
  EXPECT_LE(label->frame().origin.y + label->textRect().maxY(), alert->buttons()[0]->frame().origin.y);
}

TEST_F(PlayerWidgetsTest, AlertPressesRemoveItAndOutsideTouchesOnlyHideWhenAllowed) {
  auto recorder = std::make_shared<DialogRecorder>();
  window->setFrame({{0, 0}, {568, 320}});
  auto alert = VMAlertView::initWithTitle("提示", "", "网络不可用", recorder, "取消", {"重试"});
  alert->setFrame(window->bounds());
  alert->show();
  window->addSubview(alert);
  ui.settle();
  // A point near the corner, on the dimmed area and outside the box.
  ASSERT_TRUE(ui.press(alert, plat::Point{5, 5})) << ui.lastFailure();
  ui.lift();
  ui.runAnimations();
  EXPECT_TRUE(alert->isHidden()) << "an outside touch hides it";
  EXPECT_TRUE(recorder->pressed.empty());
  EXPECT_EQ(recorder->hides, 1) << "its owner hears that it went";
  // Hiding keeps the dialog in the window, which is why it can be brought back below without
  // building it again.
  EXPECT_EQ(alert->superview(), window);

  alert->setAlertHidden(false);
  // With this flag set the same outside touch does nothing, and the hide count stays at 1. The
  // buttons still work, including the one that is not cancel.
  alert->setIsOnlyBtnCancel(true);
  ASSERT_TRUE(ui.press(alert, plat::Point{5, 5})) << ui.lastFailure();
  ui.lift();
  ui.runAnimations();
  EXPECT_FALSE(alert->isHidden());
  EXPECT_EQ(recorder->hides, 1);
  ASSERT_TRUE(ui.tap(alert->buttons()[1])) << ui.lastFailure();
  // buttons()[1] is the retry button. Its press is reported with its tag, 1, and the dialog leaves
  // the window.
  EXPECT_EQ(recorder->pressed, (std::vector<long long>{1}));
  EXPECT_FALSE(alert->superview());

  auto download = VMAlertView::initWithTitle("下载", "", "", nullptr, "取消", {}, 1);
  download->setFrame(window->bounds());
  download->show();
  // A new download dialog starts with the words of state 0, before any status is set.
  EXPECT_EQ(download->statusLabel()->text(), "等待中");
  // Runs through the states on one dialog, so each must replace the words before it. State 4 has
  // none and must clear the label instead of leaving the text of state 0.
  for (const auto& [status, words] : std::vector<std::pair<long long, std::string>>{
           {1, "下载中"}, {2, "下载暂停"}, {3, "下载出错"}, {-1, "未下载"}, {0, "等待中"}, {4, ""}}) {
    download->setProgressStatus(status);
    EXPECT_EQ(download->statusLabel()->text(), words) << status;
  }
  download->setProgressSliderValue(0.5);
  EXPECT_DOUBLE_EQ(download->progressSlider()->value(), 0.5);
}

TEST_F(PlayerWidgetsTest, RichTextRunsCarryTheirFontAndColour) {
  const auto text = VMRichText::attributedText("<font size=17 color='#ffffff'>\n完成</font>了<b>吗</b>",
                                               plat::Font::systemFont(16), plat::Color::grayColor(), 10);
  // Tags disappear and their contents stay, including the leading line break and the text of the
  // <b> tag.
  EXPECT_EQ(text.string(), "\n完成了吗");
  // Positions count characters, with the line break at 0: 2 falls inside the font tag and takes
  // its size and colour, while 4 lies in the <b> tag and keeps the defaults passed in.
  const auto run = text.attributesAt(2);
  EXPECT_EQ(run.font->pointSize(), 17);
  EXPECT_EQ(run.foregroundColor, plat::Color::whiteColor());
  EXPECT_EQ(run.lineSpacing, 10);
  const auto rest = text.attributesAt(4);
  EXPECT_EQ(rest.font->pointSize(), 16);
  EXPECT_EQ(rest.foregroundColor, plat::Color::grayColor());
  EXPECT_EQ(VMRichText::plainText("<font size=1>a</font>b"), "ab");
}

}  // namespace
