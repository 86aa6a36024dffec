/*
 * Drives the chat input bar inside its keyboard-following container through simulated typing, taps
 * and finger moves, then checks the bar's state and the calls that reached a recording host. The
 * fixture builds bar and container together: the container gets the host as its delegate and
 * passes it on to the bar, so a send, a badge or a voice gesture ends up in the host's lists.
 * Lengths come in two measures here: UTF-16 units for cutting long messages, and a half-width
 * count for the word limit. Tests clear the host's lists before the step they measure, because
 * building and focusing the bar can also add entries.
 */
#include <gtest/gtest.h>

#include "InputHost.h"
#include "InputScreenTest.h"
#include "platform/base/Text.h"
#include "platform/ui/Keyboard.h"
#include "uikit/QYVHexColors.h"
#include "uikit/input/QYVInputCustomToolPanel.h"
#include "uikit/input/QYVInputPanel.h"
#include "uikit/input/QYVPanelSetBadgeNotifyNumber.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

using Bar = QYVInputCustomToolPanel;
// Height of the resting bar with one line of text. The text area inside it is 12 points less, 37,
// with 6 above and 6 below.
constexpr double kBarHeight = 49;

// A test may call show() more than once. The members then point to the newest bar and container,
// while an older container stays in the host's view until it is removed.
class InputBarTest : public InputScreenTest {
 protected:
  // A bar in its container at the foot of the host's view, as the chat page has it.
  std::shared_ptr<Bar> show(Bar::Options options = {}, std::vector<std::string> images = {"a.png", "b.png"},
                            std::vector<std::string> titles = {"Photo", "Camera"}) {
    const double w = window->bounds().width();
    bar = Bar::initWithFrame({{0, 0}, {w, kBarHeight}}, std::move(images), std::move(titles), options);
    // The container is given height 0 because it works out its own height; only its top matters
    // here, one bar height above the foot of the view.
    container = QYVInputPanel::initWithFrame({{0, hostView()->bounds().height() - kBarHeight}, {w, 0}}, bar);
    hostView()->addSubview(container);
    // Set after the bar is in place; the bar gets its delegate through the container.
    container->setDelegate(host);
    // Without this call the container stays where it is when the keyboard comes.
    container->addObserverForUIKeyboard();
    ui.settle();
    return bar;
  }
  std::shared_ptr<plat::TextView> input() const {
    return bar->textViewNode()->textView()->internalTextView();
  }
  std::string text() const { return bar->textViewNode()->textView()->text(); }
  static std::string repeat(const std::string& s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
      out += s;
    return out;
  }
  // Measures pieces in UTF-16 units, the unit of the 2560 limit. The strings hold UTF-8, so size()
  // would be wrong: "微笑" is 2 units but 6 bytes.
  std::vector<std::size_t> sentLengths() const {
    std::vector<std::size_t> lengths;
    for (const auto& piece : host->sent)
      lengths.push_back(plat::text::utf16Length(piece));
    return lengths;
  }

  // The fixture owns the host, since the container is handed a weak pointer and would not keep it
  // alive.
  std::shared_ptr<InputHost> host = std::make_shared<InputHost>();
  std::shared_ptr<Bar> bar;
  std::shared_ptr<QYVInputPanel> container;
};

// The expected frames add up from the buttons shown. Voice ends at 44, or at 89 with the hide
// button before it; smiley and more take 39 each, 78 together, on the right; a side without
// buttons keeps a 6-point margin. On a 375-point window the default text area is 375 - 44 - 78 =
// 253 wide.
TEST_F(InputBarTest, TheTextAreaTakesWhatTheButtonsLeave) {
  const double w = window->bounds().width();
  struct Case {
    Bar::Options options;
    plat::Rect text;
  };
  Bar::Options plain;
  plain.showAudio = plain.showMoreFunction = plain.showSmiley = false;
  Bar::Options everything;
  everything.showHideButton = true;
  Bar::Options limited = plain;
  limited.showWordLimit = true;  // brings the smiley and more-function buttons back
  limited.wordMax = 10;
  Bar::Options voiceOnly = plain;
  voiceOnly.showAudio = true;
  for (const Case& c : std::vector<Case>{{{}, {{44, 6}, {w - 122, kBarHeight - 12}}},
                                         {plain, {{6, 6}, {w - 12, kBarHeight - 12}}},
                                         {everything, {{89, 6}, {w - 89 - 78, kBarHeight - 12}}},
                                         {limited, {{6, 6}, {w - 12 - 78, kBarHeight - 12}}},
                                         {voiceOnly, {{44, 6}, {w - 44 - 6, kBarHeight - 12}}}}) {
    show(c.options);
    EXPECT_EQ(bar->textViewNode()->textView()->frame(), c.text);
    // The hold-to-talk button spans the same x range as the text area, because voice mode swaps
    // one for the other in place.
    EXPECT_EQ(bar->recordNode()->recordButton->frame(), (plat::Rect{{c.text.x(), 0}, {c.text.width(), 44}}));
    // The smiley node is null, not just hidden, when neither option asks for it, so callers must
    // check it.
    EXPECT_EQ(bar->smileyNode() != nullptr, c.options.showSmiley || c.options.showWordLimit);
    // Takes this case's container away before the next show() adds another to the same host view.
    container->removeFromSuperview();
  }
  EXPECT_EQ(bar->maxWordCount(), 0u);  // no limit without the word count
  show(everything);
  EXPECT_EQ(bar->hideNode()->hideButton->frame(), (plat::Rect{{0, 2.5}, {44, 44}}));
  EXPECT_EQ(bar->audioNode()->audioButton->frame(), (plat::Rect{{45, 2.5}, {44, 44}}));
  // 39 points wide from w - 78, which leaves the last 39 points for the more-function button.
  EXPECT_EQ(bar->smileyNode()->smileyButton->frame(), (plat::Rect{{w - 78, 2.5}, {39, 44}}));
  EXPECT_TRUE(bar->keyboardNode()->keyboardButton->isHidden());
}

// A cut moves back when it would split a smiley tip or a surrogate pair, and the units moved back
// open the next piece. For the tip, 2558 + 4 + 2438 = 5000 units: the cut at 2560 lies inside
// "[微笑]", so the first piece ends at 2558. The other 2442 units grow by 3 to 2445, as the 4-unit
// tip becomes the 7-unit "[sys:0]".
TEST_F(InputBarTest, LongTextIsSentInPiecesOfAtMost2560Units) {
  show();
  struct Case {
    std::string name;
    std::string text;
    std::vector<std::size_t> lengths;
  };
  // 2558 letters, then a two-unit tip in brackets that the cut at 2560 would split.
  const std::string tipAtCut = repeat("a", 2558) + "[微笑]" + repeat("b", 5000 - 2562);
  // The "]" comes 15 units after the "[": too far for a tip, so the cut stays.
  const std::string farClose = repeat("a", 2550) + "[" + repeat("c", 14) + "]" + repeat("b", 100);
  // An emoji (a surrogate pair) across the cut.
  const std::string pairAtCut = repeat("a", 2559) + "😀" + "z";
  // One composed character longer than a piece: a letter and 1,500 skin tones (pairs at odd
  // units, so the cut at 2560 falls inside one).
  const std::string longCharacter = "x" + repeat("\U0001F3FD", 1500);
  // For the long character, 1 + 3000 units make 3001. A pair occupies units 2559 and 2560, so the
  // piece ends at 2559 and 442 units remain.
  for (const Case& c :
       std::vector<Case>{{"exact", repeat("a", 2560), {2560}},
                         {"one more", repeat("a", 2561), {2560, 1}},
                         {"tip at the cut", tipAtCut, {2558, 2445}},  // "[sys:0]" is 3 units longer
                         {"far close", farClose, {2560, 106}},
                         {"pair at the cut", pairAtCut, {2559, 3}},
                         {"a character longer than a piece", longCharacter, {2559, 442}}}) {
    host->sent.clear();
    bar->setText(c.text);
    ASSERT_TRUE(ui.pressReturn(input())) << ui.lastFailure();
    EXPECT_EQ(sentLengths(), c.lengths) << c.name;
    // These three bytes are U+FFFD in UTF-8, the mark a conversion leaves for half a surrogate
    // pair.
    for (const auto& piece : host->sent)
      EXPECT_EQ(piece.find("\xEF\xBF\xBD"), std::string::npos) << c.name << ": a pair was cut";
    EXPECT_EQ(text(), "") << c.name;
  }
  host->sent.clear();
  bar->setText(tipAtCut);
  ui.pressReturn(input());
  ASSERT_EQ(host->sent.size(), 2u);
  // rfind with position 0 looks at the start alone, so this asks whether the piece begins with the
  // code.
  EXPECT_EQ(host->sent[1].rfind("[sys:0]b", 0), 0u);  // the smiley leads the second piece, in code form
}

// Return trims both ends before sending. Text that is blank after trimming is neither sent nor
// cleared, so the count of sent messages stays at 1 for the rest of the test.
TEST_F(InputBarTest, SentTextIsTrimmedAndBlankTextStays) {
  show();
  ui.type(input(), "  word  ");
  ui.pressReturn(input());
  EXPECT_EQ(host->sent, std::vector<std::string>{"word"});
  bar->setText("  \n ");
  ui.pressReturn(input());
  EXPECT_EQ(host->sent.size(), 1u);
  EXPECT_EQ(text(), "  \n ");
  host->refuseReturn = true;  // the host may refuse the return key, and with it the send
  bar->setText("kept");
  ui.pressReturn(input());
  EXPECT_EQ(host->sent.size(), 1u);
  EXPECT_EQ(text(), "kept");
}

// The field is cleared on a send that has a host to go to. With both delegates empty, return must
// leave the draft in place.
TEST_F(InputBarTest, WithoutAHostTheTextIsNotLost) {
  show();
  container->setDelegate(std::weak_ptr<QYVChatInputViewDelegate>());
  bar->setDelegate({});
  ui.type(input(), "draft");
  ui.pressReturn(input());
  EXPECT_EQ(text(), "draft");
}

// The sum of halves is rounded up: "abc" is 1.5 and gives 2, "a" is 0.5 and gives 1. An emoji is
// two UTF-16 units that count one each, so it gives 2. Text of nothing but spaces or tabs gives 0.
TEST(CountedLengthTest, WideUnitsCountOneAndNarrowOnesHalf) {
  for (const auto& [text, count] : std::vector<std::pair<std::string, int>>{
           {"abc", 2}, {"中文", 2}, {"中文 a", 3}, {"   ", 0}, {"\t", 0}, {"😀", 2}, {"a", 1}, {"", 0}}) {
    EXPECT_EQ(Bar::lengthOfContentAsSinaWeibo(text), count) << text;
  }
}

// With a limit of 10 the label hides at 5 and shows from 6. Typing past the limit is still
// accepted; it is the send that is refused, and the text stays for the user to shorten.
TEST_F(InputBarTest, TheWordLimitShowsTheCountAndRefusesLongerText) {
  Bar::Options options;
  options.showWordLimit = true;
  options.wordMax = 10;
  show(options);
  const auto& label = bar->wordCountNode()->wordCountLabel;
  EXPECT_FALSE(label->isHidden());
  // Reads the label afresh on each call, since its attributed text is replaced as the count
  // changes. Index 0 is the first digit of the count.
  const auto digitColour = [&] { return label->attributedText()->attributesAt(0).foregroundColor; };
  ui.type(input(), "中中中中中");  // 5
  EXPECT_TRUE(label->isHidden());
  ui.type(input(), "中");  // 6
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(label->attributedText()->string(), "6/10");
  EXPECT_EQ(digitColour(), qyv_colorWithHexString("f8c469"));
  ui.type(input(), "中中中中");  // 10
  EXPECT_EQ(label->attributedText()->string(), "10/10");
  EXPECT_EQ(digitColour(), qyv_colorWithHexString("fa2e2b"));
  // Index 2 of "10/10" is the slash, which keeps its own colour while the count before it changes.
  EXPECT_EQ(label->attributedText()->attributesAt(2).foregroundColor, qyv_colorWithHexString("868686"));
  ui.type(input(), "a");  // 11 (half a unit rounds up)
  ui.pressReturn(input());
  EXPECT_TRUE(host->sent.empty());
  // The host is told the counted length, 10.5 rounded up to 11, and then the limit.
  EXPECT_EQ(host->refused, (std::vector<std::pair<long, long>>{{11, 10}}));
  EXPECT_TRUE(bar->isWordCountMoreThanLimit());
  host->handlesLength = false;  // then the bar says it itself
  ui.pressReturn(input());
  auto hud = bar->findHud();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->labelText(), "字数超出限制");
  // Dropping the "a" brings the count back to 10, which equals the limit and may be sent.
  input()->deleteBackward();
  ui.pressReturn(input());
  EXPECT_EQ(host->sent, std::vector<std::string>{"中中中中中中中中中中"});
}

// Whole-tip removal depends on the name in the brackets being a known smiley. "[xyz]" is none, so
// it loses just its last character.
TEST_F(InputBarTest, DeletingTheClosingBracketOfATipRemovesTheWholeTip) {
  show();
  ui.type(input(), "ab[微笑]");
  input()->deleteBackward();
  EXPECT_EQ(text(), "ab");
  EXPECT_EQ(input()->selectedRange(), (plat::Range{2, 0}));
  bar->setText("ab[xyz]");
  input()->deleteBackward();
  EXPECT_EQ(text(), "ab[xyz");
}

// Panel input works at the end of the text wherever the caret stands. The delete key takes one
// whole smiley or one character per press, and a press on empty text does nothing.
TEST_F(InputBarTest, TheSmileyPanelAppendsAndItsDeleteKeyRemovesWholeSmileys) {
  show();
  bar->setText("hello");
  input()->setSelectedRange({2, 0});
  bar->systemSmileyDidSelectedStrId("sys:0");
  EXPECT_EQ(text(), "hello[微笑]");  // at the end, not at the caret
  bar->smileyDidReturn();
  EXPECT_EQ(text(), "hello");
  // Taken from the catalogue at run time, so the test holds for whatever emoji the list starts
  // with.
  const std::string emoji = QYVSmileyManager::instance()->arrEmojiSmiley().at(0);
  bar->setText("a");
  bar->emojiSmileyDidSelectedWithMsg(emoji);
  EXPECT_EQ(text(), "a" + emoji);
  bar->smileyDidReturn();
  EXPECT_EQ(text(), "a");
  bar->setText("b\U0001F9FF");  // an emoji the list lacks: still removed whole
  bar->smileyDidReturn();
  EXPECT_EQ(text(), "b");
  bar->smileyDidReturn();
  bar->smileyDidReturn();
  EXPECT_EQ(text(), "");
  EXPECT_FALSE(bar->smileyNode()->mainPanel->sendButton()->isEnabled());  // nothing to send
}

// A picture smiley bypasses the draft and goes out as its bracketed code. The draft's recent
// smileys wait in a temporary list until the send moves them into the kept list.
TEST_F(InputBarTest, APictureSmileyIsSentAtOnceAndTheDraftsSmileysOnSend) {
  show();
  auto catalogue = QYVSmileyManager::instance();
  bar->extSmileyDidSelectedAtIndex("cat:0");
  EXPECT_EQ(host->sent, std::vector<std::string>{"[cat:0]"});
  // Put in the temporary list by hand, with an id other than the one in the draft, so the front
  // entry checked below must have come from that list.
  catalogue->arrRecentSmileyTmp().push_back(QYVRecentSmiley::textPic("sys:1"));
  bar->setText("x[微笑]");
  bar->smileyViewOnSendMsg();
  EXPECT_EQ(host->sent.back(), "x[sys:0]");
  ASSERT_TRUE(catalogue->arrRecentSmiley().has_value());
  EXPECT_EQ(catalogue->arrRecentSmiley()->front().smileyId, "sys:1");
  EXPECT_TRUE(catalogue->arrRecentSmileyTmp().empty());
  EXPECT_EQ(catalogue->uid(), Bar::kSharedRecentUser);
}

TEST_F(InputBarTest, TheRecentListBelongsToTheUserTheAppNames) {
  std::uint64_t signedIn = 42;
  // Captures signedIn by reference, so the change to 0 below is seen when the next bar asks for
  // its user.
  Bar::setRecentSmileyUserProvider([&] { return signedIn; });
  show();
  EXPECT_EQ(QYVSmileyManager::instance()->uid(), 42u);
  signedIn = 0;  // nobody signed in: the shared list
  // A second bar is built because the user is looked up while a bar is being set up. The id 0
  // falls back to the shared list.
  show();
  EXPECT_EQ(QYVSmileyManager::instance()->uid(), Bar::kSharedRecentUser);
}

// Moves are positive downwards. Growing the bar by some height shifts its offset up by the same
// amount, and voice mode gives exactly that height back.
TEST_F(InputBarTest, VoiceModeShrinksTheBarToOneLineAndTheKeyboardRegrowsIt) {
  show();
  const auto restingBar = bar->frame();
  ui.type(input(), repeat("中", 60));  // three lines or more
  const double grown = bar->frame().height() - restingBar.height();
  ASSERT_GT(grown, 0);
  EXPECT_DOUBLE_EQ(bar->textViewNode()->totalYOffset(), -grown);
  // Drops the moves made by typing, so that front() below is the first one caused by the voice
  // button.
  host->moves.clear();
  ASSERT_TRUE(ui.tap(bar->audioNode()->audioButton));
  ui.runAnimations();
  EXPECT_EQ(bar->frame().height(), restingBar.height());
  EXPECT_FALSE(bar->recordNode()->recordButton->isHidden());
  EXPECT_TRUE(bar->textViewNode()->textView()->isHidden());
  EXPECT_EQ(host->moves.front(), grown);  // the bar shrinks first
  EXPECT_EQ(container->frame().y(), hostView()->bounds().height() - kBarHeight);
  ASSERT_TRUE(ui.tap(bar->keyboardNode()->keyboardButton));
  ui.runAnimations();
  // The text was kept while hidden, so the bar returns to the same grown height.
  EXPECT_EQ(bar->frame().height(), restingBar.height() + grown);
  EXPECT_TRUE(bar->isTextViewEditing());
}

// Crossing the button's edge is reported once per crossing, and where the finger lifts decides the
// ending: outside gives "record up outside", inside gives "record end".
TEST_F(InputBarTest, HoldToTalkRelaysTheGesture) {
  show();
  ui.tap(bar->audioNode()->audioButton);
  const auto record = bar->recordNode()->recordButton;
  // Switching to voice mode has already written "voice" to the list.
  host->events.clear();
  ASSERT_TRUE(ui.press(record));
  EXPECT_EQ(bar->recordNode()->recordLable->text(), "松开 结束");
  const plat::Point on = ui.fingerLocation();
  ui.moveFinger({on.x, on.y - 200});  // off the button, past the touch tolerance
  ui.moveFinger(on);
  ui.moveFinger({on.x, on.y - 200});
  ui.lift();
  EXPECT_EQ(host->events, (std::vector<std::string>{"record begin", "record outside", "record inside",
                                                    "record outside", "record up outside"}));
  EXPECT_EQ(record->titleForState(plat::kStateNormal), "按住 说话");
  host->events.clear();
  ASSERT_TRUE(ui.tap(record));
  EXPECT_EQ(host->events, (std::vector<std::string>{"record begin", "record end"}));
}

// The more button sums the true counts, not the shown texts: 3 + 120 = 123 gives "99+", and after
// item 2 is set to 0 the sum is 3 again. An index past the last item changes nothing and returns
// false.
TEST_F(InputBarTest, BadgesShowEachItemsCountAndTheirSumOnTheMoreButton) {
  show({}, {"a.png", "b.png", "c.png"}, {"A", "B", "C"});
  EXPECT_TRUE(bar->moreFunctionNode()->unReadNumView->isHidden());
  EXPECT_TRUE(bar->setUnReadNumOfMoreFunctionWithIndex(0, 3));
  EXPECT_TRUE(bar->setUnReadNumOfMoreFunctionWithIndex(2, 120));
  EXPECT_FALSE(bar->setUnReadNumOfMoreFunctionWithIndex(3, 1));
  EXPECT_EQ(bar->moreFunctionCountBubbleArray()[0]->text(), "3");
  EXPECT_TRUE(bar->moreFunctionCountBubbleArray()[1]->isHidden());
  EXPECT_EQ(bar->moreFunctionCountBubbleArray()[2]->text(), "99+");
  EXPECT_EQ(bar->moreFunctionNode()->unReadNumView->text(), "99+");
  EXPECT_FALSE(bar->moreFunctionNode()->unReadNumView->isHidden());
  bar->setUnReadNumOfMoreFunctionWithIndex(2, 0);
  EXPECT_EQ(bar->moreFunctionNode()->unReadNumView->text(), "3");
}

TEST_F(InputBarTest, MoreFunctionItemsReachTheHost) {
  show();
  ASSERT_TRUE(ui.tap(bar->moreFunctionNode()->moreFunctionButton));
  // The panel has to finish sliding up before its buttons can be tapped where they come to rest.
  ui.runAnimations();
  ASSERT_TRUE(ui.tap(bar->moreFunctionNode()->mainPanel->getMoreFunctionButtonWithIndex(1)))
      << ui.lastFailure();
  EXPECT_EQ(host->items, std::vector<long>{1});
}

// Range {1, 3} starts at 1 and covers "ell", so "hello" becomes "hEYo" and the caret lands after
// the new text, at 1 + 2 = 3. Adding an empty string leaves the text as it is.
TEST_F(InputBarTest, AddTextReplacesTheSelection) {
  show();
  bar->addText("");
  bar->addText("hello");
  EXPECT_EQ(text(), "hello");
  input()->setSelectedRange({1, 3});
  bar->addText("EY");
  EXPECT_EQ(text(), "hEYo");
  EXPECT_EQ(input()->selectedRange(), (plat::Range{3, 0}));
  EXPECT_EQ(host->changes.back(), "hEYo");  // text set by code is reported too
}

}  // namespace
