#include "CellsTestSupport.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/cells/ChatPlainTextCell.h"
#include "platform/ui/TextMetrics.h"

namespace {

class ChatPlainTextCellTest : public CellsTest {
 protected:
  std::shared_ptr<IMSTextMessage> text(const std::string& body, std::uint64_t sender = kPeer) {
    auto message = from(sender, std::make_shared<IMSTextMessage>());
    message->text = body;
    message->status = IMSMessageStatusDone;
    return message;
  }
  std::shared_ptr<ChatPlainTextCell> cell =
      std::make_shared<ChatPlainTextCell>(plat::TableViewCell::Style::Subtitle, "ChatPlainTextCell");
};

TEST_F(ChatPlainTextCellTest, AShortLineSitsCentredInTheSmallestBubble) {
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own ? "own" : "incoming");
    const auto message = text("ok", own ? kMe : kPeer);
    EXPECT_EQ(ChatPlainTextCell::cellHeightForMsg(message), 60);
    cell->showMessage(message);
    const auto& label = cell->contentLabel();
    EXPECT_EQ(label->text(), "ok");
    const plat::Size fit = label->frame().size;
    EXPECT_EQ(cell->chatContentView()->longPressView()->bounds().size, (plat::Size{50, 40}));
    EXPECT_EQ(label->frame().origin,
              (plat::Point{(45 - fit.width) / 2 + (own ? 0 : 5), (40 - fit.height) / 2}));
  }
}

TEST_F(ChatPlainTextCellTest, LongTextsWrapByCharactersInsideTheWidestBubble) {
  const std::string body(120, 'w');
  const plat::Font font = ChatPlainTextCell::chatFont();
  const double width = static_cast<float>(MessageCell::getmaxMessageCellWidth() - 35);
  const plat::Size measured =
      plat::TextMetrics::boundingSize(body, font, width, 0, plat::LineBreakMode::CharWrap);
  ASSERT_GT(measured.height, 30);
  EXPECT_DOUBLE_EQ(ChatPlainTextCell::cellHeightForMsg(text(body)), measured.height + 30);
  for (const bool own : {true, false}) {
    cell->showMessage(text(body, own ? kMe : kPeer));
    const plat::Rect label = cell->contentLabel()->frame();
    EXPECT_EQ(label.origin, (plat::Point{own ? 15.0 : 20.0, 5}));
    EXPECT_LE(label.size.width, width);
    EXPECT_EQ(cell->chatContentView()->longPressView()->bounds().size,
              (plat::Size{label.size.width + 35, label.size.height + 10}));
  }
}

TEST_F(ChatPlainTextCellTest, NbspIsMeasuredAsABlankButShownAsWritten) {
  std::string body = "x";
  for (int i = 0; i < 12; ++i)
    body += "&nbsp;";
  body += "y";
  // As written it would take three lines; with blanks it is one.
  EXPECT_EQ(ChatPlainTextCell::cellHeightForMsg(text(body)), 60);
  cell->showMessage(text(body));
  EXPECT_EQ(cell->contentLabel()->text(), body);
}

TEST_F(ChatPlainTextCellTest, CustomMessagesAreMeasuredByTheirTypeAndKeepTheLabelsText) {
  cell->showMessage(text("hello"));
  auto custom = from(kPeer, IMSCustomMessage::messageWithType("SHAKE_WINDOW", ""));
  ASSERT_TRUE(custom);
  EXPECT_EQ(ChatPlainTextCell::cellHeightForMsg(custom), 60);
  cell->showMessage(custom);
  EXPECT_EQ(cell->contentLabel()->text(), "hello");
}

}  // namespace
