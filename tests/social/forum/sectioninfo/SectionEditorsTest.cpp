// The introduction and tag editors as the owner uses them: the 140-unit limit while typing and
// at submission, no-change checks, the edit bodies, the notices with the server's record, and a
// late answer after the user went back.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/sectioninfo/ChangeIntroViewController.h"
#include "social/forum/sectioninfo/ChangeTagsViewController.h"
#include "social/forum/sectioninfo/SectionEditSupport.h"
#include "social/forum/sectioninfo/SectionInfoFixture.h"

namespace {

// Puts an editor on a navigation stack above a root page, so that a test can tell from the top
// page whether the editor closed itself, and collects the change notices the editors post.
class SectionEditorsTest : public SectionInfoTest {
 protected:
  void SetUp() override {
    SectionInfoTest::SetUp();
    // The observers go through observe(), so the base fixture removes them in TearDown; they write
    // to a member of this test and must not outlive it.
    for (const char* name : {ChangeIntroViewController::kIntroChange, ChangeTagsViewController::kTagsChange})
      observe(name, [this, name](const plat::Notification& note) {
        // A notice whose object cannot be read as a section record is not collected, so a test
        // waiting on noticed would fail for it.
        if (const auto posted = ForumSectionInfoObject::from(note.object))
          noticed.emplace_back(name, posted->info);
      });
  }
  // The JSON has to describe a readable section, because the result is dereferenced without a
  // check.
  static ForumSectionInfo section(const std::string& json) {
    return *ForumSectionInfo::fromJSONDictionary(plat::Value::fromJSON(json));
  }
  // A new root and a new navigation stack are made on each call, so a test can open several
  // editors one after another without the earlier stack getting in the way.
  void push(const plat::ViewControllerPtr& editor) {
    root = std::make_shared<OpenedPage>("Root", plat::Value());
    navigation = ui.showInNavigation(root);
    navigation->pushViewController(editor, false);
    ui.settle();
  }
  // The same text goes in as the introduction and as the section's stored value, so an untouched
  // editor counts as unchanged. It is pasted into JSON as it is and must not need escaping.
  std::shared_ptr<ChangeIntroViewController> openIntro(const std::string& intro = "Openings") {
    auto editor = std::make_shared<ChangeIntroViewController>();
    editor->setIntro(intro);
    editor->setSectionInfo(section(R"({"id": "s1", "intro": ")" + intro + R"("})"));
    editor->setIsCommunity(true);
    push(editor);
    return editor;
  }
  // The tag list answer has to be set before this call. Waiting for the board makes sure that its
  // buttons can be tapped when the editor is returned.
  std::shared_ptr<ChangeTagsViewController> openTags(const std::string& sectionJSON) {
    auto editor = std::make_shared<ChangeTagsViewController>();
    editor->setCommunityDetailInfo(section(sectionJSON));
    push(editor);
    EXPECT_TRUE(until([&] { return editor->tagsView()->waitTagsImageView() != nullptr; }));
    return editor;
  }
  // A person waits for the last toast to go before tapping again.
  static void clearToasts(const plat::ViewPtr& view) { QYVToastHud::instance()->hide(false, view); }
  // Old toasts are removed first, so what toastsIn() gives afterwards comes from this submission.
  // Callers that expect a server answer still wait for it with until().
  void submit(const std::shared_ptr<plat::Button>& button) {
    clearToasts(button->superview());
    ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
    ui.settle();
  }
  static std::string limitText() {
    return plat::formatText(text(ChangeIntroViewController::kOutOfLimitKey), {"140"});
  }
  // An unknown name gives null and records no failure here.
  std::shared_ptr<plat::Button> boardButton(const std::shared_ptr<ChangeTagsViewController>& editor,
                                            const std::string& name) {
    for (const auto& button : editor->tagsView()->waitButtons())
      if (button->titleForState(plat::kStateNormal) == name) return button;
    return nullptr;
  }

  std::shared_ptr<OpenedPage> root;
  std::shared_ptr<plat::NavigationController> navigation;
  // The notice name with the record it carried, in the order of arrival.
  std::vector<std::pair<std::string, ForumSectionInfo>> noticed;
};

TEST_F(SectionEditorsTest, TheIntroductionLimitIs140UnitsWhileTypingWithoutCompositionAndAtSubmission) {
  const auto editor = openIntro();
  const auto input = editor->introTextView();
  EXPECT_TRUE(input->isFirstResponder());
  // 139 units and the typed letter make 140, which is still within the limit.
  input->setText(std::string(139, 'x'));
  ASSERT_TRUE(ui.type(input, "y"));
  EXPECT_TRUE(toastsIn(editor->view()).empty());
  input->setMarkedText("p");  // still composing: not judged
  EXPECT_TRUE(toastsIn(editor->view()).empty());
  // Composition is ended before the next step, so that the letter typed there is judged.
  input->unmarkText();
  // 140 units and one more typed letter make 141, the first length that brings the notice while
  // typing.
  input->setText(std::string(140, 'x'));
  ASSERT_TRUE(ui.type(input, "z"));
  EXPECT_EQ(toastsIn(editor->view()), (std::vector<std::string>{limitText()}));

  // 141 units with a character outside the basic plane counting two.
  input->setText(std::string(139, 'x') + "\xF0\x9F\x98\x80");
  // Counted in whole characters this text would be 140 and pass; counted in units it is 141 and is
  // refused before a request is sent.
  submit(editor->commitButton());
  EXPECT_EQ(toastsIn(editor->view()), (std::vector<std::string>{limitText()}));
  EXPECT_TRUE(edits().empty());
  // The button must work again after a refusal, or the user could not submit a shortened text.
  EXPECT_TRUE(editor->commitButton()->isUserInteractionEnabled());

  answerEdits({{200, R"({"id": "s1", "intro": "From the server"})"}});
  // 138 + 2 gives exactly 140 units, although the text takes 142 bytes in UTF-8. It must be sent,
  // so the limit cannot be one on bytes.
  input->setText(std::string(138, 'x') + "\xF0\x9F\x98\x80");
  submit(editor->commitButton());
  ASSERT_TRUE(until([&] { return !noticed.empty(); }));
  // A single edit in the log confirms that the refused submission above sent nothing.
  ASSERT_EQ(edits().size(), 1u);
  EXPECT_EQ(plat::Value::fromJSON(edits()[0].body),
            plat::Value::dictionary({{"intro", std::string(138, 'x') + "\xF0\x9F\x98\x80"}, {"chk", 0}}));
}

// The introduction being edited is text, drawn dark: not in the pale grey of a placeholder.
TEST_F(SectionEditorsTest, TheIntroductionIsDrawnAsTextNotAsAPlaceholder) {
  const auto editor = openIntro();
  const plat::Color colour = editor->introTextView()->textColor();
  // The brightest of the three channels is checked, so any hue passes as long as it is dark.
  EXPECT_LT(std::max({colour.red(), colour.green(), colour.blue()}), 0.35);
}

TEST_F(SectionEditorsTest, AnUnchangedIntroductionSendsNothingButTrailingBlanksAreAChange) {
  const auto editor = openIntro("Openings");
  // The text still equals the stored introduction, so the editor answers with a toast and leaves
  // the server alone.
  submit(editor->commitButton());
  EXPECT_EQ(toastsIn(editor->view()),
            (std::vector<std::string>{text(ChangeIntroViewController::kNoChangeKey)}));
  EXPECT_TRUE(edits().empty());
  EXPECT_TRUE(editor->commitButton()->isUserInteractionEnabled());

  // The answer carries a name that the opened section did not have. Finding it in the notice
  // proves that the posted record is the server's, not the editor's copy.
  answerEdits({{200, R"({"id": "s1", "intro": "Openings  ", "name": "Chess"})"}});
  // The two blanks at the end must survive both the comparison and the request body; trimming them
  // would turn this into no change.
  editor->introTextView()->setText("Openings  ");
  submit(editor->commitButton());
  ASSERT_TRUE(until([&] { return noticed.size() == 1; }));
  // The editor leaves with an animation, which has to finish before the top page is checked.
  ui.runAnimations();
  EXPECT_EQ(plat::Value::fromJSON(edits()[0].body),
            plat::Value::dictionary({{"intro", "Openings  "}, {"chk", 0}}));
  EXPECT_EQ(noticed[0].first, ChangeIntroViewController::kIntroChange);
  EXPECT_EQ(noticed[0].second.name, std::optional<std::string>("Chess"));  // the server's record
  EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(SectionEditorsTest, AFailedEditSaysSoWithoutTheErrorAndALateSuccessPopsNothing) {
  // The toast is compared as a whole below, so neither the code nor the message of this answer may
  // appear in it.
  answerEdits({{500, R"({"code": "FORUM/INTERNAL", "message": "secret detail"})"}});
  auto editor = openIntro();
  editor->introTextView()->setText("New");
  submit(editor->commitButton());
  ASSERT_TRUE(until([&] {
    return toastsIn(editor->view()) == std::vector<std::string>{text(ChangeIntroViewController::kFailureKey)};
  }));
  // After a failure the editor stays open with its button enabled, which allows another try.
  EXPECT_TRUE(editor->commitButton()->isUserInteractionEnabled());
  EXPECT_EQ(navigation->topViewController(), editor);
  EXPECT_TRUE(noticed.empty());

  // The answer comes after the user has gone back and opened another page.
  answerEdits({{200, R"({"id": "s1", "intro": "New"})", true}});
  // The answer above is marked as gated, so the gate has to be closed before the submission;
  // otherwise the answer could arrive while the editor is still on top.
  holdEdits();
  editor->introTextView()->setText("Newer");
  submit(editor->commitButton());
  // Waits until the server has the second edit, counting the failed one, so the user leaves with
  // the request already on its way.
  ASSERT_TRUE(until([&] { return edits().size() == 2; }));
  navigation->popViewController(false);
  const auto other = std::make_shared<OpenedPage>("Other", plat::Value());
  navigation->pushViewController(other, false);
  // The test gives up its own reference, so it does not keep the editor alive while the answer is
  // pending.
  editor.reset();
  openEdits();
  // The notice is still posted after the editor has been left, since other pages depend on the
  // change.
  ASSERT_TRUE(until([&] { return noticed.size() == 1; }));
  ui.runAnimations();
  // A late success that popped the stack without looking would close the page opened since.
  EXPECT_EQ(navigation->topViewController(), other);
}

TEST_F(SectionEditorsTest, TheTagEditorSendsOnlyAChangedTagStringAndStartsEmptyForAnEmptyString) {
  answer(kTags, itemsJSON({R"({"tid": 1, "name": "a"})", R"({"tid": 2, "name": "b"})",
                           R"({"tid": 3, "name": "c"})"}));
  const std::string stored =
      R"({"id": "s1", "tag_list": "a,b", "tag_info": [{"tid": 1, "name": "a"}, {"tid": 2, "name": "b"}]})";
  auto editor = openTags(stored);
  EXPECT_EQ(editor->tagsView()->frame(), (plat::Rect{0, 64, kWidth, 176}));
  // The button starts 15 below the tag view: 64 + 176 + 15 = 255.
  EXPECT_EQ(editor->commitButton()->frame(), (plat::Rect{40, 64 + 176 + 15, kWidth - 80, 30}));
  EXPECT_EQ(namesOf(editor->tags()), (std::vector<std::string>{"a", "b"}));
  submit(editor->commitButton());
  EXPECT_EQ(toastsIn(editor->view()),
            (std::vector<std::string>{text(ChangeTagsViewController::kNoChangeKey)}));
  EXPECT_TRUE(edits().empty());

  // The same tags in another order are a change.
  clearToasts(editor->view());
  // The first tap drops a and leaves b; the second adds a at the end. The joined string goes from
  // "a,b" to "b,a", and strings are what the editor compares.
  ASSERT_TRUE(ui.tap(boardButton(editor, "a")));
  ASSERT_TRUE(ui.tap(boardButton(editor, "a")));
  answerEdits({{200, R"({"id": "s1", "tag_list": "b,a", "name": "Chess"})"}});
  submit(editor->commitButton());
  ASSERT_TRUE(until([&] { return noticed.size() == 1; }));
  EXPECT_EQ(plat::Value::fromJSON(edits()[0].body),
            plat::Value::dictionary({{"tag_list", "b,a"}, {"chk", 0}}));
  EXPECT_EQ(noticed[0].first, ChangeTagsViewController::kTagsChange);
  EXPECT_EQ(noticed[0].second.name, std::optional<std::string>("Chess"));

  // Dropping every tag sends the empty string.
  editor = openTags(stored);
  ASSERT_TRUE(ui.tap(boardButton(editor, "a")));
  ASSERT_TRUE(ui.tap(boardButton(editor, "b")));
  submit(editor->commitButton());
  ASSERT_TRUE(until([&] { return edits().size() == 2; }));
  // The key is sent with an empty value; leaving it out would not tell the server to clear the
  // tags.
  EXPECT_EQ(plat::Value::fromJSON(edits()[1].body), plat::Value::dictionary({{"tag_list", ""}, {"chk", 0}}));

  // An empty stored string starts with nothing chosen, records or not, and nothing is no change.
  editor = openTags(R"({"id": "s1", "tag_list": "", "tag_info": [{"tid": 1, "name": "a"}]})");
  // The stored string decides over the records: tag_info still names a, but nothing is chosen.
  EXPECT_TRUE(editor->tags().empty());
  EXPECT_TRUE(editor->tagsView()->saveTagArray().empty());
  submit(editor->commitButton());
  EXPECT_EQ(toastsIn(editor->view()),
            (std::vector<std::string>{text(ChangeTagsViewController::kNoChangeKey)}));
  // Still the two edits from before, so the last submission sent none.
  EXPECT_EQ(edits().size(), 2u);
}

// The join is a static function of its input, so it is tested without the server and the window.
TEST(ChangeTagsJoin, NamesAreJoinedInOrderAndATagGivenTwiceCountsOnce) {
  const auto tags = [](std::vector<std::string> names) {
    std::vector<ForumTagInfo> out;
    for (auto& n : names) {
      ForumTagInfo t;
      t.name = n;
      out.push_back(t);
    }
    return out;
  };
  EXPECT_EQ(ChangeTagsViewController::joinTagNames(tags({"a", "b", "c"})), "a,b,c");
  // The first occurrence keeps its place and the later one is left out.
  EXPECT_EQ(ChangeTagsViewController::joinTagNames(tags({"a", "b", "a"})), "a,b");
  // An empty name is kept as an empty part, which shows as a leading comma.
  EXPECT_EQ(ChangeTagsViewController::joinTagNames(tags({"", "b"})), ",b");
  EXPECT_EQ(ChangeTagsViewController::joinTagNames({}), "");
}

}  // namespace

// 提交 in the shared grey of the tag chips and section names reads as a button that cannot be
// pressed; both editors title it in a colour of their own and leave the shared grey as it is.
TEST_F(SectionEditorsTest, BothEditorsTitleTheirSubmitApartFromTheSharedGrey) {
  const auto shared = ForumComponentHelper::colorWithKey("forum_commonbutton_title_color");
  // The colour is optional and is dereferenced below, so a missing key has to stop the test here.
  ASSERT_TRUE(shared);
  EXPECT_EQ(*shared, plat::Color::rgb255(0x66, 0x66, 0x66));
  const auto intro = openIntro();
  const auto introTitle = intro->commitButton()->titleColorForState(plat::kStateNormal);
  navigation->popViewController(false);
  // A list without tags is enough here, as it still produces the board that openTags() waits for.
  answer(kTags, R"({"items": []})");
  const auto tags = openTags(R"({"id": "s1"})");
  for (const auto& title : {introTitle, tags->commitButton()->titleColorForState(plat::kStateNormal)}) {
    // Two checks are needed: the title differs from the shared grey, and it is the colour stored
    // under the editors' own key, not just some other one.
    EXPECT_NE(title, *shared);
    EXPECT_EQ(title, *ForumComponentHelper::colorWithKey(section_edit::kCommitTitleColorKey));
  }
  EXPECT_EQ(tags->commitButton()->titleForState(plat::kStateNormal), text(section_edit::kCommitTitleKey));
}
