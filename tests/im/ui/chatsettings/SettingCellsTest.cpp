/*
 * Checks the settings switch, the two kinds of settings cell and the tag model, mostly by
 * comparing frames worked out for a row 375 points wide. Layout is lazy: a test sets style,
 * accessory and texts and then calls layoutIfNeeded(), with setNeedsLayout() first if the cell has
 * already been laid out. Cells that are tapped go on screen through showCell(), while pure frame
 * checks use a cell that is never shown. Switch changes and avatar taps arrive at a recording
 * delegate, and a controlled clock steps through the switch's animation.
 */
#include <chrono>

#include "im/ui/chatsettings/ChatSettingCell.h"
#include "im/ui/chatsettings/ChatSettingsTestSupport.h"
#include "im/ui/chatsettings/SettingCell.h"
#include "im/ui/chatsettings/TagModel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

using namespace std::chrono_literals;

namespace {

// Writes down each callback. The tag and position are copied at the moment of the call, so later
// changes to the switch do not alter the record. The cell pointers serve for identity checks only
// and keep nothing alive.
class RecordingDelegate : public ChatSettingCellDelegate {
 public:
  void settingCell(plat::TableViewCell& cell, CustomUISwitch& sender) override {
    switches.push_back({&cell, sender.tag(), sender.isOn()});
  }
  void userfaceDidClickWithIndexPath(plat::TableViewCell& cell) override { faces.push_back(&cell); }
  struct Change {
    plat::TableViewCell* cell;
    long tag;
    bool on;
  };
  std::vector<Change> switches;
  std::vector<plat::TableViewCell*> faces;
};

class SettingCellsTest : public ChatSettingsTest {
 protected:
  // The cell on screen, as its page shows it.
  template <class Cell>
  std::shared_ptr<Cell> showCell(std::shared_ptr<Cell> cell, double height = 50) {
    auto screen = std::make_shared<plat::ViewController>();
    ui->show(screen);
    // The row spans the main screen, which is where the 375 in the expected switch frame comes
    // from.
    cell->setFrame({0, 100, plat::Screen::main().bounds().size.width, height});
    screen->view()->addSubview(cell);
    cell->layoutIfNeeded();
    ui->settle();
    return cell;
  }
  std::string switchImage(const CustomUISwitch& control) const {
    return control.backgroundImage()->image().name();
  }
};

TEST_F(SettingCellsTest, TheSwitchIgnoresPressesUntilEnabledAndTellsTheDelegateAfterItsAnimation) {
  auto cell = showCell(ChatSettingCell::create("row"));
  auto delegate = std::make_shared<RecordingDelegate>();
  cell->delegate = delegate;
  cell->cellAccessoryType = kChatSettingAccessorySwitch;
  cell->setTag(12);
  // showCell() has already laid the cell out with its default accessory, so without this the
  // switch would not get its place.
  cell->setNeedsLayout();
  cell->layoutIfNeeded();
  const auto control = cell->cellSwitch;
  EXPECT_EQ(control->frame(), (plat::Rect{375 - 60, 10, 50, 30}));
  // New: on, its own flag off, the enabled on picture.
  EXPECT_TRUE(control->isOn());
  EXPECT_FALSE(control->isEnabled());
  EXPECT_EQ(switchImage(*control), CustomUISwitch::kOnImage);
  // The tap itself is delivered, hence the true result, but the disabled switch ignores it. The
  // second that follows is longer than the 200 ms animation, so a late callback would show up as
  // well.
  ASSERT_TRUE(ui->tap(control)) << ui->lastFailure();
  time.advance(1s);
  EXPECT_TRUE(control->isOn());
  EXPECT_EQ(switchImage(*control), CustomUISwitch::kOnImage);
  EXPECT_TRUE(delegate->switches.empty());

  cell->setSwitchStatus(true, true);
  EXPECT_TRUE(cell->bIsCheckOn && cell->bIsEnable);
  ASSERT_TRUE(ui->tap(control));
  // Position and picture change at once with the tap. Only the delegate call waits for the
  // animation: nothing at 199 ms, one call at 200 ms.
  EXPECT_FALSE(control->isOn());
  EXPECT_EQ(switchImage(*control), CustomUISwitch::kOffImage);
  time.advance(199ms);
  EXPECT_TRUE(delegate->switches.empty());
  time.advance(1ms);
  ui->settle();
  ASSERT_EQ(delegate->switches.size(), 1u);
  EXPECT_EQ(delegate->switches[0].cell, cell.get());
  // The tag was set on the cell but is read from the switch here, so the cell has to pass it on.
  EXPECT_EQ(delegate->switches[0].tag, 12);
  EXPECT_FALSE(delegate->switches[0].on);

  // A reused cell forgets its delegate.
  cell->prepareForReuse();
  ASSERT_TRUE(ui->tap(control));
  time.advance(1s);
  // The recorder is still alive at this point, so the unchanged count is not the result of an
  // expired delegate.
  EXPECT_EQ(delegate->switches.size(), 1u);
}

TEST_F(SettingCellsTest, TheSwitchShowsOneOfFourPicturesAndLeavesThemForAnUnchangedPosition) {
  auto control = CustomUISwitch::create({0, 0, 50, 30});
  const std::vector<std::tuple<bool, bool, const char*>> cases = {
      {true, true, CustomUISwitch::kOnImage},
      {false, true, CustomUISwitch::kOffImage},
      {true, false, CustomUISwitch::kOnDisabledImage},
      {false, false, CustomUISwitch::kOffDisabledImage}};
  for (const auto& [on, enabled, image] : cases) {
    // The order matters: a change of position shows the enabled picture, so setEnabled() has to
    // follow it to bring up the disabled one. In the last case the flag is already false, and the
    // call must still repaint.
    control->setOn(on);
    control->setEnabled(enabled);
    EXPECT_EQ(switchImage(*control), image) << on << enabled;
  }
  // Off and disabled now: the same position touches nothing, another shows the enabled picture.
  control->setOn(false);
  EXPECT_EQ(switchImage(*control), CustomUISwitch::kOffDisabledImage);
  control->setOn(true);
  EXPECT_EQ(switchImage(*control), CustomUISwitch::kOnImage);
}

// One row of the layout table. An empty rectangle means that the style does not place this part,
// so its frame stays zero.
struct ChatLayoutCase {
  std::int32_t style, accessory;
  std::string content;
  plat::Rect title, text, avatar;
};

TEST_F(SettingCellsTest, ChatSettingCellPlacesItsPartsByStyleAndAccessory) {
  const double W = 375, H = 50;
  const plat::Font titleFont = IMBundleManager::fontWithKey("character_4");
  const std::string longTitle(60, 'W');  // wider than both limits
  // In styles 0 and 5 the title is as wide as its text, so the expected frames depend on the
  // measured width and not on a fixed number.
  const double T = plat::TextMetrics::width("Title", titleFont);
  // In style 1 the title is 345 points wide with accessory 0, 335 with accessory 2 and 295 with
  // accessory 3. Style 0 likewise gives up 50 points of its content text to accessory 3. Style 9
  // is unknown to the cell, so title, text and avatar all stay unplaced.
  const std::vector<ChatLayoutCase> cases = {
      {0, 0, "content", {10, 0, T, H}, {T + 10, 0, W - T - 30, H}, {}},
      {0, 3, "content", {10, 0, T, H}, {T + 10, 0, W - T - 30 - 50, H}, {}},
      {1, 0, "", {10, 0, W - 30, H}, {}, {}},
      {1, 2, "", {10, 0, W - 40, H}, {}, {}},
      {1, 3, "", {10, 0, W - 80, H}, {}, {}},
      {2, 1, "", {10, 0, W - 80, H}, {}, {W - 60, 5, 40, 40}},
      {3, 3, "", {70, 10, W - 70, H}, {}, {10, 10, 50, 50}},
      {4, 3, "", {10, 0, W - 120, H}, {}, {W - 60, 10, 30, 30}},
      {5, 2, "content", {10, 0, T, H}, {T + 20, 0, W - T - 50, H}, {}},
      {9, 0, "content", {}, {}, {}},
  };
  for (const auto& c : cases) {
    // A fresh cell per case, because frames left from an earlier style would hide that a part was
    // not placed.
    auto cell = ChatSettingCell::create("row");
    cell->setFrame({0, 0, W, H});
    cell->lbCellTitle->setText("Title");
    cell->lbCellContent->setText(c.content);
    cell->cellStyle = c.style;
    cell->cellAccessoryType = c.accessory;
    cell->layoutIfNeeded();
    SCOPED_TRACE("style " + std::to_string(c.style) + " accessory " + std::to_string(c.accessory));
    EXPECT_EQ(cell->lbCellTitle->frame(), c.title);
    EXPECT_EQ(cell->lbCellContent->frame(), c.text);
    EXPECT_EQ(cell->ivCellImage->frame(), c.avatar);
    // The separator is placed in every case, even for the unknown style: half a point high at y =
    // 49.5, running from 10 to the right edge.
    EXPECT_EQ(cell->lineView->frame(), (plat::Rect{10, H - 0.5, W - 10, 0.5}));
  }
  // Style 0 limits a long title to 250 points beside a content text, to 190 without one.
  for (const auto& [content, limit] : std::vector<std::pair<std::string, double>>{{"c", 250}, {"", 190}}) {
    auto cell = ChatSettingCell::create("row");
    cell->setFrame({0, 0, W, H});
    cell->lbCellTitle->setText(longTitle);
    cell->lbCellContent->setText(content);
    // The style is left at its default, which lays out as style 0.
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->lbCellTitle->frame().size.width, limit);
  }
  // The arrows' pictures and places.
  auto cell = ChatSettingCell::create("row");
  cell->setFrame({0, 0, W, H});
  cell->cellAccessoryType = kChatSettingAccessoryRightArrow;
  cell->layoutIfNeeded();
  // The arrow ends 10 points from the right edge (357 + 8 = 365) and is centred in the row: (50 -
  // 14) / 2 = 18.
  EXPECT_EQ(cell->ivCellIcon->frame(), (plat::Rect{W - 18, 18, 8, 14}));
  EXPECT_EQ(cell->ivCellIcon->image().name(), "general_arrow_right_icon_normal.png");
  // Layout gives the separator its frame but leaves it hidden. It takes the explicit call below to
  // show it.
  EXPECT_TRUE(cell->lineView->isHidden());
  cell->hideSeparatorView(false);
  EXPECT_FALSE(cell->lineView->isHidden());
}

TEST_F(SettingCellsTest, SettingCellPlacesItsPartsAndOnlyTheSwitchNarrowsTheTitle) {
  const double W = 375, S = 375;
  const plat::Font font = plat::Font::systemFont(16);
  const double TW = plat::TextMetrics::width("Title", font);
  struct Case {
    std::int32_t style, accessory;
    double height;
    plat::Rect title, right, content, icon;
    plat::TextAlignment alignment;
  };
  // Accessory 4 costs the title 50 points: in style 1 it shrinks from 355 to 305. In style 4 the
  // title starts at 20 and keeps 375 - 84 - 50 = 241.
  const std::vector<Case> cases = {
      {0, 1, 44, {10, 0, 80, 44}, {}, {90, 0, S - 140, 44}, {W - 20, 17, 10, 10}, plat::TextAlignment::Right},
      {1, 0, 60, {10, 0, W - 20, 60}, {}, {100, 0, S - 130, 60}, {}, plat::TextAlignment::Left},
      {1, 4, 44, {10, 0, W - 70, 44}, {}, {}, {}, plat::TextAlignment::Right},
      // Without an image the title starts at 10, as the other rows' do.
      {3,
       3,
       44,
       {10, 0, W - 74, 44},
       {10 + TW, 0, W - TW - 40, 44},
       {},
       {W - 20, 17, 10, 10},
       plat::TextAlignment::Right},
      {4,
       4,
       44,
       {20, 0, W - 84 - 50, 44},
       {20 + TW, 0, W - TW - 50, 44},
       {90, 0, S - 140, 44},
       {},
       plat::TextAlignment::Right},
  };
  for (const auto& c : cases) {
    auto cell = SettingCell::create("row");
    cell->setFrame({0, 0, W, c.height});
    cell->lbCellTitle->setText("Title");
    cell->cellStyle = c.style;
    cell->cellAccessoryType = c.accessory;
    // Set in every case but visible only with the check box accessory: checked and disabled
    // together select the picture tested below.
    cell->setCheckBoxStatus(true, false);
    cell->layoutIfNeeded();
    SCOPED_TRACE("style " + std::to_string(c.style) + " accessory " + std::to_string(c.accessory));
    EXPECT_EQ(cell->lbCellTitle->frame(), c.title);
    EXPECT_EQ(cell->lbCellRight->frame(), c.right);
    EXPECT_EQ(cell->lbCellContent->frame(), c.content);
    EXPECT_EQ(cell->ivCellIcon->frame(), c.icon);
    EXPECT_EQ(cell->lbCellContent->textAlignment(), c.alignment);
    if (c.accessory == kSettingAccessoryCheckBox) {
      EXPECT_EQ(cell->ivCellIcon->image().name(), "checkbox_on_disabled.png");
    }
    if (c.accessory == kSettingAccessorySwitch) {
      // In a 44-point row the 30-point switch is centred at (44 - 30) / 2 = 7, with its right edge
      // 10 points from the row's.
      EXPECT_EQ(cell->cellSwitch->frame(), (plat::Rect{W - 60, 7, 50, 30}));
    }
  }
  // The badge hides below 1.
  auto cell = SettingCell::create("row");
  cell->setNotifyNum(0);
  EXPECT_TRUE(cell->blCellBubble->isHidden());
  // Large counts are cut off, so 120 reads `99+`.
  cell->setNotifyNum(120);
  EXPECT_FALSE(cell->blCellBubble->isHidden());
  EXPECT_EQ(cell->blCellBubble->text(), "99+");
  EXPECT_EQ(SettingCell::checkBoxImageName(false, true), "checkbox_off.png");
}

TEST_F(SettingCellsTest, RowHeightsFollowTheWrappedTextAndTheAvatarTapReachesTheDelegate) {
  // No text and a single line both give the minimum height of 44.
  EXPECT_EQ(ChatSettingCell::computeCellHeight(""), 44);
  EXPECT_EQ(SettingCell::computeCellHeight("short"), 44);
  const std::string text(200, 'x');
  // The text wraps at the screen width less 140, the same width the content label gets in the
  // layout table above, so height and layout agree.
  const double wrapped = plat::TextMetrics::boundingSize(text, plat::Font::systemFont(16),
                                                         plat::Screen::main().bounds().size.width - 140)
                             .height;
  // Makes sure the sample is long enough to beat the minimum. Otherwise the next check would be
  // comparing against 44.
  ASSERT_GT(wrapped + 20, 44);
  EXPECT_EQ(ChatSettingCell::computeCellHeight(text), wrapped + 20);

  // Style 3 puts the avatar at y = 10 with a height of 50, so the row needs more than the default
  // 50 points to contain it.
  auto cell = showCell(ChatSettingCell::create("row"), 70);
  cell->cellStyle = 3;
  // The cell was first laid out in its default style, and the avatar has no frame to tap until
  // this second layout.
  cell->setNeedsLayout();
  cell->layoutIfNeeded();
  ASSERT_TRUE(ui->tap(cell->ivCellImage)) << ui->lastFailure();  // no delegate: nothing
  auto delegate = std::make_shared<RecordingDelegate>();
  cell->delegate = delegate;
  ASSERT_TRUE(ui->tap(cell->ivCellImage));
  ASSERT_EQ(delegate->faces.size(), 1u);
  EXPECT_EQ(delegate->faces[0], cell.get());

  TagModel tag;
  tag.tagInit(3, IMBundleManager::imageNamed("remind.png"), "Sound");
  EXPECT_EQ(tag.tagNumber, 3);
  EXPECT_EQ(tag.tagImageName.name(), "remind.png");
  EXPECT_EQ(tag.tagStr, "Sound");
}

}  // namespace
