/*
 * Checks the row height, label position and wrapping of ChatPlainTextCell. The height comes from a
 * static function that sees only the message, while showMessage lays out the label and bubble, so
 * several tests check both for the same body. The fixture keeps one cell for a whole test, and
 * what an earlier message left in it can therefore show up in a later one.
 */
#include "CellsTestSupport.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/cells/ChatPlainTextCell.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/TextMetrics.h"

#include <algorithm>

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
    // The smallest bubble is 40 high and the row adds 20.
    EXPECT_EQ(ChatPlainTextCell::cellHeightForMsg(message), 60);
    cell->showMessage(message);
    const auto& label = cell->contentLabel();
    EXPECT_EQ(label->text(), "ok");
    const plat::Size fit = label->frame().size;
    EXPECT_EQ(cell->chatContentView()->longPressView()->bounds().size, (plat::Size{50, 40}));
    // Of the bubble's 50, 5 are set aside on the left for incoming texts and on the right for own
    // ones, and the label is centred in the other 45. A label 15 wide would start at 15 when own
    // and at 20 when incoming.
    EXPECT_EQ(label->frame().origin,
              (plat::Point{(45 - fit.width) / 2 + (own ? 0 : 5), (40 - fit.height) / 2}));
  }
}

TEST_F(ChatPlainTextCellTest, LongTextsWrapByCharactersInsideTheWidestBubble) {
  const std::string body(120, 'w');
  const plat::Font font = ChatPlainTextCell::chatFont();
  // The text may be 35 narrower than the widest bubble, 15 on one side and 20 on the other. The
  // limit is rounded to float, and the label is later compared with that rounded value.
  const double width = static_cast<float>(MessageCell::getmaxMessageCellWidth() - 35);
  const plat::Size measured =
      plat::TextMetrics::boundingSize(body, font, width, 0, plat::LineBreakMode::CharWrap);
  // Above 30 the text plus 10 exceeds the smallest bubble, so the row is text + 10 + 20 instead of
  // the fixed 60.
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
  // As written the body has 2 + 12 × 6 = 74 characters; with each entity counted as one blank it
  // has 14.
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
  // The word is left over from the message before: showing a custom message does not clear the
  // label.
  EXPECT_EQ(cell->contentLabel()->text(), "hello");
}

// An invitation's line names its people in quotes between Han characters; at the standard size
// and at the largest the slider gives, each name stays whole on one line.
TEST_F(ChatPlainTextCellTest, QuotedNamesStayWholeOnTheirLinesAtEverySize) {
  const std::string body = "\"Alice Wong\"邀请\"Frank\",\"Erin\",\"Dave\",\"Carol\",\"Bob\"加入了群";
  for (const std::int64_t step : {1, 5}) {
    SCOPED_TRACE("size step " + std::to_string(step));
    // The step is stored before the message is shown, so the body is laid out at that size.
    ASSERT_TRUE(
        plat::UserDefaults::standard()->setObject(plat::Value(step), IMBundleManager::kFontSizeDefaultsKey));
    cell->showMessage(text(body));
    const auto lines = cell->contentLabel()->displayedLines();
    // On a single line every name would be whole and the check below would say nothing.
    ASSERT_GT(lines.size(), 1u);
    std::string all;
    for (const auto& line : lines)
      all += "[" + line.text + "]";
    for (const char* name : {"\"Alice Wong\"", "\"Frank\"", "\"Erin\"", "\"Dave\"", "\"Carol\"", "\"Bob\""})
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                              [&](const auto& line) { return line.text.find(name) != std::string::npos; }))
          << name << " is broken in " << all;
  }
}

}  // namespace
