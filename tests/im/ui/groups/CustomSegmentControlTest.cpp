// The segment control: its buttons, selection guards, taps and setters.

#include "im/ui/groups/CustomSegmentControl.h"
#include "im/ui/groups/GroupsTestSupport.h"
#include "im/ui/shell/IMBundleManager.h"

namespace {

// Puts both sides in one value, so a scaled image can be checked with a single comparison.
plat::Size sizeOf(const plat::Image& image) {
  return {image.width(), image.height()};
}

// Both callbacks write to one list, so a test sees their order relative to each other as well as
// their number.
class RecordingSegmentDelegate : public CustomSegmentControlDelegate {
 public:
  void changeToIndex(long index) override { calls.push_back("change " + std::to_string(index)); }
  void doubleClickIndex(long index) override { calls.push_back("double " + std::to_string(index)); }
  std::vector<std::string> calls;
};

class CustomSegmentControlTest : public GroupsTest {};

// Three segments over 300 points get 100 each. Their frames are relative to the control, so its
// own offset of 100 from the top does not appear in them.
TEST_F(CustomSegmentControlTest, ButtonsShareTheWidth) {
  const auto control = CustomSegmentControl::initWithFrame({{0, 100}, {300, 44}}, 3);
  ASSERT_EQ(control->segmentArray().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto f = control->segmentArray()[static_cast<std::size_t>(i)]->frame();
    EXPECT_EQ(f.origin.x, 100.0 * i);
    EXPECT_EQ(f.size.width, 100);
    EXPECT_EQ(f.size.height, 44);
  }
  EXPECT_EQ(control->selectIndex(), 0);
  EXPECT_EQ(control->imageAndTextSpacing(), 10);
  EXPECT_EQ(control->imageSize(), (plat::Size{20, 20}));
  // A count of zero gives a control without buttons, so the width must not be divided by the count
  // unchecked.
  EXPECT_TRUE(CustomSegmentControl::initWithFrame({{0, 0}, {300, 44}}, 0)->segmentArray().empty());
}

// A touch on another segment selects it and reports a change. A touch on the segment already
// selected reports a double click and leaves the selection alone.
TEST_F(CustomSegmentControlTest, TouchDownChangesOrReportsADoubleClick) {
  const auto control = CustomSegmentControl::initWithFrame({{0, 100}, {300, 44}}, 2);
  control->setTitleArray({"Recent", "All"});
  auto delegate = std::make_shared<RecordingSegmentDelegate>();
  control->setDelegate(delegate);
  addToWindow(control);
  const auto& buttons = control->segmentArray();
  const plat::Color normal = IMBundleManager::colorWithKey("color_1");
  const plat::Color selected = IMBundleManager::colorWithKey("color_7");
  // The first segment is drawn as selected from the start, before any touch.
  EXPECT_EQ(buttons[0]->titleColorForState(plat::kStateNormal), selected);
  EXPECT_EQ(buttons[1]->titleColorForState(plat::kStateNormal), normal);

  ASSERT_TRUE(ui->tap(buttons[1])) << ui->lastFailure();
  EXPECT_EQ(control->selectIndex(), 1);
  EXPECT_EQ(buttons[0]->titleColorForState(plat::kStateNormal), normal);
  EXPECT_EQ(buttons[1]->titleColorForState(plat::kStateNormal), selected);
  ASSERT_TRUE(ui->tap(buttons[1]));
  // Exactly two calls: the second touch must not report a change again.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"change 1", "double 1"}));
  EXPECT_EQ(buttons[1]->titleForState(plat::kStateNormal), "All");
}

// Selection set from code obeys the same state as a touch but stays silent, so a delegate that
// sets the index itself is not called back.
TEST_F(CustomSegmentControlTest, SelectingInCodeIsGuardedAndTellsNobody) {
  const auto control = CustomSegmentControl::initWithFrame({{0, 0}, {300, 44}}, 3);
  auto delegate = std::make_shared<RecordingSegmentDelegate>();
  control->setDelegate(delegate);
  // Despite its name this is a dark blue mix; it only has to differ from the colour of unselected
  // titles.
  const plat::Color red{0.1, 0.2, 0.3, 1};
  control->setSelectTitleColor(red);
  // Index 0 is already selected, and -1, 3 and 7 fall outside 0 to 2. All four must leave the
  // selection as it is.
  for (long index : {0L, -1L, 3L, 7L}) {
    control->setSelectIndex(index);
    EXPECT_EQ(control->selectIndex(), 0) << index;
  }
  control->setSelectIndex(2);
  EXPECT_EQ(control->selectIndex(), 2);
  EXPECT_EQ(control->segmentArray()[2]->titleColorForState(plat::kStateNormal), red);
  EXPECT_NE(control->segmentArray()[0]->titleColorForState(plat::kStateNormal), red);
  EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(CustomSegmentControlTest, ImagesFollowTheSelectionAndUnchangedSettersDoNothing) {
  const auto control = CustomSegmentControl::initWithFrame({{0, 0}, {200, 44}}, 2);
  // Without images a new spacing changes no inset.
  control->setImageAndTextSpacing(4);
  EXPECT_EQ(control->segmentArray()[0]->titleEdgeInsets().left, 0);
  const auto image = [](int side) {
    // Four bytes for each pixel, so a side of 40 needs 6400 bytes.
    return plat::Image::fromPixels(side, side, plat::Data(static_cast<std::size_t>(side * side * 4), 9));
  };
  control->setNormalImageArray({image(40), image(40)});
  control->setSelectImageArray({image(30), image(30)});
  // Both the 40 and the 30 point images are scaled to the control's image size, 20 by 20 by
  // default.
  EXPECT_EQ(sizeOf(control->normalImageArray()[0]), (plat::Size{20, 20}));
  // The spacing of 4 was stored while there were no images and takes effect now that they have
  // arrived.
  EXPECT_EQ(control->segmentArray()[0]->titleEdgeInsets().left, 4);
  EXPECT_EQ(control->segmentArray()[0]->imageEdgeInsets().right, 4);
  EXPECT_EQ(sizeOf(control->segmentArray()[1]->imageForState(plat::kStateNormal)), (plat::Size{20, 20}));
  control->setImageSize({20, 20});
  EXPECT_EQ(sizeOf(control->normalImageArray()[0]), (plat::Size{20, 20}));
  // A new size rescales the stored images and also refreshes those already on the buttons, so both
  // are checked.
  control->setImageSize({10, 10});
  EXPECT_EQ(sizeOf(control->normalImageArray()[1]), (plat::Size{10, 10}));
  EXPECT_EQ(sizeOf(control->segmentArray()[1]->imageForState(plat::kStateNormal)), (plat::Size{10, 10}));
  // Setting the same spacing again must not add to the insets; they stay at 4.
  control->setImageAndTextSpacing(4);
  EXPECT_EQ(control->segmentArray()[1]->titleEdgeInsets().left, 4);
}

}  // namespace
