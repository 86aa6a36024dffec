// The text node, the comment bar, the post editor bar and their panels.
#include "EditorFixture.h"
#include "platform/base/Text.h"
#include "social/forum/editor/ForumInputPanel.h"
#include "social/forum/editor/InputForumCommentToolPanel.h"
#include "social/forum/editor/InputForumPostEditorPanel.h"

namespace {

struct RecordingTextDelegate : ForumInputToolTextViewNodeDelegate {
  void onSendText(const std::string& text) override { sent.push_back(text); }
  void resizeChatInputViewToFit(double d) override { resizes.push_back(d); }
  std::vector<std::string> sent;
  std::vector<double> resizes;
};

class ForumInputBarsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    hostView = std::make_shared<plat::View>(plat::Rect{0, 0, kWidth, screenHeight()});
    window->addSubview(hostView);
  }
  template <class Bar>
  std::shared_ptr<ForumInputPanel> hold(const std::shared_ptr<Bar>& bar) {
    // On the 600-point screen the panel starts at 556, leaving room for the 44-point bars the
    // tests create. The fixture's `host` member keeps the delegate alive for the whole test.
    auto panel = ForumInputPanel::create({0, screenHeight() - 44, kWidth, 0}, bar);
    hostView->addSubview(panel);
    panel->setDelegate(host);
    ui->settle();
    return panel;
  }
  void tap(const plat::ViewPtr& view) {
    // A failed ASSERT leaves just this helper; the calling test goes on with its next line.
    ASSERT_TRUE(ui->tap(view)) << ui->lastFailure();
    ui->runAnimations();
  }
  // An empty string means that the label has no attributed text or that the character at `index`
  // has no colour of its own.
  static std::string colorKeyAt(const plat::Label& label, std::size_t index) {
    const auto& shown = label.attributedText();
    const auto color = shown ? shown->attributesAt(index).foregroundColor : std::nullopt;
    return color ? color->key() : "";
  }

  std::shared_ptr<plat::View> hostView;
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

// A change is reported as old height minus new, so growing gives a negative number and shrinking a
// positive one. Going from 32 to 80 would report -48. Animations are run before each reading so
// that the frame has reached its final height.
TEST_F(ForumInputBarsTest, TheTextNodeReportsEachHeightChangeAndSumsThem) {
  auto node = ForumInputToolTextViewNode::create({5, 6, 242, 32});
  auto recorder = std::make_shared<RecordingTextDelegate>();
  node->setDelegate(recorder);
  hostView->addSubview(node->textView());
  const double start = node->textView()->frame().height();

  node->textView()->setText(std::string(400, 'w'));
  ui->runAnimations();
  const double grown = node->textView()->frame().height();
  ASSERT_GT(grown, start);
  EXPECT_LE(grown, ForumInputToolTextViewNode::kMaxHeight);
  node->textView()->setText("w");
  ui->runAnimations();
  const double back = node->textView()->frame().height();
  EXPECT_LT(back, grown);
  EXPECT_EQ(recorder->resizes, (std::vector<double>{start - grown, grown - back}));
  // The reports add up to the total: (start - grown) + (grown - back) = start - back.
  EXPECT_EQ(node->totalYOffset(), start - back);
}

TEST_F(ForumInputBarsTest, TheReturnKeySendsTheWholeTextAndEmptyingKeepsTheBackup) {
  auto node = ForumInputToolTextViewNode::create({5, 6, 242, 32});
  auto recorder = std::make_shared<RecordingTextDelegate>();
  node->setDelegate(recorder);
  hostView->addSubview(node->textView());
  const auto input = node->textView()->internalTextView();
  ASSERT_TRUE(ui->type(input, "hi there"));
  ASSERT_TRUE(ui->pressReturn(input));
  EXPECT_EQ(recorder->sent, std::vector<std::string>{"hi there"});
  // Sending leaves the text in place; the node doesn't clear itself on return.
  EXPECT_EQ(node->textView()->text(), "hi there");

  node->textView()->setText("");
  EXPECT_EQ(node->backupInputStr(), "hi there");
}

// The catalogue decides what counts as a code: [微笑] goes in one stroke, while [word] loses just
// its closing bracket. A code with a letter after it is left alone, and the letter goes.
TEST_F(ForumInputBarsTest, ABackspaceAfterAKnownSmileyCodeRemovesTheWholeCode) {
  auto node = ForumInputToolTextViewNode::create({5, 6, 242, 32});
  hostView->addSubview(node->textView());
  const auto input = node->textView()->internalTextView();
  struct Case {
    std::string typed;
    std::string left;
  };
  for (const Case& c : {Case{"ab[微笑]", "ab"}, Case{"ab[word]", "ab[word"}, Case{"ab[微笑]c", "ab[微笑]"}}) {
    node->textView()->setText("");
    ASSERT_TRUE(ui->type(input, c.typed));
    input->deleteBackward();
    EXPECT_EQ(node->textView()->text(), c.left) << c.typed;
  }
  // Relies on the last case of the loop: the caret stands after the remaining code, at 2 + 4 = 6
  // UTF-16 units.
  EXPECT_EQ(node->textView()->selectedRange().location, plat::text::utf16Length("ab[微笑]"));
  node->textView()->setText("ab[微笑]");
  input->setSelectedRange({plat::text::utf16Length("ab[微笑]"), 0});
  input->deleteBackward();
  EXPECT_EQ(node->textView()->selectedRange().location, 2u);
}

// The first level offers three entries and 5000 units, the other a single entry and 140. Entry
// centres are 80 points apart: 50, 130 and 210.
TEST_F(ForumInputBarsTest, TheCommentBarIsLaidOutForItsLevel) {
  for (const bool firstLevel : {true, false}) {
    auto bar = InputForumCommentToolPanel::create({0, 0, kWidth, 44}, firstLevel);
    EXPECT_EQ(bar->textViewBackgroundNode()->textViewBackground->frame(), (plat::Rect{5, 6, 242, 32}));
    EXPECT_EQ(bar->textView()->frame(), (plat::Rect{5, 6, 242, 32}));
    EXPECT_EQ(bar->smileyNode()->smileyButton->frame(), (plat::Rect{247, 0, 39, 44}));
    EXPECT_EQ(bar->moreFunctionNode()->moreFunctionButton->frame(), (plat::Rect{286, 0, 39, 44}));
    EXPECT_EQ(bar->wordCountNode()->wordCountLabel->frame(), (plat::Rect{237, 5, 81, 20}));
    EXPECT_TRUE(bar->wordCountNode()->wordCountLabel->isHidden());
    EXPECT_FALSE(bar->smileyPanel()->sendButton()->isEnabled());
    EXPECT_EQ(bar->maxWordCount(), firstLevel ? 5000u : 140u);
    const auto& entries = bar->moreFunctionPanel()->moreFunctionArray();
    if (firstLevel) {
      // ASSERT rather than EXPECT, because the lines below index into the array.
      ASSERT_EQ(entries.size(), 3u);
      for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(entries[i]->moreFunctionNodeButton->center(), (plat::Point{50 + 80.0 * i, 55}));
      EXPECT_EQ(bar->selectPhotoBadgeView()->superview(), entries[1]->moreFunctionNodeButton);
    } else {
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0]->moreFunctionType, 4u);
      EXPECT_EQ(entries[0]->moreFunctionNodeButton->center(), (plat::Point{50, 55}));
      // This level has no photo entry to carry the badge, so even a count of 2 leaves it without a
      // superview and hidden.
      bar->setSelectPhotoCount(2);
      EXPECT_EQ(bar->selectPhotoBadgeView()->superviewPtr(), nullptr);
      EXPECT_TRUE(bar->selectPhotoBadgeView()->isHidden());
    }
  }
}

TEST_F(ForumInputBarsTest, PhotosWithAnEmptyTextCanBeSentFromTheSmileyPanel) {
  auto bar = InputForumCommentToolPanel::create({0, 0, kWidth, 44}, true);
  hold(bar);
  bar->setSelectPhotoCount(3);
  EXPECT_EQ(bar->moreFunctionBadgeView()->text(), "3");
  EXPECT_FALSE(bar->moreFunctionBadgeView()->isHidden());
  EXPECT_EQ(bar->selectPhotoBadgeView()->text(), "3");
  EXPECT_FALSE(bar->selectPhotoBadgeView()->isHidden());
  EXPECT_TRUE(bar->smileyPanel()->sendButton()->isEnabled());
  // Photos alone make a message: the host receives an empty string, and the send is not dropped
  // for lack of text.
  bar->smileyViewOnSendMsg();
  EXPECT_EQ(host->sent, std::vector<std::string>{""});

  // With no photos and no text there is nothing left to send, so the button is disabled again.
  bar->setSelectPhotoCount(0);
  EXPECT_TRUE(bar->moreFunctionBadgeView()->isHidden());
  EXPECT_FALSE(bar->smileyPanel()->sendButton()->isEnabled());
}

// An ASCII character counts half a unit, other UTF-16 units count one, and the sum is rounded up:
// "abc" is 1.5 and gives 2, "中a" is also 1.5 and gives 2, and "😀" is two units. Blanks count as
// ASCII once something else is present, so "  a" gives 2, but a text of blanks alone gives 0.
TEST_F(ForumInputBarsTest, TheLengthRuleCountsHalvesForAsciiAndNothingForBlanksAlone) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"abc", 2}, {"ab", 1}, {"a", 1},   {"中文", 2}, {"中a", 2},
      {"   ", 0}, {" a", 1}, {"  a", 2}, {"😀", 2},    {"", 0}};
  for (const auto& [text, length] : cases)
    EXPECT_EQ(InputForumCommentToolPanel::lengthOfContentAsSinaWeibo(text), length) << text;
}

TEST_F(ForumInputBarsTest, TheWordCountShowsAboveHalfTheLimitInTheColourOfItsNearness) {
  auto bar = InputForumCommentToolPanel::create({0, 0, kWidth, 44}, false);
  const auto& label = bar->wordCountNode()->wordCountLabel;
  struct Case {
    std::size_t units;
    bool hidden;
    const char* colour;
  };
  // Half of 140 is 70, which is still hidden; 71 is the first count shown. The colour for 140 is
  // already the one used beyond the limit, and 141 shows that a longer text is counted, not cut.
  for (const Case& c : {Case{70, true, "forum_inputtool_wordcount_text_color"},
                        Case{71, false, "forum_inputtool_wordcount_text_color_2"},
                        Case{140, false, "forum_inputtool_wordcount_text_color_1"},
                        Case{141, false, "forum_inputtool_wordcount_text_color_1"}}) {
    // Two ASCII letters make one unit, so 71 units take 142 letters.
    bar->setText(std::string(c.units * 2, 'a'));
    EXPECT_EQ(label->text(), std::to_string(c.units) + "/140");
    EXPECT_EQ(label->isHidden(), c.hidden) << c.units;
    EXPECT_EQ(colorKeyAt(*label, 0), c.colour) << c.units;
    EXPECT_EQ(colorKeyAt(*label, label->text().size() - 1), "") << "only the count is coloured";
  }
}

TEST_F(ForumInputBarsTest, ALongTextIsSentInPiecesThatKeepASmileyCodeWhole) {
  auto bar = InputForumCommentToolPanel::create({0, 0, kWidth, 44}, true);
  hold(bar);
  // A piece holds up to 256 units, so 300 letters go out as 256 and 44.
  bar->processSendMsg(std::string(300, 'a'));
  ASSERT_EQ(host->sent.size(), 2u);
  EXPECT_EQ(host->sent[0].size(), 256u);
  EXPECT_EQ(host->sent[1].size(), 44u);

  host->sent.clear();
  // The code takes units 254 to 257, so a cut at 256 would split it. The cut moves back to 254
  // instead, and the second piece holds 4 + 42 = 46 units.
  const std::string text = std::string(254, 'a') + "[微笑]" + std::string(42, 'b');
  bar->processSendMsg(text);
  ASSERT_EQ(host->sent.size(), 2u);
  EXPECT_EQ(host->sent[0], std::string(254, 'a'));
  EXPECT_EQ(host->sent[1], "[微笑]" + std::string(42, 'b'));
}

TEST_F(ForumInputBarsTest, TheSmileyDeleteKeyRemovesAListedEmojiWhole) {
  auto bar = InputForumCommentToolPanel::create({0, 0, kWidth, 44}, true);
  bar->setText("a😀");
  bar->smileyDidReturn();
  EXPECT_EQ(bar->text(), "a");
  bar->setText("a😁");  // not in the catalogue's list: one unit goes
  bar->smileyDidReturn();
  // The unlisted emoji is two UTF-16 units and loses one, leaving "a" and half a pair. Length is
  // checked here because that remainder isn't a valid character.
  EXPECT_EQ(plat::text::utf16Length(bar->text()), 2u);

  // The argument is the smiley's id in the catalogue: "1" inserts [微笑], and an unknown id inserts
  // nothing.
  bar->systemSmileyDidSelectedStrId("1");
  bar->systemSmileyDidSelectedStrId("no-such-smiley");
  // Skips the two units left over from the deletion above.
  EXPECT_EQ(plat::text::toUTF16(bar->text()).substr(2), u"[微笑]");
}

TEST_F(ForumInputBarsTest, MoreFunctionEntriesReachTheHostOnlyWhenItAnswers) {
  auto bar = InputForumCommentToolPanel::create({0, 0, kWidth, 44}, true);
  const auto panel = hold(bar);
  // The entries belong to a panel that has to be open before they can be tapped. It stays open for
  // the second round of taps below.
  tap(bar->moreFunctionNode()->moreFunctionButton);
  ASSERT_EQ(panel->mainPanel(), bar->moreFunctionPanel());
  for (const auto& entry : bar->moreFunctionPanel()->moreFunctionArray())
    tap(entry->moreFunctionNodeButton);
  // The order follows the entry array, which makes entries[1] the picture entry.
  EXPECT_EQ(host->events, (std::vector<std::string>{"take", "pick", "at"}));

  host->events.clear();
  host->answering = false;
  for (const auto& entry : bar->moreFunctionPanel()->moreFunctionArray())
    tap(entry->moreFunctionNodeButton);
  EXPECT_TRUE(host->events.empty());
}

TEST_F(ForumInputBarsTest, ThePostEditorBarHasFourButtonsAPictureBadgeAndTheStrip) {
  auto bar = InputForumPostEditorPanel::create({0, 0, kWidth, 44});
  const auto panel = hold(bar);
  EXPECT_EQ(bar->cameraNode()->cameraButton->frame().x(), 10);
  EXPECT_EQ(bar->pictureNode()->pictureButton->frame().x(), 69);
  EXPECT_EQ(bar->smileyNode()->smileyButton->frame().x(), 128);
  EXPECT_EQ(bar->atFriendNode()->atFriendButton->frame().x(), 187);

  // Zero and negative counts both hide the badge, so no "0" or "-1" is ever shown on it.
  for (const long count : {0L, -1L}) {
    bar->setSelectedPhotoCount(count);
    EXPECT_TRUE(bar->selectedPhotoBadgeView()->isHidden()) << count;
  }
  bar->setSelectedPhotoCount(4);
  EXPECT_EQ(bar->selectedPhotoBadgeView()->text(), "4");
  EXPECT_FALSE(bar->selectedPhotoBadgeView()->isHidden());

  const std::vector<plat::Image> nine(9, plat::Image::fromPixels(2, 2, plat::Data(16, 9), 1));
  // Setting the pictures also sets the badge, from their number, replacing the 4 set before.
  bar->setSelectedPhoto(nine);
  EXPECT_EQ(bar->selectedPhotoBadgeView()->text(), "9");
  const auto strip = bar->photoPanel()->panelPicturesView();
  EXPECT_EQ(strip->pic_count(), 9);
  EXPECT_EQ(strip->picturesArray().size(), 9u);  // no add tile

  // With pictures selected, the camera button both tells the host and brings up the picture strip.
  tap(bar->cameraNode()->cameraButton);
  EXPECT_EQ(panel->mainPanel(), bar->photoPanel());
  tap(bar->smileyNode()->smileyButton);
  EXPECT_EQ(panel->mainPanel(), bar->smileyPanel());
  tap(bar->atFriendNode()->atFriendButton);
  // The at-friend button reports to the host but leaves the open panel as it was.
  EXPECT_EQ(panel->mainPanel(), bar->smileyPanel());
  tap(bar->pictureNode()->pictureButton);
  // Each of the four taps is reported once, in tap order, including the smiley tap that also
  // switches the panel.
  EXPECT_EQ(host->events, (std::vector<std::string>{"take", "smiley", "at", "pick"}));

  host->events.clear();
  host->answering = false;
  tap(bar->atFriendNode()->atFriendButton);
  EXPECT_TRUE(host->events.empty());
}

}  // namespace
