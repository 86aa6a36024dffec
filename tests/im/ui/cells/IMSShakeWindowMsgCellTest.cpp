/*
 * Checks the row height of a window-shake message against the chat font size, and the text, icon
 * and bubble geometry for own and received messages with and without a chat background. The font
 * size lives in the standard user defaults and the background in the skin folder, both outside the
 * cell, so TearDown() and the end of the loop undo what a test changed there.
 */
#include "CellsTestSupport.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/ui/cells/IMSShakeWindowMsgCell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/TextMetrics.h"

namespace {

class IMSShakeWindowMsgCellTest : public CellsTest {
 protected:
  void TearDown() override {
    plat::UserDefaults::resetStandard();
    CellsTest::TearDown();
  }
  // The chat font at `size` points.
  static void chatFontAt(double size) {
    // The setting is an index added to a base size, so the base is worked out first and the
    // difference stored. With a size of 18 at index 2 the base would be 16, and asking for 24
    // would store 8. The cast drops fractions, so the difference should be a whole number.
    const double base = IMBundleManager::getChatFontSize() - IMBundleManager::getSettingFontIndex();
    EXPECT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value(static_cast<long long>(size - base)),
                                                          IMBundleManager::kFontSizeDefaultsKey));
  }
  std::shared_ptr<IMSCustomMessage> shake(std::uint64_t sender) {
    return from(sender, IMSCustomMessage::messageWithType("SHAKE_WINDOW", ""));
  }
};

TEST_F(IMSShakeWindowMsgCellTest, RowsAre68UntilTheLineReaches28AndThenGrowWithIt) {
  // Line heights 1.2 × the size, rounded up: 18 → 22 (68), 23 → 28 (68), 24 → 29 (69), 25 → 30 (70).
  for (const auto& [size, row] :
       std::vector<std::pair<double, double>>{{15, 68}, {23, 68}, {24, 69}, {25, 70}}) {
    chatFontAt(size);
    EXPECT_EQ(IMSShakeWindowMsgCell::cellHeightForMsg(shake(kPeer)), row) << size;
  }
}

TEST_F(IMSShakeWindowMsgCellTest, TextIconAndOffsetsFollowTheSideAndTheChatBackground) {
  struct Case {
    bool own;
    bool background;
    double offset;
  };
  for (const auto& c :
       std::vector<Case>{{true, false, 20}, {false, false, 20}, {true, true, 17}, {false, true, 13}}) {
    SCOPED_TRACE(std::string(c.own ? "own" : "received") + (c.background ? " with background" : ""));
    if (c.background) addSkinImage("config_chat_bg.png");
    auto cell = std::make_shared<IMSShakeWindowMsgCell>(plat::TableViewCell::Style::Subtitle,
                                                        IMSShakeWindowMsgCell::identifier());
    cell->showMessage(shake(c.own ? kMe : kPeer));
    const auto& label = cell->shakeWindowTextLabel();
    EXPECT_EQ(label->text(),
              IMBundleManager::localizedText(c.own ? "MessageViewController_ShakeWindowText_Me"
                                                   : "MessageViewController_ShakeWindowText_Other"));
    EXPECT_EQ(cell->shakeWindowIcon()->image().name(),
              c.own ? "chat_icon_shake_me.png" : "chat_icon_shake_other.png");
    EXPECT_EQ(cell->iconLeftOffset(), c.offset);
    const plat::Size bubble = cell->chatContentView()->longPressView()->bounds().size;
    const double text = plat::TextMetrics::width(label->text(), label->font());
    EXPECT_EQ(label->text(), c.own ? "you shook" : "shook you");
    // The width does not depend on the offset: 28 for the icon and 10 for the gap make the 38, and
    // the 35 is split between the two sides. An offset of 20 leaves 15 on the right, 17 leaves 18
    // and 13 leaves 22.
    EXPECT_DOUBLE_EQ(bubble.width, text + 38 + 35);
    EXPECT_EQ(bubble.height, 48);
    EXPECT_EQ(cell->shakeWindowIcon()->frame(), (plat::Rect{{c.offset, 10}, {28, 28}}));
    EXPECT_EQ(label->frame().origin.x, c.offset + 28 + 10);
    if (c.background) {
      std::filesystem::remove(resources + "/zad.av.uvariz.ed_skin.bundle/config_chat_bg.png");
      resetResources();
    }
  }
}

}  // namespace
