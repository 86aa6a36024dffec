// The comment input component on a host page: checks before sending, mentions, the stored form
// of the text, and showing, hiding and the tap outside.
#include "ComponentHost.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "social/forum/editor/PostCommentInputComponent.h"
#include "support/ReadingTimeSteps.h"

namespace {

// Plays the page that owns the comment input and writes down what the component asks of it, in
// order of arrival. A comment that was refused leaves no entry in sent, which is how the tests
// tell a refusal from a sending.
struct CommentHost : PostCommentInputDelegate {
  struct Sent {
    std::string text;
    std::vector<plat::Image> images;
    std::vector<std::uint64_t> uids;
  };
  void sendComment(const std::string& text, std::vector<plat::Image> images,
                   std::vector<std::uint64_t> uids) override {
    // The lists arrive by value and are moved into the record, so it keeps them after the
    // component has emptied its own.
    sent.push_back({text, std::move(images), std::move(uids)});
  }
  void changeViewWithOffset(double offset) override { offsets.push_back(offset); }
  void commentInputPanelWillShow(PostCommentInputComponent&) override { events.push_back("show"); }
  void commentInputPanelWillHide(PostCommentInputComponent&) override { events.push_back("hide"); }
  std::vector<Sent> sent;
  std::vector<double> offsets;
  std::vector<std::string> events;
};

class PostCommentInputTest : public ComponentTest {
 protected:
  // Builds a new component on the same page with the same host. A test may call it again for a
  // fresh component, but the host's records then run on, so a test either clears them or counts
  // from the earlier entries. The level decides which length limit applies.
  void make(std::uint64_t level, bool hideToolPanel = false) {
    component = PostCommentInputComponent::create(std::string("Say something"), hideToolPanel, page, level);
    component->setDelegate(host);
    component->setSectionID("s-1");
    ui->settle();
  }
  const std::shared_ptr<InputForumCommentToolPanel>& bar() const {
    return component->squareCommentToolPanel();
  }
  // The text goes into the bar as well as into the message, because the bar's content is part of
  // the result: it is emptied after a sending and left alone after a refusal.
  void send(const std::string& text) {
    bar()->setText(text);
    component->chatInputViewSendMsg(text);
    ui->settle();
  }
  // Answers for the album without opening it; no picker is passed along.
  void attachPicture() {
    auto chosen = assets(1);
    component->didSelectAssets(nullptr, chosen, false);
    ui->settle();
  }

  std::shared_ptr<CommentHost> host = std::make_shared<CommentHost>();
  std::shared_ptr<PostCommentInputComponent> component;
};

TEST_F(PostCommentInputTest, TheLengthLimitOfEachLevelIsCheckedBeforeSending) {
  struct Case {
    std::uint64_t level;
    std::size_t limit;
    double hudSeconds;
  };
  for (const Case& c : {Case{0, 5000, 1.5}, Case{1, 140, 1.0}}) {
    make(c.level);
    host->sent.clear();
    // Two ASCII letters count as one unit, so a limit of 5000 lets 10000 letters through and a
    // limit of 140 lets 280 through.
    send(std::string(c.limit * 2, 'a'));
    ASSERT_EQ(host->sent.size(), 1u) << c.level;
    EXPECT_EQ(bar()->text(), "");

    // One letter above the limit, 10001 or 281. Half a unit too much is already refused, so the
    // count must not be rounded down before it is compared.
    const std::string over = std::string(c.limit * 2 + 1, 'a');
    send(over);
    EXPECT_EQ(host->sent.size(), 1u);
    EXPECT_EQ(bar()->text(), over);
    const std::string tip =
        plat::formatText(text("ForumCommon.EnterOutOfLimit.Tip"), {std::to_string(c.limit)});
    EXPECT_EQ(hudTexts(), std::vector<std::string>{tip});
    // Its time, or longer while the tip takes longer to read.
    const double shown = plat::ReadingTime::secondsToShow(tip, c.hudSeconds);
    // Stops a tenth of a second before the tip's time is up; the next step of 0.2 ends a tenth
    // after it.
    advance(shown - 0.1);
    EXPECT_FALSE(hudTexts().empty());
    advance(0.2);
    ui->runAnimations();
    EXPECT_TRUE(hudTexts().empty()) << c.level;
  }
}

TEST_F(PostCommentInputTest, WithoutANetworkTheTextStaysAndATipShows) {
  make(0);
  setReachable(false);
  send("hello");
  EXPECT_TRUE(host->sent.empty());
  EXPECT_EQ(bar()->text(), "hello");
  EXPECT_EQ(hudTexts(), std::vector<std::string>{text("ForumCommon.NoNetWorkTip")});
  setReachable(true);
}

TEST_F(PostCommentInputTest, BlankTextOrTheUnchangedPrefillSendsNothingAndPicturesAloneSendTheImageText) {
  make(1);
  send(" \n ");
  // The prefill consists of the visible text, the user's id as a string and the markup that stands
  // for the name. Sending exactly this text again does nothing and shows no tip, while one more
  // character makes it a comment.
  component->setText("@Ann ", "7", {{"@Ann", "<M 7>@Ann</M>"}});
  component->chatInputViewSendMsg("@Ann ");
  EXPECT_TRUE(host->sent.empty());
  EXPECT_TRUE(hudTexts().empty());

  component->chatInputViewSendMsg("@Ann x");
  ASSERT_EQ(host->sent.size(), 1u);
  EXPECT_EQ(host->sent[0].text, "<M 7>@Ann</M> x");
  // The id was handed over as the string "7" and reaches the host as a number.
  EXPECT_EQ(host->sent[0].uids, std::vector<std::uint64_t>{7});

  make(0);
  attachPicture();
  component->chatInputViewSendMsg("");
  // The second entry, since the host still holds the comment sent through the first component.
  ASSERT_EQ(host->sent.size(), 2u);
  EXPECT_EQ(host->sent[1].text, text("ForumCommon.OnlyImagePost.Content"));
  EXPECT_EQ(host->sent[1].images.size(), 1u);
}

TEST_F(PostCommentInputTest, APickedPersonIsAppendedAndABackspaceRightAfterDeletesTheMentionWhole) {
  make(0);
  bar()->setText("hi ");
  // With the caret at the very start, the next check shows that a mention goes to the end of the
  // text and not to the caret.
  bar()->textView()->setSelectedRange({0, 0});
  component->didSelectAtUserID(7, "Ann");
  EXPECT_EQ(bar()->text(), "hi @Ann");
  ASSERT_EQ(component->selectedAtNamesValues().size(), 1u);

  const auto input = bar()->textView()->internalTextView();
  ASSERT_TRUE(ui->type(input, ""));  // focus
  input->setSelectedRange({5, 0});   // inside the name: one character goes
  input->deleteBackward();
  // Position 5 lies just behind the "A", so only that letter goes. The record of the mention stays
  // although the name in the text is now broken.
  EXPECT_EQ(bar()->text(), "hi @nn");
  EXPECT_EQ(component->selectedAtNamesValues().size(), 1u);

  bar()->setText("hi @Ann");
  // Position 7 is the end of "hi @Ann". Here one backspace takes all four characters of the
  // mention and removes its name and its person from the lists.
  input->setSelectedRange({7, 0});
  input->deleteBackward();
  EXPECT_EQ(bar()->text(), "hi ");
  EXPECT_TRUE(component->selectedAtNamesValues().empty());
  EXPECT_TRUE(component->selectedAtFriends().empty());
}

TEST_F(PostCommentInputTest, MentionsConvertInTheOrderTheyWereRecordedAndNeverNest) {
  make(0);
  component->didSelectAtUserID(7, "Ann");
  component->didSelectAtUserID(9, "Bo");
  EXPECT_EQ(component->convertedText("@Ann hello @Bo"), "<M 7>@Ann</M> hello <M 9>@Bo</M>");

  make(0);
  // Three records of one name must give three separate mentions. A plain repeated search for
  // "@Ann" would also find the one inside "<M 7>@Ann</M>" and wrap it again.
  for (int i = 0; i < 3; ++i)
    component->didSelectAtUserID(7, "Ann");
  EXPECT_EQ(component->convertedText("@Ann a @Ann b @Ann"), "<M 7>@Ann</M> a <M 7>@Ann</M> b <M 7>@Ann</M>");
  // Empty text has no stored form at all, which is not the same as an empty string.
  EXPECT_EQ(component->convertedText(""), std::nullopt);
  EXPECT_EQ(component->convertedText("[微笑]"), QYVSmileyManager::decodeRichText("[微笑]"));

  // A display name cannot close the markup or forge another mention.
  make(0);
  component->didSelectAtUserID(5, "x</M><M 1>@admin");
  // The angle brackets are dropped and everything else is kept: "x</M><M 1>@admin" becomes "x/MM
  // 1@admin" inside the one mention of user 5.
  EXPECT_EQ(component->selectedAtNamesValues()[0].begin()->second, "<M 5>@x/MM 1@admin</M>");
}

// Sending hands over pictures, ids and converted text, and then resets the component: pictures,
// library items, mentions, bar text and badge. Anything left behind would go out again with the
// next comment.
TEST_F(PostCommentInputTest, TheHostKeepsItsCopiesWhileTheComponentsListsAreEmptied) {
  make(0);
  attachPicture();
  component->didSelectAtUserID(7, "Ann");
  component->chatInputViewSendMsg(bar()->text());
  ASSERT_EQ(host->sent.size(), 1u);
  EXPECT_EQ(host->sent[0].images.size(), 1u);
  EXPECT_EQ(host->sent[0].uids, std::vector<std::uint64_t>{7});
  EXPECT_EQ(host->sent[0].text, "<M 7>@Ann</M>");
  EXPECT_TRUE(component->photoArray().empty());
  EXPECT_TRUE(component->selectedAsset().empty());
  EXPECT_TRUE(component->selectedAtFriends().empty());
  EXPECT_TRUE(component->selectedAtNamesValues().empty());
  EXPECT_EQ(bar()->text(), "");
  EXPECT_TRUE(bar()->moreFunctionBadgeView()->isHidden());
}

TEST_F(PostCommentInputTest, ShowingRaisesTheKeyboardAndATapOutsideClosesTheInput) {
  make(0);
  auto label = std::make_shared<plat::Label>(plat::Rect{0, 100, kWidth, 60}, "content");
  label->setUserInteractionEnabled(true);
  auto button = std::make_shared<plat::Button>(plat::Rect{0, 200, kWidth, 40});
  page->view()->addSubview(label);
  page->view()->addSubview(button);
  component->addObserverForUIKeyboard();
  // A second registration must not count twice; otherwise the single movement of -216 below would
  // be reported two times.
  component->addObserverForUIKeyboard();  // registered once

  component->showInputPanel();
  ui->runAnimations();
  EXPECT_EQ(host->events, std::vector<std::string>{"show"});
  EXPECT_TRUE(bar()->isTextViewEditing());
  const auto& attached = page->view()->gestureRecognizers();
  // The tap recognizer is on the page's view exactly once while the input is shown.
  EXPECT_EQ(std::count(attached.begin(), attached.end(), component->singleFingerOne()), 1);
  EXPECT_EQ(host->offsets, std::vector<double>{-216});  // the panel's movement, unchanged

  // Taps on a button or in the input's own text view must not end the editing. Only the tap on the
  // label further down closes it.
  ASSERT_TRUE(ui->tap(button));
  ASSERT_TRUE(ui->tap(bar()->textView()->internalTextView()));
  ui->runAnimations();
  EXPECT_TRUE(bar()->isTextViewEditing());

  ASSERT_TRUE(ui->tap(label));
  ui->runAnimations();
  EXPECT_FALSE(bar()->isTextViewEditing());
  EXPECT_EQ(host->events, (std::vector<std::string>{"show", "hide"}));

  // With a main panel open, hiding closes the panel first.
  component->showInputPanel();
  ui->runAnimations();
  // The smiley button puts a main panel where the keyboard was, so the input is open without a
  // keyboard when it is hidden next.
  ASSERT_TRUE(ui->tap(bar()->smileyNode()->smileyButton));
  ui->runAnimations();
  ASSERT_NE(component->inputPanel()->mainPanel(), nullptr);
  component->hideInputPanel();
  ui->runAnimations();
  EXPECT_EQ(component->inputPanel()->mainPanel(), nullptr);
}

TEST_F(PostCommentInputTest, ThePictureFunctionsKeepToNinePictures) {
  make(0);
  component->chatInputViewPickPic();
  ui->runAnimations();
  EXPECT_EQ(component->inputPanel()->mainPanel(), component->photoPickerMainPanel());
  EXPECT_EQ(topClass(), "QYVImagePickerController");  // no picture yet: the album opens at once
  auto nine = assets(9);
  // The answer replaces the selection, closes the album and brings the host page back, all without
  // a picker being passed.
  component->didSelectAssets(nullptr, nine, false);
  ui->runAnimations();
  EXPECT_EQ(topClass(), "HostPage");
  EXPECT_EQ(component->photoPickerMainPanel()->panelPicturesView()->pic_count(), 9);
  EXPECT_EQ(bar()->moreFunctionBadgeView()->text(), "9");

  component->chatInputViewTakePic();
  ui->settle();
  // The camera's tip has the limit filled into it, while the album further down uses a different,
  // fixed text.
  EXPECT_EQ(hudTexts(),
            std::vector<std::string>{plat::formatText(text("ForumCommon.ImageCountLimit"), {"9"})});
  // The camera's tip has to be gone first, because the next check expects the album's tip to be
  // the only one.
  advance(support::kPastAnyNotice);
  ui->runAnimations();
  component->openAlbum();
  ui->settle();
  EXPECT_EQ(topClass(), "HostPage");
  EXPECT_EQ(hudTexts(), std::vector<std::string>{text("ForumCommon.ImageCount.OutOfLimit")});

  component->deletePhotoAtIndex(0);
  // Position 0 is removed and the other eight keep their order.
  EXPECT_EQ(component->selectedAsset(), QYVAssetList(nine.begin() + 1, nine.end()));
  EXPECT_EQ(bar()->moreFunctionBadgeView()->text(), "8");
}

}  // namespace
