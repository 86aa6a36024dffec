#include <gtest/gtest.h>

#include "SendGiftPageFixture.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextViewScrolling.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

namespace {

constexpr double kH = 667;
constexpr double kRest = kH - 249.5 - 140;

class BPSendGiftViewControllerTest : public SendGiftPageTest {};

TEST_F(BPSendGiftViewControllerTest, ThePanelRestsAboveTheRecordPanelsRoomWithItsRowsInPlace) {
  open();
  ASSERT_EQ(plat::Screen::main().bounds().size.height, kH);
  EXPECT_EQ(page->initContentViewY(), kRest);
  EXPECT_EQ(page->contentView()->frame().size.height, 249.5);
  EXPECT_EQ(page->modalView()->frame(), page->view()->bounds());
  EXPECT_EQ(page->centerView()->frame(), (plat::Rect{0, 57, 375, 192.5}));
  EXPECT_EQ(page->wishInputBgView()->frame(), (plat::Rect{10, 73, 355, 65}));
  const plat::Rect avatar =
      page->avatarImageView()->convertRectTo(page->avatarImageView()->bounds(), page->contentView().get());
  EXPECT_EQ(avatar, (plat::Rect{375 - 10 - 59, -2, 59, 59}));
  EXPECT_EQ(page->personNameLabel()->text(), "Alice");
  EXPECT_EQ(page->giftNameLabel()->text(), "Rose");
  EXPECT_EQ(page->numberTextField()->text(), "1");
  EXPECT_EQ(page->wishTextView()->text(), "Happy day");
  const plat::Rect send =
      page->sendButton()->convertRectTo(page->sendButton()->bounds(), page->centerView().get());
  EXPECT_DOUBLE_EQ(send.maxY(), 192.5 - 8.25);
  EXPECT_FALSE(page->shouldAutorotate());
}

TEST_F(BPSendGiftViewControllerTest, ThePanelFollowsTheKeyboardAndTheInputPanels) {
  plat::Keyboard::shared().setHeight(260);
  open();
  ASSERT_TRUE(page->wishTextView()->isFirstResponder());
  EXPECT_EQ(contentTop(), kH - 249.5 - 260);

  // A tap on the panel's background puts the keyboard away; the panel goes back to rest.
  ASSERT_TRUE(ui.tap(page->contentView())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_FALSE(page->wishTextView()->isFirstResponder());
  EXPECT_EQ(contentTop(), kRest);

  ASSERT_TRUE(ui.tap(page->recordButton()));
  ui.runAnimations();
  ASSERT_TRUE(page->recordView());
  EXPECT_FALSE(page->recordView()->isHidden());
  EXPECT_EQ(page->recordView()->frame(), (plat::Rect{0, kH - 140, 375, 140}));
  EXPECT_EQ(contentTop(), kRest);
  EXPECT_TRUE(page->bOtherBordShow());
  ASSERT_TRUE(ui.tap(page->recordButton()));
  ui.runAnimations();
  EXPECT_FALSE(page->recordView()->isHidden());

  ASSERT_TRUE(ui.tap(page->smileyButton()));
  ui.runAnimations();
  ASSERT_TRUE(page->smileyView());
  EXPECT_TRUE(page->recordView()->isHidden());
  EXPECT_FALSE(page->smileyView()->isHidden());
  EXPECT_EQ(contentTop(), kRest - 76);
  EXPECT_GE(plat::scrollRangeToVisibleCount(*page->wishTextView()), 1u);

  ASSERT_TRUE(ui.tap(page->recordButton()));
  ui.runAnimations();
  EXPECT_TRUE(page->smileyView()->isHidden());
  EXPECT_EQ(contentTop(), kRest);

  ASSERT_TRUE(ui.tap(page->smileyButton()));
  ui.runAnimations();
  ASSERT_TRUE(ui.tap(page->contentView()));
  ui.runAnimations();
  EXPECT_TRUE(page->smileyView()->isHidden());
  EXPECT_FALSE(page->bOtherBordShow());
  EXPECT_EQ(contentTop(), kRest);

  // Typing again brings the keyboard and hides the panels.
  ASSERT_TRUE(ui.tap(page->smileyButton()));
  ui.runAnimations();
  ASSERT_TRUE(page->wishTextView()->becomeFirstResponder());
  ui.runAnimations();
  EXPECT_TRUE(page->smileyView()->isHidden());
  EXPECT_EQ(contentTop(), kH - 249.5 - 260);
}

TEST_F(BPSendGiftViewControllerTest, ButtonsAndTheAvatarAreNotPanelTapsAndTheBackdropCloses) {
  open(item(3, std::string(141, 'a')));
  ASSERT_TRUE(page->wishTextView()->isFirstResponder());
  ASSERT_TRUE(ui.tap(page->sendButton()));  // refused: too long
  EXPECT_TRUE(page->wishTextView()->isFirstResponder());
  ASSERT_TRUE(ui.tap(page->avatarImageView()));
  EXPECT_TRUE(page->wishTextView()->isFirstResponder());
  EXPECT_EQ(presenter->presentedViewController(), page);
  EXPECT_TRUE(closes->codes.empty());

  time.advance(std::chrono::seconds(2));  // the refusal's message goes
  ui.runAnimations();
  // The panel covers the backdrop's middle, where the driver taps; the backdrop shows around it.
  page->contentView()->setHidden(true);
  ASSERT_TRUE(ui.tap(page->modalView())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(closes->codes, std::vector<long>{0});
  EXPECT_FALSE(presenter->presentedViewController());
}

TEST_F(BPSendGiftViewControllerTest, TheCountIsKeptBetweenOneAndWhatTheUserOwns) {
  open(item(12));
  struct Case {
    const char* typed;
    const char* shown;
  } const cases[] = {{"0", "1"}, {"13", "12"}, {"007", "7"}, {"-2", "1"},
                     {"", ""},   {"  ", "  "}, {"5x", "5"},  {"99999999999999999999999", "12"}};
  for (const auto& c : cases) {
    page->numberTextField()->setText(c.typed);
    plat::NotificationCenter::defaultCenter()->post(plat::kTextFieldTextDidChangeNotification);
    EXPECT_EQ(page->numberTextField()->text(), c.shown) << c.typed;
  }
}

TEST_F(BPSendGiftViewControllerTest, TheWordCountTurnsRedPastTheLimit) {
  open(item(3, ""));
  const auto red = [&] {
    const auto& marked = page->wishWordCountLabel()->attributedText();
    if (!marked) return std::string();
    std::string digits;
    for (std::size_t i = 0; i < marked->length(); ++i)
      if (marked->attributesAt(i).foregroundColor == plat::Color::redColor())
        digits += plat::text::fromUTF16(marked->units().substr(i, 1));
    return digits;
  };
  editWish(std::string(139, 'a'));
  ASSERT_TRUE(ui.type(page->wishTextView(), "b"));
  EXPECT_EQ(page->wishWordCount(), 140u);
  EXPECT_EQ(red(), "");
  EXPECT_NE(page->wishWordCountLabel()->text().find("140"), std::string::npos);
  ASSERT_TRUE(ui.type(page->wishTextView(), "c"));
  EXPECT_EQ(page->wishWordCount(), 141u);
  EXPECT_EQ(red(), "141");

  // Emoji count with their two units.
  editWish("\U0001F600");
  EXPECT_EQ(page->wishWordCount(), 2u);
}

TEST_F(BPSendGiftViewControllerTest, ALongDefaultWishIsRedAtOnce) {
  open(item(3, std::string(150, 'w')));
  ASSERT_TRUE(page->wishWordCountLabel()->attributedText());
  EXPECT_EQ(page->wishWordCount(), 150u);
}

class WholeTipTest : public BPSendGiftViewControllerTest {
 protected:
  void SetUp() override {
    BPSendGiftViewControllerTest::SetUp();
    tip = QYVSmileyManager::instance()->smileyTipForStrId("sys:0").value_or("");
    ASSERT_FALSE(tip.empty());
  }
  std::string tip;
};

TEST_F(WholeTipTest, DeletingTheClosingBracketOfAKnownTipRemovesTheWholeTip) {
  open(item(3, ""));
  const std::string known = "ab[" + tip + "]cd";
  editWish(known);  // the first edit only remembers
  const std::size_t close = 3 + plat::text::utf16Length(tip);
  page->wishTextView()->setSelectedRange({close + 1, 0});
  page->wishTextView()->deleteBackward();
  EXPECT_EQ(page->wishTextView()->text(), "abcd");
  EXPECT_EQ(page->wishTextView()->selectedRange(), (plat::Range{2, 0}));

  editWish("x[nosuchtip]y");
  page->wishTextView()->setSelectedRange({12, 0});
  page->wishTextView()->deleteBackward();
  EXPECT_EQ(page->wishTextView()->text(), "x[nosuchtipy");

  editWish("[" + tip + "]中");
  page->wishTextView()->deleteBackward();
  EXPECT_EQ(page->wishTextView()->text(), "[" + tip + "]");
  editWish("[" + tip + "]é");
  page->wishTextView()->deleteBackward();
  EXPECT_EQ(page->wishTextView()->text(), "[" + tip + "]");
}

TEST_F(WholeTipTest, TheFirstEditNeverRemovesATip) {
  open(item(3, "[" + tip + "]"));
  ASSERT_TRUE(page->wishTextView()->isFirstResponder());
  page->wishTextView()->deleteBackward();
  EXPECT_EQ(page->wishTextView()->text(), "[" + tip);
}

TEST_F(WholeTipTest, ThePanelsDeleteKeyDeletesAtTheEnd) {
  open(item(3, ""));
  ASSERT_TRUE(ui.tap(page->smileyButton()));
  ui.runAnimations();
  page->systemSmileyDidSelectedStrId("sys:0");
  EXPECT_EQ(page->wishTextView()->text(), "[" + tip + "]");
  page->wishTextView()->setSelectedRange({0, 0});
  page->emojiSmileyDidSelectedWithMsg("x");
  EXPECT_EQ(page->wishTextView()->text(), "x[" + tip + "]");
  page->smileyDidReturn();
  EXPECT_EQ(page->wishTextView()->text(), "x");
  page->smileyDidReturn();
  EXPECT_EQ(page->wishTextView()->text(), "");
  page->smileyDidReturn();
  EXPECT_EQ(page->wishTextView()->text(), "");

  const auto& emoji = QYVSmileyManager::instance()->arrEmojiSmiley();
  const auto pair = std::find_if(emoji.begin(), emoji.end(),
                                 [](const std::string& e) { return plat::text::utf16Length(e) == 2; });
  ASSERT_NE(pair, emoji.end());
  editWish("ab" + *pair);
  page->wishTextView()->setSelectedRange({1, 0});
  page->smileyDidReturn();
  EXPECT_EQ(page->wishTextView()->text(), "ab");
  page->systemSmileyDidSelectedStrId("no:such");
  EXPECT_EQ(page->wishTextView()->text(), "ab");
}

TEST_F(BPSendGiftViewControllerTest, ThePanelsSendKeyActsLikeSend) {
  open(item(3, std::string(141, 'a')));
  page->smileyViewOnSendMsg();
  EXPECT_EQ(hudTexts(page->centerView()),
            std::vector<std::string>{
                plat::formatText(text("BPSendGiftViewController_Msg_WordsOverTheLimit"), {"140"})});
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
