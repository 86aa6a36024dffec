/*
 * Builds chat pages through MessageViewController::controllerWithConversation and checks which
 * layers and cell handlers each kind of conversation gets, then drives finished pages through
 * rows, gestures, sending and leaving. Each test calls start() before it makes a page, because the
 * pages work on the fixture's sdk, navigation and ui. Rows reach a page in two ways: show()
 * displays them in the table, while assigning arrChatMsg and calling cellForRow or heightAt asks
 * the page directly. Most expectations compare class names in order, so a reordered handler chain
 * fails even when its set of handlers is unchanged.
 */
#include <fstream>
#include <map>

#include "ChatTestSupport.h"
#include "im/sdk/conversation/IMSArticleMessage.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/cells/ChatDynamicTextCell.h"
#include "im/ui/chat/AudioCellHandler.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/app/Application.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/media/WavFile.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/TextMetrics.h"

namespace {

using Strings = std::vector<std::string>;

// The sender decides how a row is treated: the default 2002 stands for someone else, and passing
// kMe makes the message one's own, which RowHeights relies on for the name line.
std::shared_ptr<IMSTextMessage> text(const std::string& body, std::uint64_t sender = 2002) {
  auto message = IMSTextMessage::messageWithText(body);
  message->text = body;
  message->sender = IMSURI::initWithStringUid(std::to_string(sender));
  return message;
}

// Adds nothing to ChatTest; the separate type gives these tests their own suite name.
class MessageViewControllerTest : public ChatTest {};

// Peer pages are told apart by the class of their message layer, read from
// imDecoratorController(), and groups by contentType 1. A null conversation gives no page instead
// of failing.
TEST_F(MessageViewControllerTest, FactoryPicksThePageByEntityAndUriType) {
  start();
  EXPECT_FALSE(MessageViewController::controllerWithConversation(nullptr));
  struct Case {
    std::string peer;
    std::int64_t uriType;
    std::optional<std::string> head;  // nothing: no page
  };
  // URI types 2, 3, 4 and 6 share the system layer, 1 and 8 the ordinary chat layer, and 5 has a
  // layer of its own. Types 7 and 0 give no page, the latter with an empty peer id.
  const std::vector<Case> cases = {{"2002", 1, "ChatMsgDecorator"},
                                   {"281474976720003", 8, "ChatMsgDecorator"},
                                   {"281474976720001", 2, "SystemMessageDecorator"},
                                   {"281474976720002", 3, "SystemMessageDecorator"},
                                   {"281474976720009", 4, "SystemMessageDecorator"},
                                   {"281474976720100", 6, "SystemMessageDecorator"},
                                   {"281474976720200", 5, "PublicSrvMsgDecorator"},
                                   {"281474976720300", 7, std::nullopt},
                                   {"", 0, std::nullopt}};
  // The presence of a page is asserted first and the empty cases are skipped, so the later lines
  // can dereference both the page and the expected name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uriType);
    const auto page = MessageViewController::controllerWithConversation(peerConversation(c.peer, c.uriType));
    ASSERT_EQ(page != nullptr, c.head.has_value());
    if (!page) continue;
    EXPECT_EQ(page->imDecoratorController()->className(), *c.head);
    EXPECT_EQ(page->contentType, 0u);
  }
  // Groups get the group page; any other entity type nothing.
  sdk->addGroup(7, "Team");
  const auto group = MessageViewController::controllerWithConversation(sdk->getConversation("g7"));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->contentType, 1u);
  EXPECT_EQ(layers(group), (Strings{"GroupChatMsgDecorator", "ChatInputDecorator"}));
  // Entity type 2 is neither a peer nor a group, so the factory returns null although the
  // conversation itself exists.
  EXPECT_FALSE(MessageViewController::controllerWithConversation(sdk->addConversation("x", 2)));
}

// The lists are compared in chain order. Order matters because a message goes to a handler by its
// place in the chain: the group chain begins with PublicMsgCellHandler, so that handler is what
// cellHandler() returns for a group.
TEST_F(MessageViewControllerTest, EachKindGetsItsChains) {
  start();
  sdk->addGroup(7, "Team");
  const auto personPage = MessageViewController::controllerWithConversation(person());
  EXPECT_EQ(handlers(personPage),
            (Strings{"BoxCellHandler", "DynamicCellHandler", "RichTextCellHandler", "PictureCellHandler",
                     "AudioCellHandler", "FileCellHandler", "IMSShakeWindowMsgCellHandler",
                     "IMSLinkMessageCellHandler", "IMSVideoMsgCellHandler"}));
  const auto system = MessageViewController::controllerWithConversation(
      peerConversation("281474976720002", IMSURITypeSystem));
  EXPECT_EQ(layers(system), (Strings{"SystemMessageDecorator"}));
  EXPECT_EQ(handlers(system), (Strings{"BoxCellHandler", "RichTextCellHandler", "SystemMessageCellHandler",
                                       "IMSLinkMessageCellHandler", "IMSVideoMsgCellHandler"}));
  const auto account = MessageViewController::controllerWithConversation(
      peerConversation("281474976720200", IMSURITypeOfficialAccount));
  EXPECT_EQ(layers(account), (Strings{"PublicSrvMsgDecorator", "PublicSrvMenuDecorator"}));
  // PublicMsgCellHandler stands in this chain twice, second and sixth, so the list can't be
  // checked as a set.
  EXPECT_EQ(handlers(account), (Strings{"BoxCellHandler", "PublicMsgCellHandler", "RichTextCellHandler",
                                        "PictureCellHandler", "AudioCellHandler", "PublicMsgCellHandler",
                                        "IMSLinkMessageCellHandler", "IMSVideoMsgCellHandler"}));
  EXPECT_FALSE(layer<PublicSrvMenuDecorator>(account)->isShakeWindowShow);
  const auto group = MessageViewController::controllerWithConversation(sdk->getConversation("g7"));
  EXPECT_EQ(handlers(group),
            (Strings{"PublicMsgCellHandler", "BoxCellHandler", "DynamicCellHandler", "PictureCellHandler",
                     "AudioCellHandler", "GroupFileCellHandler", "RichTextCellHandler",
                     "IMSLinkMessageCellHandler", "IMSVideoMsgCellHandler"}));
  const auto input = layer<ChatInputDecorator>(group);
  // These switches are the group defaults. The first two hold for person chats as well, while the
  // three on the next line stay off for a group.
  EXPECT_TRUE(input->isQuickReply && input->sendNetDiskFileEnable);
  EXPECT_FALSE(input->erpTaskEnable || input->isShakeWindowShow || input->sendFlowerEnable);

  // The voice handler is the audio control of the input and message layers.
  const auto chat = layer<ChatMsgDecorator>(personPage);
  const auto personInput = layer<ChatInputDecorator>(personPage);
  // Two expired weak pointers would also compare equal, as null to null. The cast that follows
  // rules that out by requiring a live AudioCellHandler.
  EXPECT_EQ(personInput->audioControlDelegate.lock(), chat->audioControlDelegate.lock());
  EXPECT_TRUE(std::dynamic_pointer_cast<AudioCellHandler>(chat->audioControlDelegate.lock()));
  EXPECT_EQ(std::dynamic_pointer_cast<ChatMsgDecorator>(personInput->delegate.lock()), chat);
}

// The conversation starts with only the identifier "g77". The factory looks it up in the group
// directory, finds "77", and stores 77 as the group id before it chooses the page, so the result
// is a group page and not null.
TEST_F(MessageViewControllerTest, GroupWithoutIdIsCompletedBeforeItsPageIsBuilt) {
  start();
  auto conversation = sdk->addConversation("g77", 1);
  auto directory = std::make_shared<GroupDirectory>();
  directory->groups["g77"] = {"77", 1};
  IMSConversation::Collaborators collaborators;
  collaborators.directory = directory;
  // The directory has to be in place before the factory call, since the lookup happens while the
  // page is being made.
  conversation->setCollaborators(collaborators);
  const auto page = MessageViewController::controllerWithConversation(conversation);
  ASSERT_TRUE(page);
  EXPECT_EQ(conversation->groupId(), 77u);
  EXPECT_EQ(page->contentType, 1u);
}

// The flower property is switched on for all three peers, so a missing flower layer can only come
// from the peer being self-like.
TEST_F(MessageViewControllerTest, SelfLikePeersLoseErpShakeAndFlower) {
  start(R"([{"name": "im_sendflower_enable", "value": true}])");
  struct Case {
    std::uint64_t peer;
    std::int64_t uriType;
    bool selfLike;
  };
  // The first and third peers share URI type 1, so the user's own id is what makes the first
  // self-like. The second is self-like with type 8.
  for (const auto& c : std::vector<Case>{{kMe, 1, true}, {281474976720003ULL, 8, true}, {2002, 1, false}}) {
    SCOPED_TRACE(c.peer);
    const auto page = MessageViewController::controllerWithConversation(
        peerConversation(std::to_string(c.peer), c.uriType), plat::Value::array({"ok", "later"}));
    const auto input = layer<ChatInputDecorator>(page);
    EXPECT_EQ(input->erpTaskEnable, !c.selfLike);
    EXPECT_EQ(input->isShakeWindowShow, !c.selfLike);
    EXPECT_TRUE(input->isQuickReply && input->sendNetDiskFileEnable && input->isCustomQuickReply);
    // The reply list passed to the factory arrives at the input layer unchanged, for self-like
    // peers too. A list with entries also sets isCustomQuickReply, whereas an empty one leaves it
    // false, as the next test shows.
    EXPECT_EQ(input->customQuickReplyList, plat::Value::array({"ok", "later"}));
    // The flower layer goes in front of the message layer, so it is the first name in the list
    // when it is present.
    EXPECT_EQ(layers(page).front(), c.selfLike ? "ChatMsgDecorator" : "SendFlowerDecorator");
  }
}

// Same kind of peer as the ordinary case above, but started without the property: the page has
// just the message and input layers.
TEST_F(MessageViewControllerTest, FlowerLayerNeedsTheComponentProperty) {
  start();
  const auto page = MessageViewController::controllerWithConversation(person(), plat::Value::array());
  EXPECT_EQ(layers(page), (Strings{"ChatMsgDecorator", "ChatInputDecorator"}));
  EXPECT_FALSE(layer<ChatInputDecorator>(page)->isCustomQuickReply);
}

// The tool is on when the page is built and is taken away later by an asynchronous answer, so code
// that reads sendNetDiskFileEnable must expect it to change during the page's life.
TEST_F(MessageViewControllerTest, OrdinaryMemberOfADepartmentGroupLosesTheCloudDiskTool) {
  start();
  sdk->addGroup(9, "Department", 4, 1);
  const auto page = MessageViewController::controllerWithConversation(sdk->getConversation("g9"));
  const auto input = layer<ChatInputDecorator>(page);
  // The page is there before the answer.
  EXPECT_TRUE(input->sendNetDiskFileEnable);
  // Runs the main queue until the flag drops. A plain check here would still see the starting
  // value, as the line above does.
  EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !input->sendNetDiskFileEnable; }));
}

// Which handler made the cell: the cell's delegate (an article cell's action delegate).
std::string maker(const plat::TableViewCellPtr& cell) {
  // An empty name means that no handler claimed the row. The plain TableViewCell used for such
  // rows is not a MessageCell, so it ends here.
  const auto messageCell = std::dynamic_pointer_cast<MessageCell>(cell);
  if (!messageCell) return "";
  // Article cells are message cells too, so they must be singled out before the general delegate
  // is read below.
  if (const auto article = std::dynamic_pointer_cast<PublicMsgCell>(cell)) {
    // Set from the handler itself.
    const auto owner = article->actionDelegate.lock();
    const auto handler = std::dynamic_pointer_cast<CellHandler>(owner);
    return handler ? handler->className() : "";
  }
  const auto owner = std::dynamic_pointer_cast<CellHandler>(messageCell->delegate());
  return owner ? owner->className() : "";
}

// Each case puts one message alone on a page and checks who made the cell, its class and its reuse
// identifier. The same message can have different outcomes: a shake window is handled in a person
// chat but falls through the group chain, which has no handler for it.
TEST_F(MessageViewControllerTest, ChainAnswersEachMessageKind) {
  start();
  sdk->addGroup(7, "Team");
  struct Case {
    const char* chain;
    // A function and not a message, so that each case builds its own object when it runs.
    std::function<IMSMessage::Ptr()> message;
    std::string handler;
    std::string cellClass;
    std::string reuse;
  };
  const auto shake = [] { return IMSCustomMessage::messageWithType("SHAKE_WINDOW", ""); };
  // Class and reuse identifier are separate columns because they can differ: a box message gives a
  // ChatBoxCell under "ChatPlainTextCell", and an article a PublicMsgCell under "PublicSrvCell".
  const std::vector<Case> cases = {
      {"person", [] { return IMSCustomMessage::messageWithType("TYPING", ""); }, "", "TableViewCell",
       "DefaultCell"},
      {"person", shake, "IMSShakeWindowMsgCellHandler", "IMSShakeWindowMsgCell", "IMSShakeWindowMsgCell"},
      {"person", [] { return text("hello"); }, "RichTextCellHandler", "ChatRichTextCell", "ChatRichTextCell"},
      {"person", [] { return std::make_shared<IMSRichMessage>(); }, "RichTextCellHandler", "ChatRichTextCell",
       "ChatRichTextCell"},
      {"person", [] { return std::make_shared<IMSBoxMessage>(); }, "BoxCellHandler", "ChatBoxCell",
       "ChatPlainTextCell"},
      {"person", [] { return std::make_shared<IMSPictureMessage>(); }, "PictureCellHandler",
       "ChatPictureCell", "ChatPictureCell"},
      {"person", [] { return std::make_shared<IMSAudioMessage>(); }, "AudioCellHandler", "ChatAudioCell",
       "ChatAudioCell"},
      // Articles are nobody's in a person chat, and the head's in a group chat.
      {"person", [] { return std::make_shared<IMSArticleMessage>(); }, "", "TableViewCell", "DefaultCell"},
      {"group", [] { return std::make_shared<IMSArticleMessage>(); }, "PublicMsgCellHandler", "PublicMsgCell",
       "PublicSrvCell"},
      {"group", shake, "", "TableViewCell", "DefaultCell"},
  };
  const auto personPage = open(MessageViewController::controllerWithConversation(person()));
  const auto groupPage = MessageViewController::controllerWithConversation(sdk->getConversation("g7"));
  groupPage->view();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.chain) + " " + c.cellClass + " " + c.handler);
    const auto page = std::string(c.chain) == "person" ? personPage : groupPage;
    const auto message = c.message();
    ASSERT_TRUE(message);
    // The row is set directly and the cell requested from the page itself, so messages that no
    // handler takes, whose height is 0, still yield a cell to examine.
    page->arrChatMsg = {message};
    const auto shown = page->cellForRow(*page->tableView(), plat::IndexPath::forRow(0, 0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(maker(shown), c.handler);
    EXPECT_EQ(shown->className(), c.cellClass);
    EXPECT_EQ(shown->reuseIdentifier(), c.reuse);
    if (c.handler.empty()) {
      // A message that no handler takes has height 0, so its plain cell occupies no space in the
      // list.
      EXPECT_EQ(page->cellHandler()->cellHeightForMessage(message), 0);
    }
    if (c.handler == "PublicMsgCellHandler" && page == groupPage) {
      // Compares objects, not names: the handler behind the article cell must be the very one at
      // the head of the group chain.
      EXPECT_EQ(std::dynamic_pointer_cast<PublicMsgCellHandler>(page->cellHandler()),
                std::dynamic_pointer_cast<PublicMsgCellHandler>(
                    std::dynamic_pointer_cast<PublicMsgCell>(shown)->actionDelegate.lock()));
    }
  }
}

// Cells outlive a reload, so what they take from the page at creation can differ from what they
// take on each configuration. Box cells keep the contentType they were made with; rich text cells
// read it again.
TEST_F(MessageViewControllerTest, ReusedBoxCellsKeepTheirContentTypeWhileRichTextCellsFollowThePage) {
  start();
  sdk->addGroup(7, "Team");
  const auto page = open(MessageViewController::controllerWithConversation(sdk->getConversation("g7")));
  // An empty box takes no row, so each box here has a line of text.
  const auto card = [] {
    auto message = std::make_shared<IMSBoxMessage>();
    message->text = R"(<box><div><p class="col-6"><span>card</span></p></div></box>)";
    return message;
  };
  show(page, {card(), text("hi")});
  const auto box = std::dynamic_pointer_cast<ChatBoxCell>(cellAt(page, 0));
  const auto rich = std::dynamic_pointer_cast<ChatRichTextCell>(cellAt(page, 1));
  ASSERT_TRUE(box && rich);
  EXPECT_EQ(box->contentType(), 1u);
  EXPECT_EQ(rich->contentType(), 1u);
  EXPECT_EQ(rich->documentView()->displayText(), "hi");

  page->contentType = 0;
  show(page, {card(), text("again")});
  // The same pointers as before prove that both cells were reused. With new cells, the contentType
  // checks below would say nothing about reuse.
  EXPECT_EQ(cellAt(page, 0), box);
  EXPECT_EQ(cellAt(page, 1), rich);
  EXPECT_EQ(box->contentType(), 1u);
  EXPECT_EQ(rich->contentType(), 0u);
  EXPECT_EQ(rich->documentView()->displayText(), "again");
}

// The page takes most heights from the handler chain and adjusts some itself: a name line is added
// above other people's messages in a group, recalled messages get a fixed 45, and time rows are
// measured by IMTimeTipCell from their neighbours.
TEST_F(MessageViewControllerTest, RowHeights) {
  start();
  sdk->addGroup(7, "Team");
  const auto group = open(MessageViewController::controllerWithConversation(sdk->getConversation("g7")));
  const auto recalled = text("gone");
  recalled->isRecall = true;
  const auto others = text("theirs");
  const auto mine = text("mine", kMe);
  const auto notice = from(2002, std::make_shared<IMSSystemMessage>());
  notice->content = R"({"text": "Ann joined the group"})";
  const auto timeline = std::make_shared<IMTimeLine>();
  timeline->content = "Last week";
  show(group, {std::string("10:00"), others, mine, recalled, notice, timeline});

  // The height as the handlers give it, before the page adds anything; the differences from
  // heightAt are what is being checked.
  const auto chain = [&](const IMSMessage::Ptr& m) { return group->cellHandler()->cellHeightForMessage(m); };
  // The name's font size is the theme size less one, moved by the user's font setting. The name
  // line adds half of that font's line height plus 11.5, so a line height of 16 would add 8 + 11.5
  // = 19.5.
  const double size =
      IMBundleManager::fontWithKey("character_6").pointSize() - 1 + IMBundleManager::getSettingFontIndex();
  const double nameLine = plat::Font::systemFont(size).lineHeight() * 0.5 + 11.5;
  // Time rows depend on the rows around them. Row 0 has nothing before it and the first message
  // after it; row 5 has the notice before it and nothing after.
  const IMChatRow second = others;
  const IMChatRow before = notice;
  EXPECT_EQ(heightAt(group, 0), IMTimeTipCell::cellHeightBeforeObj(nullptr, &second));
  EXPECT_DOUBLE_EQ(heightAt(group, 1), chain(others) + nameLine);
  EXPECT_EQ(heightAt(group, 2), chain(mine));
  EXPECT_EQ(heightAt(group, 3), 45);
  // The notice also comes from 2002, yet it gets no name line, unlike the text in row 1.
  EXPECT_EQ(heightAt(group, 4), chain(notice));
  // Without this, a notice that no handler took would pass the line above as 0 equal to 0.
  EXPECT_GT(chain(notice), 0);
  EXPECT_EQ(heightAt(group, 5), IMTimeTipCell::cellHeightBeforeObj(&before, nullptr));
  // What the rows show.
  EXPECT_EQ(std::dynamic_pointer_cast<IMTimeTipCell>(cellAt(group, 0))->tipLabel()->text(), "10:00");
  EXPECT_EQ(cellAt(group, 3)->className(), "ChatDynamicTextCell");
  EXPECT_EQ(cellAt(group, 3)->reuseIdentifier(), "RecallMessageCell");
  EXPECT_EQ(std::dynamic_pointer_cast<IMTimeTipCell>(cellAt(group, 5))->tipLabel()->text(), "Last week");

  // No name line outside group chats.
  const auto personPage = MessageViewController::controllerWithConversation(person());
  personPage->view();
  personPage->arrChatMsg = {others};
  EXPECT_EQ(heightAt(personPage, 0), personPage->cellHandler()->cellHeightForMessage(others));
}

// A recall line that wraps (a long name, a large font) gets the row its box needs, as a notice's
// does; a line of one line keeps the recall row's height.
TEST_F(MessageViewControllerTest, ARecallLineThatWrapsGetsARowThatHoldsItsBox) {
  // The wording is appended to the bundle's string table before resetResources() and start(), so
  // the page finds it when it composes the recall line. The leading newline keeps the entry apart
  // from whatever the file ended with.
  std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
      << "\n\"MessageViewController_Recall_Message_OTHERS\" = \"%@ recalled a message\";\n";
  resetResources();
  start();
  auto user = std::make_shared<UCUser>();
  user->setUid(3003);
  user->setNickName("Alexandra Wilhelmina Green-Smithson of the Upper Sixth");
  // The recall line names the sender, so the long nickname has to be in the cache before the rows
  // are shown.
  UCEUserInfoCache::sharedUserInfoCache()->updateUserInfo(user, 3003, false);
  const auto page = open(MessageViewController::controllerWithConversation(person(3003)));
  const auto longName = text("gone", 3003);
  longName->isRecall = true;
  const auto shortName = text("gone", 2002);
  shortName->isRecall = true;
  show(page, {longName, shortName});
  const auto wrapped = std::dynamic_pointer_cast<ChatDynamicTextCell>(cellAt(page, 0));
  ASSERT_TRUE(wrapped);
  const auto font = wrapped->titleLabel()->font();
  // Makes sure the label really runs to more than one line; the height checks below would
  // otherwise not cover the wrapped case.
  ASSERT_GT(wrapped->titleLabel()->frame().size.height, plat::TextMetrics::lineHeight(font) * 1.5)
      << wrapped->titleLabel()->text();
  // The row follows the label: a label 40 high needs a row of 70, and the box behind it must then
  // end at 60 or above, leaving 10 free at the bottom.
  EXPECT_DOUBLE_EQ(heightAt(page, 0), wrapped->titleLabel()->frame().size.height + 30);
  EXPECT_LE(wrapped->titleBackgroundView()->frame().maxY(), heightAt(page, 0) - 10);
  EXPECT_EQ(heightAt(page, 1), MessageViewController::kRecalledRowHeight);
}

// One pinch moves the stored font offset by at most one step. The step is saved, announced with
// the new offset, and followed by a fresh layout of the messages' text.
TEST_F(MessageViewControllerTest, PinchStepsTheFontOffsetWithinItsBounds) {
  start();
  const auto page = open(MessageViewController::controllerWithConversation(person()));
  const auto message = text("hello");
  // Three kinds of stored data are planted to see what a font step discards: "box" in ex goes,
  // "other" in ex stays, and the "101" in ext, a separate store, is untouched.
  message->ex["box"] = std::make_shared<int>(1);
  message->ex["other"] = std::make_shared<int>(2);
  message->ext.set("101", "stored");
  show(page, {message});
  std::vector<long long> posted;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      "IM_FONT_SIZE_NOTIFICATION",
      [&](const plat::Notification& n) { posted.push_back(n.object.integerValue()); });
  const auto offset = [] { return plat::UserDefaults::standard()->integerForKey("IM_FONT_SIZE_KEY"); };

  // A scale of 1.4 is too small to count: nothing is stored or posted. The next pinch, at 1.5,
  // steps the offset from 0 to 1.
  ASSERT_TRUE(ui->pinch(page->view(), 1.4));
  EXPECT_EQ(offset(), 0);
  EXPECT_TRUE(posted.empty());
  // Showing the text laid its document out under "101".
  ASSERT_TRUE(message->ex.contains("101"));
  // Holding the old layout keeps it alive, so a different pointer after the step can only be a
  // newly built one.
  const auto laidOut = message->ex.at("101");

  ASSERT_TRUE(ui->pinch(page->view(), 1.5));
  EXPECT_EQ(offset(), 1);
  EXPECT_EQ(posted, (std::vector<long long>{1}));
  // The next layout happens at the new size; the message's stored values are left alone.
  EXPECT_FALSE(message->ex.contains("box"));
  ASSERT_TRUE(message->ex.contains("101"));
  EXPECT_NE(message->ex.at("101"), laidOut);
  EXPECT_TRUE(message->ex.contains("other"));
  EXPECT_TRUE(message->ext.contains("101"));

  ASSERT_TRUE(ui->pinch(page->view(), 0.8));
  EXPECT_EQ(offset(), 0);
  // At the lower bound a step still stores and announces.
  ASSERT_TRUE(ui->pinch(page->view(), 0.8));
  EXPECT_EQ(offset(), 0);
  // Three steps, three posts: up to 1, down to 0, and the second pinch inward, which stays at 0
  // but is posted again. The pinch at 1.4 left no entry.
  EXPECT_EQ(posted, (std::vector<long long>{1, 0, 0}));

  // Starts at the upper bound by writing the setting directly. Zooming in from 5 leaves 5 and
  // still posts it.
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value(5), "IM_FONT_SIZE_KEY"));
  page->zoomFontSize(true);
  EXPECT_EQ(offset(), 5);
  EXPECT_EQ(posted.back(), 5);
  // The observer writes to the local vector by reference, so it must be removed before this
  // function returns.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// Setting the same number twice must not add a second button, and dialling goes through an alert
// whose button at index 1 confirms.
TEST_F(MessageViewControllerTest, PhoneButtonIsAddedOnceAndDialsOnlyANumber) {
  start();
  const auto page = open(MessageViewController::controllerWithConversation(person()));
  const auto rightItems = [&] { return page->navigationItem().rightBarButtonItems().size(); };
  const std::size_t before = rightItems();
  page->setPhone("13800138000");
  page->setPhone("13800138000");
  ui->settle();
  EXPECT_EQ(rightItems(), before + 1);
  EXPECT_EQ(page->navigationItem().leftBarButtonItems().size(), 2u);

  ASSERT_TRUE(ui->tap(page->navigationItem().rightBarButtonItems().back()));
  const auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "13800138000");
  EXPECT_EQ(alert->buttons.size(), 2u);
  ASSERT_TRUE(ui->pressAlertButton(1));
  EXPECT_EQ(plat::Application::shared().openedURLs(), (Strings{"tel://13800138000"}));

  // A number that would add more to the address is not dialled.
  page->setPhone("123&x=1");
  page->callButtonClick();
  ASSERT_TRUE(ui->pressAlertButton(1));
  EXPECT_EQ(plat::Application::shared().openedURLs().size(), 1u);
}

// Covers a page's whole visit: the component event pushes it, a voice is made to look as if it
// were playing, and the back button must both pop the page and reset the handler.
TEST_F(MessageViewControllerTest, LeavingThePageClearsTheHandlersAndTheComponentOpensIt) {
  start();
  // Registering the screens connects the component event to this page class, so it has to come
  // before the event is triggered.
  MessageViewController::registerScreens();
  sdk->addPerson(2002)->setContactURI(IMSURI::initWithStringUid("2002"));
  const auto source = showSource();
  KQPWendel::instance()->triggerEvent(caller(source), "im_go_chat_page",
                                      plat::Value::dictionary({{"id", "2002"}}));
  ui->runAnimations();
  const auto page = std::dynamic_pointer_cast<MessageViewController>(navigation->topViewController());
  ASSERT_TRUE(page);
  // A strong reference, so the handler can still be inspected after the page has been popped.
  const auto audio =
      std::dynamic_pointer_cast<AudioCellHandler>(layer<ChatMsgDecorator>(page)->audioControlDelegate.lock());
  // A voice playing.
  const std::string wav = sandbox.path("voice.wav");
  plat::WavWriter writer;
  ASSERT_TRUE(writer.open(wav, 8000, 1));
  // 8000 zero samples at 8000 per second make one second of silence, enough for a real player to
  // be created from the file.
  writer.append(std::vector<std::int16_t>(8000, 0));
  writer.finish();
  audio->playMsg = std::make_shared<IMSAudioMessage>();
  audio->player = plat::AudioPlayer::createWithContentsOfURL(wav);
  ASSERT_TRUE(audio->player);
  // The row holds the same message object as playMsg, which is how the cell comes to show its
  // playing animation although no tap started it.
  show(page, {IMSMessage::Ptr(audio->playMsg)});
  EXPECT_TRUE(std::dynamic_pointer_cast<ChatAudioCell>(cellAt(page, 0))->isAudioAnimating());

  ASSERT_TRUE(ui->tap(page->navigationItem().leftBarButtonItems().front()));
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController(), source);
  EXPECT_FALSE(audio->playMsg);
}

// The component knows pages only as plain view controllers and asks through this hook, which
// registerScreens() fills in. Another kind of controller, or null, gives an empty id.
TEST_F(MessageViewControllerTest, APageTellsTheComponentWhichConversationItShows) {
  start();
  MessageViewController::registerScreens();
  const auto& conversationOf = IMScreens::shared().conversationIdOfMessageViewController;
  EXPECT_EQ(conversationOf(MessageViewController::controllerWithConversation(person(2002))), "f2002");
  EXPECT_EQ(conversationOf(std::make_shared<plat::ViewController>()), "");
  EXPECT_EQ(conversationOf(nullptr), "");
}

TEST_F(MessageViewControllerTest, EffectStartsOnlyForAnEffectiveText) {
  start();
  // The keyword is matched anywhere in the text and without regard to case: "Let it SNOW" contains
  // "snow", while "rain" matches nothing. The other keys are carried over to the falling view
  // checked below.
  write("zad.av.uvariz.ed_skin.bundle/msg_check.plist",
        R"(<?xml version="1.0"?><plist version="1.0"><array><dict>
             <key>keywords</key><array><string>snow</string></array>
             <key>zoomable</key><true/><key>maxCount</key><integer>30</integer>
             <key>images</key><array><string>flake.png</string></array></dict></array></plist>)");
  const auto page = open(MessageViewController::controllerWithConversation(person()));
  EXPECT_FALSE(page->checkMsgEffect("rain"));
  ui->settle();
  EXPECT_FALSE(page->imagesFalling());
  // The answer comes back at once, but the falling view is looked for only after the main queue
  // has settled, since the effect starts there.
  EXPECT_TRUE(page->checkMsgEffect("Let it SNOW"));
  ui->settle();
  ASSERT_TRUE(page->imagesFalling());
  EXPECT_TRUE(page->imagesFalling()->isFalling());
  EXPECT_EQ(page->imagesFalling()->maxCount, 30);
  EXPECT_TRUE(page->imagesFalling()->canReduceImage);
  EXPECT_EQ(page->imagesFalling()->imageNames, (Strings{"flake.png"}));
  EXPECT_EQ(page->imagesFalling()->superView(), page->view());

  // The message list asks from a background queue; the effect still starts on the main queue.
  page->imagesFalling()->stopFalling();
  // Atomic because the background queue writes it while this thread reads it.
  std::atomic<bool> answered = false;
  plat::DispatchQueue::global()->async([&] { answered = page->checkMsgEffect("snow again"); });
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return page->imagesFalling()->isFalling(); }));
  EXPECT_TRUE(answered);
}

// One row of each sort, a time, a text and a message without a handler, must all be clear, as a
// single opaque row would cover the background image.
TEST_F(MessageViewControllerTest, SkinBackgroundShowsThroughEveryRow) {
  start();
  // The image is added before the page is opened, and needConfigSkin confirms that the page found
  // it.
  addSkinImage("config_chat_bg.png");
  const auto page = open(MessageViewController::controllerWithConversation(person()));
  ASSERT_TRUE(page->needConfigSkin);
  show(page, {std::string("10:00"), text("hi"), std::make_shared<IMSArticleMessage>()});
  EXPECT_EQ(page->tableView()->backgroundColor(), std::optional(plat::Color::clearColor()));
  const auto clear = std::optional(plat::Color::clearColor());
  EXPECT_EQ(cellAt(page, 0)->backgroundColor(), clear);
  EXPECT_EQ(cellAt(page, 1)->backgroundColor(), clear);
  EXPECT_EQ(std::dynamic_pointer_cast<MessageCell>(cellAt(page, 1))->chatContentView()->backgroundColor(),
            clear);
  // The article has no handler here: a plain cell, 0 high, clear as well.
  const auto plain = page->cellForRow(*page->tableView(), plat::IndexPath::forRow(2, 0));
  EXPECT_EQ(plain->reuseIdentifier(), "DefaultCell");
  EXPECT_EQ(plain->backgroundColor(), clear);
  // The image lies behind the table, below the bars.
  const auto background = std::dynamic_pointer_cast<plat::ImageView>(page->view()->subviews().front());
  ASSERT_TRUE(background);
  EXPECT_EQ(background->frame().origin.y, 64);
}

}  // namespace

namespace {

// Follows a text from the input layer's strategy to the sdk and back into the list, where the
// message that was sent is shown by the same rich text cell as a received one.
TEST_F(MessageViewControllerTest, WhatTheInputLayerSendsComesBackAsARow) {
  start();
  const auto page = open(MessageViewController::controllerWithConversation(person()));
  show(page, {std::string("09:58"), text("are you there?")});
  // Gives an empty string when the row is not a rich text cell, so a wrong cell kind shows up as a
  // text mismatch and not as a null dereference.
  const auto summary = [&](long row) {
    const auto cell = std::dynamic_pointer_cast<ChatRichTextCell>(cellAt(page, row));
    return cell ? cell->documentView()->displayText() : std::string();
  };
  EXPECT_EQ(summary(1), "are you there?");

  // The input bar hands the typed text to the layer's strategy.
  layer<ChatInputDecorator>(page)->strategy()->sendTextMessage("on my way");
  // Must hold before the first sent message is read, as the list would otherwise be empty.
  ASSERT_TRUE(sentCount(1));
  const auto sent = sdk->sentMessages()[0].message;
  // The conversation's observers add the new row; the page shows it like any other.
  auto rows = page->arrChatMsg;
  rows.push_back(sent);
  show(page, rows);
  EXPECT_EQ(cellAt(page, 2)->className(), "ChatRichTextCell");
  EXPECT_EQ(summary(2), "on my way");
}

}  // namespace
