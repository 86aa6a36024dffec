/*
 * Checks how ChatRichTextCell turns a message into a laid-out document, sizes the row and bubble
 * from it, and passes on taps on links and pictures. Asking for the height builds the document and
 * stores it in the message's `ex` map, and showing the message uses that same document. Size and
 * colour tests read the document or the static functions directly. Tap tests place a cell in the
 * window, find the tappable views over the document and compare what the recording delegate
 * received.
 */
#include "CellsTestSupport.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/cells/ChatRichTextCell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "uikit/richtext/QYVElement.h"
#include "uikit/richtext/QYVElementAttribute.h"
#include "uikit/richtext/QYVLinkButton.h"

namespace {

// One object is both the cell's general delegate and the handler for links and pictures; cell()
// hands it over in a single call.
class RecordingRichDelegate : public MessageCellDelegate, public ChatRichTextCellDelegate {
 public:
  void linkButtonDidClick(const IMSMessage::Ptr& message,
                          const std::shared_ptr<QYVLinkElement>& element) override {
    // The link's text is preferred, and its string is recorded only when that text is empty.
    links.push_back(element->linkText.empty() ? element->linkString : element->linkText);
    messages.push_back(message);
  }
  void imageViewDidClick(const IMSMessage::Ptr& message,
                         const std::shared_ptr<IMSPictureCoupleFile>& imageItem) override {
    pictures.push_back(imageItem);
    messages.push_back(message);
  }
  std::vector<std::string> links;
  std::vector<std::shared_ptr<IMSPictureCoupleFile>> pictures;
  std::vector<IMSMessage::Ptr> messages;
};

class ChatRichTextCellTest : public CellsTest {
 protected:
  std::shared_ptr<IMSTextMessage> text(const std::string& body, std::uint64_t sender = kPeer) {
    auto message = from(sender, std::make_shared<IMSTextMessage>());
    message->text = body;
    message->status = IMSMessageStatusDone;
    return message;
  }
  std::shared_ptr<IMSPictureCoupleFile> couple(std::uint32_t w, std::uint32_t h) {
    // The pair belongs to no message, which is enough for size calculations and for use as an item
    // of a rich message.
    auto pair = std::make_shared<IMSPictureCoupleFile>(nullptr);
    pair->originPicture->width = pair->thumbPicture->width = w;
    pair->originPicture->height = pair->thumbPicture->height = h;
    return pair;
  }
  std::shared_ptr<ChatRichTextCell> cell() {
    auto made = std::make_shared<ChatRichTextCell>(plat::TableViewCell::Style::Subtitle, "ChatRichTextCell");
    made->setDelegate(delegate);
    return made;
  }
  // Collects the document view's direct subviews of type T in their order. Links and pictures are
  // views of their own there, which is why they can be tapped one by one.
  template <class T>
  static std::vector<std::shared_ptr<T>> covering(const std::shared_ptr<ChatRichTextCell>& shown) {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& view : shown->documentView()->subviews())
      if (auto typed = std::dynamic_pointer_cast<T>(view)) found.push_back(typed);
    return found;
  }
  std::shared_ptr<RecordingRichDelegate> delegate = std::make_shared<RecordingRichDelegate>();
};

TEST_F(ChatRichTextCellTest, TheDocumentIsLaidOutOncePerMessage) {
  const auto message = text("hello there");
  const double row = ChatRichTextCell::cellHeightForMsg(message);
  // at() throws when the entry is missing, so the call for the height must already have stored the
  // document.
  const auto built = message->ex.at(g_StrDocumentTag);
  ASSERT_TRUE(built);
  EXPECT_EQ(ChatRichTextCell::cellHeightForMsg(message), row);
  // The same pointer after a second call means that the document was reused, not built again with
  // equal content.
  EXPECT_EQ(message->ex.at(g_StrDocumentTag), built);
  const auto shown = cell();
  shown->showMessage(message);
  EXPECT_EQ(std::static_pointer_cast<void>(shown->documentView()->document()), built);
}

TEST_F(ChatRichTextCellTest, OneLineSitsCentredInTheSmallestBubbleAndTallerTextsGrowTheRow) {
  const auto shortText = text("hi");
  const auto document = ChatRichTextCell::documentFor(shortText);
  const double h = document->size().height;
  // With its margins of 10 above and below, the line stays under the smallest bubble's 40, so the
  // row is 40 + 20 and the text is centred.
  ASSERT_LT(h + 20, 40);
  EXPECT_EQ(ChatRichTextCell::cellHeightForMsg(shortText), 60);
  const auto shown = cell();
  shown->showMessage(shortText);
  EXPECT_EQ(shown->documentView()->frame(), (plat::Rect{{20, (40 - h) / 2}, document->size()}));
  EXPECT_EQ(shown->chatContentView()->longPressView()->bounds().size.height, 40);
  // The fixture's chat font is 15 points: one line is 18 high, 11 from the bubble's top.
  ASSERT_EQ(IMBundleManager::getChatFontSize(), 15);
  EXPECT_EQ(h, 18);
  EXPECT_EQ(shown->documentView()->frame().origin.y, 11);

  std::string words;
  for (int i = 0; i < 30; ++i)
    words += "word ";
  const auto longText = text(words, kMe);
  const double tall = ChatRichTextCell::documentFor(longText)->size().height;
  ASSERT_GT(tall + 20, 40);
  // The text's height plus 20 of margins gives the bubble, and the row adds another 20.
  EXPECT_DOUBLE_EQ(ChatRichTextCell::cellHeightForMsg(longText), tall + 40);
  shown->showMessage(longText);
  // Once the text fills the bubble there is nothing left to centre, and it starts at the fixed
  // margin of 10.
  EXPECT_EQ(shown->documentView()->frame().origin, (plat::Point{20, 10}));
  EXPECT_DOUBLE_EQ(shown->chatContentView()->longPressView()->bounds().size.height, tall + 20);
}

TEST_F(ChatRichTextCellTest, InlinePictureSizes) {
  struct Case {
    std::uint32_t w, h;
    plat::Size box, decode;
  };
  // 400 × 100 shrinks to 135 × 33.75, and its height is raised to 40; decoding at that height
  // gives 400 × 0.4 = 160 of width. 20 × 300 works the other way round: 40 wide, so 600 high. With
  // a side of 0 there are no proportions to keep, and the decode size is the box.
  for (const auto& c : std::vector<Case>{{400, 100, {135, 40}, {160, 40}},
                                         {20, 300, {40, 135}, {40, 600}},
                                         {100, 100, {100, 100}, {100, 100}},
                                         {0, 80, {40, 80}, {40, 80}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const auto pair = couple(c.w, c.h);
    EXPECT_EQ(ChatRichTextCell::calculateImageSize(pair), c.box);
    EXPECT_EQ(ChatRichTextCell::calculateGetImageSize(pair), c.decode);
  }
}

TEST_F(ChatRichTextCellTest, TextColourFollowsTheSenderAndTheChatBackground) {
  const auto colourKey = [](const IMSMessage::Ptr& message) {
    return ChatRichTextCell::documentFor(message)->attribute->textColor->key();
  };
  // The skin's colour is expected where it has one, otherwise the palette colour.
  const std::string me = IMBundleManager::skinColor("chat_text_me_color")
                             .value_or(IMBundleManager::colorWithKey("color_7"))
                             .key();
  const std::string other = IMBundleManager::skinColor("chat_text_other_color")
                                .value_or(IMBundleManager::colorWithKey("color_1"))
                                .key();
  // If both colours were equal, the comparisons below could not tell the two sides apart.
  ASSERT_NE(me, other);
  EXPECT_EQ(colourKey(text("mine", kMe)), me);
  EXPECT_EQ(colourKey(text("theirs")), other);
  // A link on one's own blue bubble is underlined in the text's own ink, not in a blue that
  // does not show there; on the other side's white bubble it stays blue.
  const auto linkInk = [](const IMSMessage::Ptr& message) -> std::optional<plat::Color> {
    // Returns the colour of the first underlined piece of text, or nothing when no link was
    // recognised.
    for (const auto& element : *ChatRichTextCell::documentFor(message)->childElements)
      if (const auto words = std::dynamic_pointer_cast<QYVTextElement>(element);
          words && words->subElementAttributes)
        for (const auto& attribute : *words->subElementAttributes)
          if (attribute->underLineStyle == 1) return attribute->textColor;
    return std::nullopt;
  };
  // The default colour stands in when no link was found, so the comparison can go on without
  // reading an empty optional.
  EXPECT_EQ(linkInk(text("see http://campus.example/a", kMe)).value_or(plat::Color()).key(), me);
  EXPECT_EQ(linkInk(text("see http://campus.example/a")), plat::Color(0, 0, 1));
  addSkinImage("config_chat_bg.png");
  // New messages are made here because a message keeps its document once built, and with it the
  // colour chosen before the background was added.
  EXPECT_EQ(colourKey(text("mine", kMe)), other);
  EXPECT_EQ(colourKey(text("theirs")), other);
  // The bubble side also moves the document.
  const auto shown = cell();
  shown->showMessage(text("mine", kMe));
  // With a chat background the document starts at 17 for own and 13 for incoming texts; without
  // one, an earlier test finds it at 20 on both sides.
  EXPECT_EQ(shown->documentView()->frame().origin.x, 17);
  shown->showMessage(text("theirs"));
  EXPECT_EQ(shown->documentView()->frame().origin.x, 13);
}

TEST_F(ChatRichTextCellTest, LinksAlwaysReachTheHandlerAndPicturesOnlyFromRichMessages) {
  const auto message = text("see www.campus.cn");
  const auto shown = place(cell(), 100);
  ChatRichTextCell::cellHeightForMsg(message);
  shown->showMessage(message);
  // Placed again after the message was shown, so that the link's view has its position in the
  // window before it is looked up and tapped.
  place(shown, 100);
  const auto links = covering<QYVLinkButton>(shown);
  ASSERT_EQ(links.size(), 1u) << ui->describe();
  ASSERT_TRUE(ui->tap(links[0])) << ui->lastFailure();
  EXPECT_EQ(delegate->links, (std::vector<std::string>{"http://www.campus.cn"}));
  EXPECT_EQ(delegate->messages, (std::vector<IMSMessage::Ptr>{message}));

  // A rich message's picture reaches the handler with its picture pair.
  auto rich = from(kPeer, std::make_shared<IMSRichMessage>());
  const auto pair = couple(400, 100);
  // A rich message mixes strings and picture pairs in one list, in reading order.
  rich->items = {std::string("look "), pair};
  ChatRichTextCell::cellHeightForMsg(rich);
  shown->showMessage(rich);
  place(shown, 100);
  const auto pictures = covering<QYVChatImageView>(shown);
  ASSERT_EQ(pictures.size(), 1u) << ui->describe();
  EXPECT_EQ(pictures[0]->frame().size, (plat::Size{135, 40}));
  ASSERT_TRUE(ui->tap(pictures[0])) << ui->lastFailure();
  // The pointers are compared, so the handler must receive the message's own pair and not a copy.
  EXPECT_EQ(delegate->pictures, (std::vector<std::shared_ptr<IMSPictureCoupleFile>>{pair}));

  // The same picture element shown for a text message is not passed on.
  const auto element = std::dynamic_pointer_cast<QYVImageElement>(pictures[0]->element());
  shown->showMessage(message);
  // Called directly, since a text message shows no picture to tap. The kind of the current message
  // decides, not the element.
  shown->imageViewDidClick(element);
  EXPECT_EQ(delegate->pictures.size(), 1u);
}

}  // namespace
