/*
 * Checks the chat row that carries a time text, first its height and then its layout. The height
 * comes from a static function that looks at two rows of the chat, so it needs no cell. The layout
 * test reads frames after layoutIfNeeded, since setObj is followed by a layout pass before
 * positions are compared.
 */
#include "ChatTestSupport.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/chat/IMTimeTipCell.h"

namespace {

class IMTimeTipCellTest : public ChatTest {};

TEST_F(IMTimeTipCellTest, HeightsDependOnTheRowsAroundTheTip) {
  const double line = IMTimeTipCell::tipFont().lineHeight();
  const IMChatRow stamp = std::string("10:00");
  const IMChatRow marker = IMTimeLine::timeLineWith(1, IMTimeLine::kUnitMonth);
  const IMChatRow message = IMSMessage::Ptr(std::make_shared<IMSTextMessage>());
  // Both arguments add their own share: a message instead of a time line in first place adds 21, a
  // message instead of a string in second place adds 5, so 6 + 21 + 5 = 32. Null counts like a
  // message.
  EXPECT_DOUBLE_EQ(IMTimeTipCell::cellHeightBeforeObj(&marker, &stamp), line + 6);
  EXPECT_DOUBLE_EQ(IMTimeTipCell::cellHeightBeforeObj(&message, &message), line + 32);
  EXPECT_DOUBLE_EQ(IMTimeTipCell::cellHeightBeforeObj(nullptr, nullptr), line + 32);
  EXPECT_DOUBLE_EQ(IMTimeTipCell::cellHeightBeforeObj(&marker, &message), line + 11);
  EXPECT_DOUBLE_EQ(IMTimeTipCell::cellHeightBeforeObj(&message, &stamp), line + 27);
}

TEST_F(IMTimeTipCellTest, OnlyTimeLinesShowTheSideLines) {
  auto cell =
      std::make_shared<IMTimeTipCell>(plat::TableViewCell::Style::Default, IMTimeTipCell::kIdentifier);
  cell->setFrame({{0, 0}, {375, 60}});
  auto line = IMTimeLine::timeLineWith(1, IMTimeLine::kUnitMonth);
  line->content = "Last month";
  cell->setObj(IMChatRow(line), nullptr);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->tipLabel()->text(), "Last month");
  EXPECT_FALSE(cell->leftLine()->isHidden());
  EXPECT_FALSE(cell->rightLine()->isHidden());
  const auto tip = cell->tipLabel()->frame();
  EXPECT_DOUBLE_EQ(tip.midX(), 187.5);
  EXPECT_DOUBLE_EQ(cell->leftLine()->frame().minX(), 10);
  EXPECT_DOUBLE_EQ(cell->leftLine()->frame().maxX(), tip.minX() - 5);
  EXPECT_DOUBLE_EQ(cell->rightLine()->frame().minX(), tip.maxX() + 5);
  EXPECT_DOUBLE_EQ(cell->rightLine()->frame().maxX(), 365);
  EXPECT_DOUBLE_EQ(cell->leftLine()->frame().midY(), tip.midY());

  const IMChatRow before = line;
  // The cell that showed a time line is set again, as a table does when it reuses cells, so the
  // side lines must be hidden again.
  cell->setObj(IMChatRow(std::string("10:00")), &before);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->tipLabel()->text(), "10:00");
  EXPECT_TRUE(cell->leftLine()->isHidden());
  EXPECT_TRUE(cell->rightLine()->isHidden());
  const double size = IMTimeTipCell::tipFont().pointSize();
  // The label's centre lies at half the point size plus 3, here with a time line as the row
  // before.
  EXPECT_DOUBLE_EQ(cell->tipLabel()->frame().minY(),
                   size / 2 + 3 - cell->tipLabel()->frame().size.height / 2);
  EXPECT_EQ(cell->selectionStyle(), plat::TableViewCell::SelectionStyle::None);
}

}  // namespace
