#include "CellsTestSupport.h"
#include "im/sdk/conversation/IMSStreamMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/cells/ChatDynamicTextCell.h"
#include "platform/ui/TextMetrics.h"

namespace {

class ChatDynamicTextCellTest : public CellsTest {
 protected:
  std::shared_ptr<IMSSystemMessage> notice(const std::string& text) {
    auto message = from(kPeer, std::make_shared<IMSSystemMessage>());
    message->content = plat::Value::dictionary({{"text", text}}).toJSON();
    return message;
  }
  std::shared_ptr<IMSTextMessage> recalled(std::uint64_t sender) {
    auto message = from(sender, std::make_shared<IMSTextMessage>());
    message->text = "gone";
    message->isRecall = true;
    return message;
  }
  static void knowUser(std::uint64_t uid, const std::string& nick) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    user->setNickName(nick);
    UCEUserInfoCache::sharedUserInfoCache()->updateUserInfo(user, uid, false);
  }
  std::shared_ptr<ChatDynamicTextCell> cell =
      std::make_shared<ChatDynamicTextCell>(plat::TableViewCell::Style::Subtitle, "ChatDynamicTextCell");
};

TEST_F(ChatDynamicTextCellTest, ANoticeIsOneCentredHintLineWithBlanksForNbsp) {
  const auto message = notice("Ann&nbsp;joined the group");
  const plat::Size text =
      plat::TextMetrics::boundingSize("Ann joined the group", ChatDynamicTextCell::hintFont(), 375 - 68);
  EXPECT_DOUBLE_EQ(ChatDynamicTextCell::cellHeightForMsg(message), text.height + 30);
  cell->showMessage(message);
  EXPECT_EQ(cell->titleLabel()->text(), "Ann joined the group");
  EXPECT_EQ(cell->titleBackgroundView()->frame(),
            (plat::Rect{{375 / 2.0 - (text.width + 16) / 2, 10}, {text.width + 16, text.height + 10}}));
  EXPECT_EQ(cell->titleLabel()->center(), (plat::Point{(text.width + 16) / 2, (text.height + 10) / 2}));
  EXPECT_TRUE(cell->chatContentView()->isHidden());
  // Nothing to say: no row.
  EXPECT_EQ(ChatDynamicTextCell::cellHeightForMsg(notice("")), 0);
  EXPECT_EQ(ChatDynamicTextCell::cellHeightForMsg(from(kPeer, std::make_shared<IMSTextMessage>())), 0);
  EXPECT_EQ(ChatDynamicTextCell::calculateHeighWithTitle("", "detail", ""), 20);
}

// The line's dark box holds its text with margins, one line or several: the box is the holder,
// 8 points wider than the text on each side and 5 higher above and below, not the label, which
// ends at the letters.
TEST_F(ChatDynamicTextCellTest, TheDarkBoxHoldsItsLinesWithMargins) {
  const auto shade = [](const plat::ViewPtr& v) {
    return v->backgroundColor() ? v->backgroundColor()->alpha() : 0.0;
  };
  for (const std::string text : {"Ann joined",
                                 "you invited \"Frank\",\"Erin\",\"Dave\",\"Carol\",\"Bob\","
                                 "\"Alexandra Wilhelmina Green-Smithson\" to the group"}) {
    SCOPED_TRACE(text);
    cell->showMessage(notice(text));
    const plat::Rect box = cell->titleBackgroundView()->frame();
    const plat::Rect label = cell->titleLabel()->frame();  // in the box
    EXPECT_GT(shade(cell->titleBackgroundView()), 0.3);
    EXPECT_EQ(shade(cell->titleLabel()), 0.0);
    EXPECT_GE(label.minY(), 5 - 0.01);
    EXPECT_LE(label.maxY(), box.size.height - 5 + 0.01);
    EXPECT_GE(label.minX(), 8 - 0.5);
  }
}

TEST_F(ChatDynamicTextCellTest, StreamTextsByOwnerAndKind) {
  struct Case {
    std::uint64_t sender;
    bool file;
    std::string shown;
  };
  for (const auto& c : std::vector<Case>{{kMe, true, "you sent file notes.pdf"},
                                         {kMe, false, "you sent folder notes.pdf"},
                                         {kPeer, true, "file notes.pdf"},
                                         {kPeer, false, "folder notes.pdf"}}) {
    auto stream = from(c.sender, std::make_shared<IMSStreamMessage>());
    stream->isFile = c.file;
    stream->fileName = "notes.pdf";
    EXPECT_EQ(ChatDynamicTextCell::displayTextForStreamMessage(*stream), c.shown);
    cell->showMessage(stream);
    EXPECT_EQ(cell->titleLabel()->text(), c.shown);
    EXPECT_GT(ChatDynamicTextCell::cellHeightForMsg(stream), 30);
  }
  // A name holding a placeholder of its own is shown as it is.
  auto odd = from(kPeer, std::make_shared<IMSStreamMessage>());
  odd->fileName = "%@%@";
  EXPECT_EQ(ChatDynamicTextCell::displayTextForStreamMessage(*odd), "file %@%@");
}

TEST_F(ChatDynamicTextCellTest, RecallsNameTheSenderUnlessTheCellMovedOn) {
  cell->showMessage(recalled(kMe));
  EXPECT_EQ(cell->titleLabel()->text(), "you recalled");
  cell->showMessage(recalled(kPeer));
  settleAll();
  EXPECT_EQ(cell->titleLabel()->text(), "user2002 recalled");
  knowUser(3003, "");
  cell->showMessage(recalled(3003));
  settleAll();
  EXPECT_EQ(cell->titleLabel()->text(), "");
  // A recalled notice keeps the notice's text.
  auto recalledNotice = notice("Ann left");
  recalledNotice->isRecall = true;
  cell->showMessage(recalledNotice);
  EXPECT_EQ(cell->titleLabel()->text(), "Ann left");
}

TEST_F(ChatDynamicTextCellTest, ANameThatIsNotTheShownSendersIsDropped) {
  // The answer names a user other than the sender the cell shows: it is not used.
  auto stranger = std::make_shared<UCUser>();
  stranger->setUid(5005);
  stranger->setNickName("user5005");
  UCEUserInfoCache::sharedUserInfoCache()->updateUserInfo(stranger, 4004, false);
  cell->showMessage(recalled(4004));
  settleAll();
  EXPECT_EQ(cell->titleLabel()->text(), "");
}

}  // namespace
