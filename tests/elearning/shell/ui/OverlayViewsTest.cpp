/*
 * Puts dialogs, the share-style action sheet, the empty and loading views and the small busy
 * indicators on screen and checks their layout, texts and closing behaviour. The fixture copies
 * the shipped resources into a sandbox and swaps in a dialog frame of known size, so heights can
 * be worked out exactly. Dialogs report to a shared recorder that collects clicks across all
 * dialogs of a test. Timed behaviour is stepped by advancing the clock or by running animations to
 * their end.
 */
#include <gtest/gtest.h>

#include "elearning/shell/ui/ActivityView.h"
#include "elearning/shell/ui/DialogBoxView.h"
#include "elearning/shell/ui/ElearningUiFixture.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/HLActionSheet.h"
#include "elearning/shell/ui/LoadDataView.h"
#include "platform/app/Device.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/Layer.h"
#include "support/ui/UIDriver.h"

namespace {

// Notes at the moment of the call whether the dialog had already vanished, which could not be told
// afterwards. Each click overwrites that flag, so it describes the latest one.
class ClickRecorder : public DialogBoxViewDelegate {
 public:
  void dialogBoxView(DialogBoxView& dialog, long long index) override {
    clicks.push_back(index);
    hiddenWhenTold = dialog.isHidden() || dialog.alpha() == 0;
  }
  std::vector<long long> clicks;
  bool hiddenWhenTold = false;
};

class OverlayViewsTest : public ScreenTest {
 protected:
  void SetUp() override {
    // The shipped texts, with a dialog frame of our own.
    resources.copyFrom(shipped, "elearning2Bundle.bundle");
    // Written after the copy, so that this picture is the one that remains. Its height of 180 is
    // the least height a dialog can have in these tests.
    resources.writeImage("elearning2Bundle.bundle/alter_bg.png", 30, 180);
  }
  // The cancel title is fixed and takes index 0; the titles in others follow from index 1. The
  // dialog is returned settled, so its frames can be read at once.
  std::shared_ptr<DialogBoxView> showDialog(std::vector<std::string> others,
                                            const std::string& message = "短消息",
                                            long long style = DialogBoxView::kStyleMessage) {
    auto dialog =
        std::make_shared<DialogBoxView>("提示", std::nullopt, message, recorder, "取消", others, style);
    window->addSubview(dialog);
    ui.settle();
    return dialog;
  }

  // Declared first, so the path is read before the sandbox and the test resources are set up;
  // SetUp copies from it.
  std::string shipped = plat::Bundle::main().resourcePath();
  TempSandbox sandbox;
  TestResources resources{sandbox};
  std::shared_ptr<ClickRecorder> recorder = std::make_shared<ClickRecorder>();
};

// One further title puts two buttons side by side: 16 + 106 + 16 = 138 for the second. More titles
// stack the buttons in full width.
TEST_F(OverlayViewsTest, DialogButtonRowsFollowTheNumberOfFurtherTitles) {
  auto one = showDialog({"确定"});
  ASSERT_EQ(one->buttons().size(), 2u);
  EXPECT_EQ(one->buttons()[0]->frame(),
            (plat::Rect{{16, one->contentView()->bounds().size.height - 56}, {106, 40}}));
  EXPECT_EQ(one->buttons()[1]->frame().x(), 138);
  // A short message: the frame is as tall as its picture.
  EXPECT_EQ(one->bgView()->frame().size, (plat::Size{272, 180}));
  EXPECT_EQ(one->titleLab()->frame().x(), 21);

  auto five = showDialog({"a", "b", "c", "d", "e"});
  // Five titles and cancel would make six buttons, but four is the limit and the surplus titles
  // get none.
  ASSERT_EQ(five->buttons().size(), 4u);
  const double row = five->contentView()->bounds().size.height - 56;
  for (std::size_t i = 0; i < 4; ++i) {
    // Rows are counted from the bottom: button 0 sits 56 above the lower edge and each further one
    // 45 higher, a height of 40 and a gap of 5.
    EXPECT_EQ(five->buttons()[i]->frame(), (plat::Rect{{16, row - 45.0 * i}, {228, 40}})) << i;
    EXPECT_EQ(five->buttons()[i]->tag(), static_cast<long>(i));
  }
  const double t = DialogBoxView::measureMessage("短消息");
  // The parts add up to 50 + 191 + 30 + 20 = 291 plus the text, so here the content sets the
  // height and not the 180 of the picture.
  EXPECT_EQ(five->bgView()->frame().size.height, std::max(180.0, 50 + (56 + 3 * 45) + t + 30 + 20));
}

// Tags are removed before measuring as well as before display; otherwise a long link would leave
// blank space under the text. The label is given 30 more than the measured height, and setting a
// new text sizes it again.
TEST_F(OverlayViewsTest, MarkupDoesNotCountTowardsTheMessageHeight) {
  const std::string plain(120, 'x');
  EXPECT_EQ(DialogBoxView::measureMessage("<b>" + plain + "</b><a href=\"u\"></a>"),
            DialogBoxView::measureMessage(plain));
  auto dialog = showDialog({}, "<font color=red>" + plain + "</font>");
  EXPECT_EQ(dialog->infoLab()->text(), plain);
  dialog->setMessageText("x");
  EXPECT_EQ(dialog->infoLab()->frame().size.height, DialogBoxView::measureMessage("x") + 30);
}

// A click is reported by index, after which the dialog leaves its superview and lets go of its
// delegate, so it cannot report twice. For cancel, the dialog must already be invisible when the
// delegate hears of it.
TEST_F(OverlayViewsTest, DialogButtonsTellTheDelegateAndRemoveTheDialog) {
  auto dialog = showDialog({"确定"});
  ASSERT_TRUE(ui.tap(dialog->buttons()[1])) << ui.lastFailure();
  EXPECT_EQ(recorder->clicks, std::vector<long long>{1});
  EXPECT_FALSE(dialog->superview());
  EXPECT_FALSE(dialog->delegate());

  auto cancelled = showDialog({"确定"});
  ASSERT_TRUE(ui.tap(cancelled->buttons()[0]));
  EXPECT_EQ(recorder->clicks, (std::vector<long long>{1, 0}));
  EXPECT_TRUE(recorder->hiddenWhenTold);
  EXPECT_FALSE(cancelled->superview());
}

TEST_F(OverlayViewsTest, OnlyTheMessageKindClosesOnATouchOutside) {
  auto message = showDialog({});
  // The point lies near the corner, outside the dialog's box but still on the dialog view, which
  // covers the surroundings.
  ASSERT_TRUE(ui.press(message, plat::Point{5, 5}));
  ui.lift();
  ui.runAnimations();
  EXPECT_TRUE(message->isHidden());
  // A touch outside merely hides the dialog and reports no click. It is still in the window, so
  // the test removes it before showing the next.
  EXPECT_TRUE(message->superview());
  EXPECT_TRUE(recorder->clicks.empty());
  message->removeFromSuperview();

  auto progress = showDialog({}, "下载", DialogBoxView::kStyleProgress);
  EXPECT_TRUE(progress->isOnlyBtnCancel());
  EXPECT_EQ(progress->statusLabel()->text(), "等待中");
  EXPECT_EQ(progress->sizeLabel()->text(), "0.00K/0K");
  for (const auto& [status, words] :
       std::vector<std::pair<long long, std::string>>{{DialogBoxView::kStatusPaused, "已暂停"},
                                                      {DialogBoxView::kStatusFinished, "已完成"},
                                                      {DialogBoxView::kStatusFailed, "下载失败"},
                                                      {DialogBoxView::kStatusLoading, "下载中"}}) {
    // The words must follow each status whatever the previous one was. Loading comes last, so the
    // touch below meets a running download, which it must not close.
    progress->setProgressStatus(status);
    EXPECT_EQ(progress->statusLabel()->text(), words) << status;
  }
  ASSERT_TRUE(ui.press(progress, plat::Point{5, 5}));
  ui.lift();
  ui.runAnimations();
  EXPECT_FALSE(progress->isHidden());
}

TEST_F(OverlayViewsTest, ActionSheetShowsCompletePairsAndReportsTheTappedItem) {
  // The language is set before the sheet is built, because the titles are laid out for it during
  // construction: two lines in English, one in Chinese.
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value::array({"en"}), "AppleLanguages"));
  auto sheet = std::make_shared<HLActionSheet>(std::vector<std::string>{"微信", "QQ", "微博", "短信"},
                                               std::vector<std::string>{"wx", "qq", "wb"});
  // Titles and pictures are paired by position, and the fourth title has no picture, so it is left
  // out.
  ASSERT_EQ(sheet->items().size(), 3u);
  // Items are 60 wide with gaps of 10 after a margin of 20, so the third starts at 20 + 2 × 70 =
  // 160. The same step gives the scroll width of 20 + 3 × 70 = 230.
  EXPECT_EQ(sheet->items()[2]->frame(), (plat::Rect{{160, 20}, {60, 94}}));
  EXPECT_EQ(sheet->items()[0]->titleLabel()->numberOfLines(), 2);
  EXPECT_EQ(sheet->contentView()->frame().size.height, 166);
  EXPECT_EQ(sheet->scrollView()->contentSize().width, 230);

  std::vector<int> clicked;
  // The sheet puts itself on screen and is then reachable through current(). A tap must clear that
  // again as well as take the sheet out of its superview.
  sheet->showActionSheetWithClickBlock([&](int index) { clicked.push_back(index); }, nullptr);
  ui.runAnimations();
  EXPECT_EQ(HLActionSheet::current(), sheet);
  EXPECT_EQ(sheet->contentView()->frame().y(), window->bounds().size.height - 166);
  EXPECT_DOUBLE_EQ(sheet->backgroundMask()->alpha(), 0.6);

  ASSERT_TRUE(ui.tap(sheet->items()[2])) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(clicked, std::vector<int>{2});
  EXPECT_FALSE(HLActionSheet::current());
  EXPECT_FALSE(sheet->superview());

  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value::array({"zh-Hans"}), "AppleLanguages"));
  auto chinese =
      std::make_shared<HLActionSheet>(std::vector<std::string>{"微信"}, std::vector<std::string>{"wx"});
  EXPECT_EQ(chinese->items()[0]->titleLabel()->numberOfLines(), 1);
  EXPECT_EQ(chinese->cancelButton()->titleForState(plat::kStateNormal), "取消");
  // Both callbacks may be missing; cancelling has to close the sheet all the same.
  chinese->showActionSheetWithClickBlock(nullptr, nullptr);
  ui.runAnimations();
  ASSERT_TRUE(ui.tap(chinese->cancelButton()));
  ui.runAnimations();
  EXPECT_FALSE(HLActionSheet::current());
}

TEST_F(OverlayViewsTest, EmptyAndLoadingViews) {
  auto empty = std::make_shared<EmptyView>(plat::Rect{{0, 64}, {320, 400}});
  EXPECT_EQ(empty->textLab()->text(), "暂无数据  ");
  resources.writeImage("elearning2Bundle.bundle/no_course.png", 40, 40);
  empty->setEmptyImg("no_course.png", "没有课程", "换个条件");
  // The picture is centred across, (320 - 40) / 2 = 140, and its middle lies at y 10, so a height
  // of 40 puts its top at -10.
  EXPECT_EQ(empty->emptyImgView()->frame(), (plat::Rect{{140, 10 - 20}, {40, 40}}));
  // The picture's lower edge is at -10 + 40 = 30, and the text is centred 20 below it.
  EXPECT_EQ(empty->textLab()->center().y, 30 + 20);
  EXPECT_EQ(empty->subTextLab()->text(), "换个条件");

  auto loading = std::make_shared<LoadDataView>(plat::Rect{{0, 64}, {320, 400}});
  window->addSubview(loading);
  window->addSubview(empty);
  EXPECT_EQ(loading->textLabel()->text(), "加载中...");
  // The empty view was added last and lies in front, so showing the loading view must also raise
  // it. Hiding and showing drive the spinner too, so no animation runs behind a hidden view.
  loading->setHidden(false);
  EXPECT_EQ(window->subviews().back(), loading);
  EXPECT_TRUE(loading->activityIndicatorView()->isAnimating());
  ASSERT_TRUE(loading->activityIndicatorView()->activityView()->layer().animationForKey("rotation"));
  loading->setHidden(true);
  EXPECT_FALSE(loading->activityIndicatorView()->isAnimating());
  EXPECT_TRUE(loading->activityIndicatorView()->isHidden());
  empty->setHidden(false);
  EXPECT_EQ(window->subviews().back(), empty);

  // A new frame must move the centre view along, to half of 200 by 300.
  loading->setFrame({{0, 0}, {200, 300}});
  EXPECT_EQ(loading->centerView()->center(), (plat::Point{100, 150}));
}

TEST_F(OverlayViewsTest, SpinnerStopsOnlyWhileItTurns) {
  CMActivityIndicatorView spinner(plat::Image::fromPixels(2, 2, plat::Data(16, 0xFF)));
  // Stopping a spinner that never turned changes nothing; in particular it does not hide it, as a
  // real stop does below.
  spinner.stopAnimating();
  EXPECT_FALSE(spinner.isHidden());
  spinner.animating_angleStart(0, 180, 500);
  EXPECT_TRUE(spinner.isAnimating());
  const auto* turn = spinner.activityView()->layer().animationForKey("rotation");
  ASSERT_TRUE(turn);
  // The time is given in milliseconds and the angle in degrees, while the layer animation holds
  // seconds and radians. The half turn is exactly 3.14, not the full value of pi, which this
  // comparison would reject.
  EXPECT_DOUBLE_EQ(turn->duration, 0.5);
  EXPECT_DOUBLE_EQ(turn->values.back().doubleValue(), 3.14);
  spinner.animating_angleStart(0, 90, 100);  // ignored while turning
  EXPECT_DOUBLE_EQ(spinner.activityView()->layer().animationForKey("rotation")->duration, 0.5);
  spinner.stopAnimating();
  EXPECT_TRUE(spinner.isHidden());
}

TEST_F(OverlayViewsTest, BusyDotsCycleUntilTurnedOff) {
  auto dots = std::make_shared<ActivityView>(plat::Rect{{0, 0}, {100, 20}});
  ASSERT_EQ(dots->dots().size(), 3u);
  EXPECT_EQ(dots->dots()[0]->center(), (plat::Point{32, 10}));
  const plat::Color light = plat::Color::white(ActivityView::kLightGrey);
  const plat::Color dark = plat::Color::white(ActivityView::kDarkGrey);
  dots->startAnimate();
  EXPECT_EQ(dots->dots()[0]->backgroundColor(), dark);
  // The last dot is light again after 4 × 0.25 + 0.2 s; 0.25 s later the cycle starts over.
  time.advance(std::chrono::milliseconds(1300));
  for (const auto& dot : dots->dots())
    EXPECT_EQ(dot->backgroundColor(), light);
  // The first check at 1.3 s falls in the pause between 1.2 and 1.45 s, when all dots are light.
  // Now 1.5 s have passed and the next cycle has darkened the first dot.
  time.advance(std::chrono::milliseconds(200));
  EXPECT_EQ(dots->dots()[0]->backgroundColor(), dark);
  // Turning it off in the middle of a cycle must not leave a dot dark.
  dots->setAnimating(false);
  ui.runAnimations();
  for (const auto& dot : dots->dots())
    EXPECT_EQ(dot->backgroundColor(), light);
}

}  // namespace
