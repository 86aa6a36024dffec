// The chat input: the text path (cutting, typing notices, mentions, drafts) as a person drives
// the input bar, and the person's typed text leaving through the page's own strategy.
#include <gtest/gtest.h>

#include "ChatInputTestSupport.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/groups/SelectGroupMemberViewController.h"
#include "platform/base/Text.h"
#include "platform/ui/ProgressHUD.h"
#include "uikit/QYVToastHud.h"

namespace {

using namespace std::chrono_literals;

// Adds nothing to the shared fixture. The separate type gives the tests here their own suite name,
// while set-up and tear-down come from ChatInputTest.
class ChatInputDecoratorTest : public ChatInputTest {};

// The page is built by controllerWithConversation instead of openInput, so the recording strategy
// is not involved. What was sent is therefore read from the SDK double.
TEST_F(ChatInputDecoratorTest, APersonTypesAndSendsThroughThePagesStrategy) {
  start();
  const auto chat = open(MessageViewController::controllerWithConversation(person()));
  const auto input = layer<ChatInputDecorator>(chat);
  ASSERT_TRUE(input && input->customToolPanel());
  // The bar sits at the page's bottom and takes the typing.
  EXPECT_EQ(input->inputPanel()->superview().get(), chat->view().get());
  ASSERT_TRUE(ui->type(field(*input), "on my way")) << ui->lastFailure();
  EXPECT_EQ(input->sendMsgText(), "on my way");
  ASSERT_TRUE(ui->pressReturn(field(*input))) << ui->lastFailure();
  ASSERT_TRUE(sentCount(1));
  // The cast gives null for any other message type, so the assertion after it tells a wrong type
  // from a wrong text.
  const auto sent = std::dynamic_pointer_cast<IMSTextMessage>(sdk->sentMessages()[0].message);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->text, "on my way");
  EXPECT_EQ(fieldText(*input), "");
}

// The count is of whole units, not of bytes or UTF-16 units: 300 copies of U+1F3FD make 600 UTF-16
// units.
std::string repeat(const std::string& unit, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i)
    text += unit;
  return text;
}

// Measures in UTF-16 units, because the limit of 256 is counted that way. "[微笑]" is 4 units
// although it takes 8 bytes in UTF-8.
std::vector<std::size_t> lengths(const std::vector<std::string>& pieces) {
  std::vector<std::size_t> found;
  for (const auto& piece : pieces)
    found.push_back(plat::text::utf16Length(piece));
  return found;
}

// Runs without start(), since cutMessage is static. The one known smiley comes from the catalogue
// that the fixture's SetUp writes, so the first smiley case depends on it.
TEST_F(ChatInputDecoratorTest, LongTextsAreCutWithoutBreakingSmileysOrCharacters) {
  struct Case {
    std::string name;
    std::string text;
    std::vector<std::size_t> pieces;
  };
  // The lengths of a case add up to its whole text. For the skin tones that is 1 + 600 = 601
  // units: the "x" and 127 pairs make 255, as a further unit would split a pair, then 128 pairs
  // make 256 and the last 45 make 90.
  const std::vector<Case> cases = {
      {"256 units are one message", repeat("a", 256), {256}},
      {"257 units are two", repeat("a", 257), {256, 1}},
      // "[微笑]" starts at unit 254 and ends at 257: the cut moves before its "[".
      {"a known smiley straddling the cut moves it", repeat("a", 254) + "[微笑]" + "b", {254, 5}},
      // Not kept whole, it is cut between words: after its "[".
      {"an unknown bracket run does not", repeat("a", 254) + "[xyz]" + "b", {255, 5}},
      {"a far closing bracket does not", repeat("a", 250) + "[" + repeat("c", 300) + "]", {251, 256, 45}},
      // The emoji's two units are 255 and 256: it travels whole in the second piece.
      {"an emoji pair at the cut is never split", repeat("a", 255) + "😀" + "b", {255, 3}},
      {"a bracket at the very start still makes progress", "[微笑" + repeat("a", 254) + "]b", {3, 256}},
      // A letter and 300 skin tones: one character longer than a message, cut between its pairs.
      {"a character longer than a message", "x" + repeat("\U0001F3FD", 300), {255, 256, 90}},
  };
  // Sixty words of twelve units: each message ends after a word and its space.
  std::string words;
  // Counting from 100 keeps each number at three digits, so a word is 8 + 3 + 1 = 12 units. 21
  // words make 252 and a 22nd would reach 264, over the limit. The second piece thus starts at
  // word 121, and the 18 words left make 216.
  for (int i = 0; i < 60; ++i)
    words += "longword" + std::to_string(100 + i) + " ";
  const auto pieces = ChatInputDecorator::cutMessage(words);
  EXPECT_EQ(lengths(pieces), (std::vector<std::size_t>{252, 252, 216}));
  EXPECT_TRUE(pieces[1].starts_with("longword121 ")) << pieces[1];
  for (const auto& c : cases) {
    const auto pieces = ChatInputDecorator::cutMessage(c.text);
    EXPECT_EQ(lengths(pieces), c.pieces) << c.name;
    std::string joined;
    for (const auto& piece : pieces) {
      EXPECT_TRUE(plat::text::isValidUTF8(piece)) << c.name;
      joined += piece;
    }
    // Joining the pieces must give back the exact input: a cut drops, trims or repeats nothing,
    // not even the space at a word's end.
    EXPECT_EQ(joined, c.text) << c.name;
  }
}

TEST_F(ChatInputDecoratorTest, PiecesLeaveInOrderAndRecentSmileysAreKeptOnlyWhenSomethingWasSent) {
  start();
  const auto input = openInput(person());
  const auto smileys = QYVSmileyManager::instance();
  // Puts in one entry so that clearing the list can be seen. The empty send must leave it there
  // and the real send must remove it.
  smileys->arrRecentSmileyTmp().push_back(QYVRecentSmiley{});
  input->chatInputViewSendMsg("");
  EXPECT_TRUE(strategy->of("text").empty());
  EXPECT_EQ(smileys->arrRecentSmileyTmp().size(), 1u);

  // 257 units need two messages. The recorder keeps call order, so the comparison also proves that
  // the full piece goes before the rest.
  input->chatInputViewSendMsg(repeat("a", 256) + "b");
  EXPECT_EQ(strategy->of("text"), (std::vector<std::string>{"text " + repeat("a", 256), "text b"}));
  EXPECT_TRUE(smileys->arrRecentSmileyTmp().empty());
}

TEST_F(ChatInputDecoratorTest, TypingNoticesLeaveAtMostOncePerPeriodAndAtOnceAfterASend) {
  start();
  const auto input = openInput(person());
  // Matches on the start of the recorded call, so the content of the notice does not matter. It
  // counts afresh at each use.
  const auto typings = [&] { return strategy->of("custom TYPING").size(); };
  // None before the timer first fires.
  ASSERT_TRUE(ui->type(field(*input), "a"));
  EXPECT_EQ(typings(), 0u);
  // The test clock is moved by hand and the interface settled before the next key. The changes
  // fall at 0, 2, 3 and 4 seconds: the one at 2 notifies, the one at 3 is inside the period, and
  // the one at 4 notifies again.
  time.advance(2s);
  ui->settle();
  ASSERT_TRUE(ui->type(field(*input), "bc"));
  EXPECT_EQ(typings(), 1u);
  time.advance(1s);
  ui->settle();
  ASSERT_TRUE(ui->type(field(*input), "d"));
  EXPECT_EQ(typings(), 1u);
  time.advance(1s);
  ui->settle();
  ASSERT_TRUE(ui->type(field(*input), "e"));
  EXPECT_EQ(typings(), 2u);
  // After a send the next change notifies at once.
  ASSERT_TRUE(ui->pressReturn(field(*input)));
  ASSERT_TRUE(ui->type(field(*input), "f"));
  // No time has passed since the notice for "e", so only the send in between can have let this one
  // through.
  EXPECT_EQ(typings(), 3u);
}

TEST_F(ChatInputDecoratorTest, DraftIsRestoredOnceAndSavedTrimmed) {
  start();
  auto conversation = person();
  // A draft is two entries in the conversation's ext, its text and its time. The old time of 100
  // makes it visible later whether the time was kept or replaced.
  conversation->setExt(plat::Value::dictionary({{"draft_text", "see you"}, {"draft_time", plat::Date{100}}}));
  const auto input = openInput(conversation);
  EXPECT_EQ(fieldText(*input), "");
  // The field stays empty after opening; the draft appears when the page reports that its data has
  // loaded.
  input->didEndLoadData();
  EXPECT_EQ(fieldText(*input), "see you");
  EXPECT_EQ(input->sendMsgText(), "see you");

  // Unchanged text keeps its time, but is stored again.
  input->viewWillDisappear(false);
  EXPECT_EQ((*conversation->ext())["draft_time"].dateValue().secondsSince1970, 100);
  EXPECT_EQ(services->configSaves, 1);

  // Spaces and tabs go from both ends, but a line break is not trimmed and stops the trimming.
  // From the end, the tab and the space are removed and the "\n" stays, which leaves "word\n".
  input->processDraft(" \tword\n \t");
  EXPECT_EQ((*conversation->ext())["draft_text"].stringValue(), "word\n");
  EXPECT_NE((*conversation->ext())["draft_time"].dateValue().secondsSince1970, 100);
  EXPECT_EQ(services->configSaves, 2);

  // A draft of blanks alone counts as no draft: both entries are removed, and this too is saved,
  // as the third save shows.
  input->processDraft("  \t ");
  EXPECT_FALSE(conversation->ext()->contains("draft_text"));
  EXPECT_FALSE(conversation->ext()->contains("draft_time"));
  EXPECT_EQ(services->configSaves, 3);
}

TEST_F(ChatInputDecoratorTest, ADraftTheDiskDidNotTakeIsKeptAndThePersonIsTold) {
  start();
  auto conversation = person();
  const auto input = openInput(conversation);
  // Collects the tips now shown on the application window, not on the chat page. A tip may hold
  // its words in the details label, so that one is read when the main label is empty.
  const auto toasts = [] {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(QYVToastHud::applicationWindow()))
      if (hud->isShown())
        texts.push_back(hud->labelText().empty() ? hud->detailsLabelText() : hud->labelText());
    return texts;
  };
  // Makes the double report a failed save. The draft must still be in the conversation's ext, and
  // the tip must appear exactly once.
  services->configFails = true;
  input->processDraft("half a thought");
  EXPECT_EQ((*conversation->ext())["draft_text"].stringValue(), "half a thought");
  EXPECT_EQ(toasts(), (std::vector<std::string>{ChatInputDecorator::kDraftNotSavedTip}));
}

TEST_F(ChatInputDecoratorTest, AtInAGroupOpensTheMemberPickerAndInsertsTheName) {
  start();
  sdk->addGroup(77, "team");
  const auto input = openInput(sdk->getConversation("g77"));
  ASSERT_TRUE(ui->type(field(*input), "hi "));
  ASSERT_TRUE(ui->type(field(*input), "@"));
  // The "@" is in the field and the picker is on top.
  EXPECT_EQ(fieldText(*input), "hi @");
  ui->runAnimations();
  const auto picker =
      std::dynamic_pointer_cast<SelectGroupMemberViewController>(navigation->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->gid(), 77u);
  EXPECT_TRUE(input->isNeddToolPanelBecomeFirstResponder());

  // The picker hands back a uid as text. 2002 is one of the fixture's users, so its nickname goes
  // in behind the typed "@", followed by a space.
  picker->selectBlock()("2002");
  ui->settle();
  EXPECT_EQ(fieldText(*input), "hi @user2002 ");
  // Unknown users give their uid digits.
  picker->selectBlock()("987654");
  // The wait ends at any change of the text, so a wrong insertion is reported by the comparison
  // below with the text it produced.
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return fieldText(*input) != "hi @user2002 "; }));
  EXPECT_EQ(fieldText(*input), "hi @987654 user2002 ");

  // Back on the chat the field gets the focus again.
  navigation->popViewController(false);
  ui->runAnimations();
  EXPECT_FALSE(input->isNeddToolPanelBecomeFirstResponder());
  EXPECT_TRUE(field(*input)->isFirstResponder());
}

TEST_F(ChatInputDecoratorTest, MentionPositionIsClampedToTheCurrentText) {
  start();
  sdk->addGroup(77, "team");
  const auto input = openInput(sdk->getConversation("g77"));
  ASSERT_TRUE(ui->type(field(*input), "long text @"));
  ui->runAnimations();
  const auto picker =
      std::dynamic_pointer_cast<SelectGroupMemberViewController>(navigation->topViewController());
  ASSERT_TRUE(picker);
  // The field was emptied while the picker was open.
  input->customToolPanel()->resetText("");
  // The "@" ended at offset 11, but the field is now empty. The position falls back to 0, and the
  // name goes in without an "@", since the typed one is gone.
  picker->selectBlock()("2002");
  ui->settle();
  EXPECT_EQ(fieldText(*input), "user2002 ");
}

// In a chat with one person "@" opens no picker, so the chat page must still be on top of the
// navigation stack.
TEST_F(ChatInputDecoratorTest, AtInAPersonChatIsPlainText) {
  start();
  const auto input = openInput(person());
  ASSERT_TRUE(ui->type(field(*input), "a@b"));
  EXPECT_EQ(fieldText(*input), "a@b");
  EXPECT_EQ(navigation->topViewController(), page);
}

// Here nobody typed an "@", so the long press adds it along with the name and the space. In a
// person chat the same press leaves the field empty.
TEST_F(ChatInputDecoratorTest, AvatarLongPressInAGroupAddsTheName) {
  start();
  sdk->addGroup(77, "team");
  const auto group = openInput(sdk->getConversation("g77"));
  group->avatarLongPressOnMessage(from<IMSTextMessage>(3003));
  ui->settle();
  EXPECT_EQ(fieldText(*group), "@user3003 ");

  const auto personInput = openInput(person());
  personInput->avatarLongPressOnMessage(from<IMSTextMessage>(3003));
  ui->settle();
  EXPECT_EQ(fieldText(*personInput), "");
}

TEST_F(ChatInputDecoratorTest, TableTapOnlyActsWhileSomethingIsOpen) {
  start();
  const auto input = openInput(person());
  auto table = page->tableView();
  // The recognizer only serves as an argument. The answer depends on the input's state: no while
  // nothing is open, yes once typing has given the field the focus.
  plat::TapGestureRecognizer probe;
  EXPECT_FALSE(input->gestureRecognizerShouldBegin(probe));
  ASSERT_TRUE(ui->type(field(*input), "x"));
  EXPECT_TRUE(input->gestureRecognizerShouldBegin(probe));
  ASSERT_TRUE(ui->tap(table));
  // The tap on the message table takes the focus from the field, which is how a person closes the
  // keyboard.
  EXPECT_FALSE(field(*input)->isFirstResponder());
}

}  // namespace
