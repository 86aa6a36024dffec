/*
 * Builds three player views from their nibs and checks what they show and report: a thin progress
 * strip, a page badge and a page picker. The fixture's constructor runs the views' startup before
 * each test body, and one shared recorder is the delegate of both the badge and the picker. Each
 * test loads a view, sets its state through the public setters, then reads labels, images and rows
 * back. Where taps matter, the view first goes into the window and the interface settles.
 */
#include <gtest/gtest.h>

#include "elearning/shell/ui/ElearningUiFixture.h"
#include "elearning/video/View/VMLectureIndexSelectView.h"
#include "elearning/video/View/VMLectureIndexView.h"
#include "elearning/video/View/VMMiniProgeressView.h"
#include "elearning/video/View/VideoViewStartup.h"
#include "platform/ui/TableViewCell.h"
#include "support/ui/UIDriver.h"

namespace {

const plat::Color kOrange = plat::Color::rgb255(0xFF, 0x8D, 0x14);

// One object implements both delegate interfaces, so presses on the badge are counted apart from
// the rows chosen in the picker.
class IndexRecorder : public VMLectureIndexViewDelegate, public VMLectureIndexSelectViewDelegate {
 public:
  void lectureIndexViewSelectBtnPress(VMLectureIndexView&, plat::Button&) override { ++badgePresses; }
  void indexSelectViewSelectIndex(VMLectureIndexSelectView&, long long index) override {
    chosen.push_back(index);
  }
  int badgePresses = 0;
  std::vector<long long> chosen;
};

class PlayerStripsTest : public ScreenTest {
 protected:
  PlayerStripsTest() { elearningVideoViewStartup(); }

  // resources is built from sandbox, so sandbox has to be declared first; members are then
  // destroyed in the reverse order.
  TempSandbox sandbox;
  TestResources resources{sandbox};
  std::shared_ptr<IndexRecorder> recorder = std::make_shared<IndexRecorder>();
};

TEST_F(PlayerStripsTest, MiniStripShowsThePlayStateAndTakesNoTouches) {
  auto strip = VMMiniProgeressView::loadFromNib();
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->backgroundColor(), plat::Color::rgb255(0x15, 0x15, 0x15));
  EXPECT_EQ(strip->imageViewStatus()->image().name(), "video_miniProgress_play");
  auto bar = strip->sliderProgress();
  EXPECT_FALSE(bar->isUserInteractionEnabled());
  EXPECT_EQ(bar->autoresizingMask() & plat::kFlexibleWidth, plat::kFlexibleWidth);
  EXPECT_EQ(bar->minimumTrackImageForState(plat::kStateNormal).leftCapWidth(), 2);
  EXPECT_EQ(bar->thumbImage().pixelAt(0, 0)[3], 0);

  // The strip starts with the play picture. States 1 and 3 share the pause picture, while 2 has
  // its own stop picture.
  strip->setPlayStatus(1);
  EXPECT_EQ(strip->imageViewStatus()->image().name(), "video_miniProgress_pause");
  strip->setPlayStatus(3);
  EXPECT_EQ(strip->imageViewStatus()->image().name(), "video_miniProgress_pause");
  strip->setPlayStatus(2);
  EXPECT_EQ(strip->imageViewStatus()->image().name(), "video_miniProgress_stop");
}

TEST_F(PlayerStripsTest, BadgeShowsThePageLargeAndOrangeAndReportsPresses) {
  auto badge = VMLectureIndexView::loadFromNib();
  ASSERT_TRUE(badge);
  badge->setDelegate(recorder);
  EXPECT_EQ(badge->btnSelect()->imageForState(plat::kStateHighlighted).name(),
            "video_mutilScreen_lectureIndex_btn_bg_click");

  // The index counts from zero and the label from one: index 0 of 12 reads "1/12".
  badge->updateIndex(0, 12);
  const auto& text = badge->labelIndex()->attributedText();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->string(), "1/12");
  plat::Range run;
  // run receives the range over which the attributes at 0 hold. {0, 1} means the large orange
  // style covers the "1" and ends before "/12".
  const auto lead = text->attributesAt(0, &run);
  EXPECT_EQ(run, (plat::Range{0, 1}));
  EXPECT_EQ(lead.font->pointSize(), 21);
  EXPECT_EQ(lead.foregroundColor, kOrange);
  const auto rest = text->attributesAt(1);
  EXPECT_EQ(rest.font->pointSize(), 16);
  EXPECT_EQ(rest.foregroundColor, plat::Color::whiteColor());
  EXPECT_EQ(badge->labelIndex()->textAlignment(), plat::TextAlignment::Center);

  badge->setFrame({{0, 100}, {104, 104}});
  window->addSubview(badge);
  ui.settle();
  ASSERT_TRUE(ui.tap(badge->btnSelect())) << ui.lastFailure();
  EXPECT_EQ(recorder->badgePresses, 1);
}

TEST_F(PlayerStripsTest, PickerListsEveryPageMarksOneAndReportsEveryChoice) {
  auto picker = VMLectureIndexSelectView::loadFromNib();
  ASSERT_TRUE(picker);
  picker->setDelegate(recorder);
  picker->setFrame({{0, 0}, {160, 480}});
  window->addSubview(picker);
  ui.settle();
  EXPECT_EQ(picker->backgroundColor(), plat::Color::rgb255(0x11, 0x11, 0x11, 0.8));

  // Arguments are the zero-based index and the page count, so index 3 marks row 3, titled page 4.
  picker->setSelectIndex(3, 10);
  ui.settle();
  auto table = picker->tableView();
  EXPECT_EQ(table->numberOfRows(0), 10);
  EXPECT_EQ(table->indexPathForSelectedRow(), (plat::IndexPath{0, 3}));
  auto cell = table->cellForRow({0, 3});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->textLabel()->text(), "第 4 页");
  EXPECT_EQ(cell->textLabel()->textColor(), kOrange);
  EXPECT_EQ(table->cellForRow({0, 0})->textLabel()->text(), "第 1 页");
  EXPECT_EQ(table->cellForRow({0, 0})->textLabel()->textColor(), plat::Color::whiteColor());
  EXPECT_EQ(table->rectForRow({0, 1}).height(), 44);

  ASSERT_TRUE(ui.selectRow(table, 0, 5)) << ui.lastFailure();
  ASSERT_TRUE(ui.selectRow(table, 0, 5));  // the marked row again: reported again
  EXPECT_EQ(recorder->chosen, (std::vector<long long>{5, 5}));
  // Nothing in the recorder calls back into the picker, so the picker itself has moved the mark
  // from row 3 to row 5 and recoloured both.
  EXPECT_EQ(picker->selectIndex(), 5);
  EXPECT_EQ(table->cellForRow({0, 5})->textLabel()->textColor(), kOrange);
  EXPECT_EQ(table->cellForRow({0, 3})->textLabel()->textColor(), plat::Color::whiteColor());

  // With 10 pages the rows run from 0 to 9, so index 10 is the first one past the end.
  picker->setSelectIndex(10, 10);  // outside the list: nothing selected, nothing breaks
  EXPECT_FALSE(table->indexPathForSelectedRow());
}

}  // namespace
