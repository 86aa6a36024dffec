// The text edit page as a person uses it: open it, read the header and the counter, type, submit.

#include "im/ui/groups/EditInfoViewController.h"
#include "im/ui/groups/GroupsTestSupport.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/Text.h"
#include "platform/notify/Reachability.h"
#include "support/ShippedTexts.h"
#include "uikit/QYVHexColors.h"

namespace {

using Strings = std::vector<std::string>;

// Fixture that opens the edit page in a navigation stack and works it through its header button,
// as a person would. Accepted texts land in finished, and refusals are read from the toasts and
// from whether the page is still on top.
class EditInfoViewControllerTest : public GroupsTest {
 protected:
  void SetUp() override {
    GroupsTest::SetUp();
    // Submitting is refused while offline, so the shared monitor is set to Wi-Fi here. It is reset
    // afterwards because one test switches it off.
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  }
  void TearDown() override {
    plat::Reachability::resetShared();
    GroupsTest::TearDown();
  }
  std::shared_ptr<EditInfoViewController> open(std::int64_t type, std::int64_t role,
                                               const std::string& current, std::uint64_t limit,
                                               std::string title = "Name") {
    // The block records the text and answers true, after which the page leaves the stack.
    auto page =
        EditInfoViewController::initWithEditTitle(title, current, limit, [this](const std::string& text) {
          finished.push_back(text);
          return true;
        });
    // Type and role are set before the push, because they decide which controls the page shows
    // once its view is loaded.
    page->setType(type);
    page->setRole(role);
    // Each call builds a new root and stack, so nav refers to the latest page only. Ask isOpen
    // about a page before opening the next one.
    root = std::make_shared<plat::ViewController>();
    root->setTitle("root");
    nav = showPage(root);
    nav->pushViewController(page, false);
    ui->settle();
    return page;
  }
  // The skin image of the right header button, or "" without one.
  static std::string headerButton(const std::shared_ptr<EditInfoViewController>& page) {
    const auto items = page->navigationItem().rightBarButtonItems();
    if (items.empty()) return "";
    const auto button = std::dynamic_pointer_cast<plat::Button>(items[0]->customView());
    // "?" marks an item that holds no button, so it cannot be confused with "", which means there
    // is no item at all.
    return button ? button->backgroundImageForState(plat::kStateNormal).name() : "?";
  }
  bool pressHeader(const std::shared_ptr<EditInfoViewController>& page) {
    const auto items = page->navigationItem().rightBarButtonItems();
    // Answering false makes the caller's assertion fail instead of reading an empty list.
    if (items.empty()) return false;
    return ui->tap(items[0]);
  }
  static std::string text(const char* key) { return IMBundleManager::localizedText(key); }
  bool isOpen(const std::shared_ptr<EditInfoViewController>& page) const {
    return nav->topViewController() == page;
  }

  std::shared_ptr<plat::ViewController> root;
  std::shared_ptr<plat::NavigationController> nav;
  Strings finished;
};

// Types 1 and 3 can be submitted at once, whatever the role. Types 2 and 4 show no button to role
// 1 and an edit button to roles 2 and 3. Type 1 uses the one-line field in its background view,
// the others the text view, and only type 3 starts with the line visible.
TEST_F(EditInfoViewControllerTest, HeaderButtonFollowsKindAndRole) {
  constexpr const char* kSubmit = "general_bottom_icon_erp_normal.png";
  constexpr const char* kEdit = "general_top_icon_writing_normal.png";
  struct Case {
    std::int64_t type;
    std::int64_t role;
    const char* button;
  };
  for (const Case& c : {Case{1, 1, kSubmit}, Case{3, 1, kSubmit}, Case{2, 1, ""}, Case{4, 1, ""},
                        Case{2, 2, kEdit}, Case{4, 3, kEdit}}) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.role));
    const auto page = open(c.type, c.role, "old", 50);
    EXPECT_EQ(headerButton(page), c.button);
    EXPECT_EQ(page->textView()->isHidden(), c.type == 1);
    EXPECT_EQ(page->backGroundView()->isHidden(), c.type != 1);
    EXPECT_EQ(page->lineView()->isHidden(), c.type != 3);
  }
}

// The same header button has two jobs here. The first press unlocks the text, shows the counter
// and shrinks the text view to 116 points; only the second hands the text over.
TEST_F(EditInfoViewControllerTest, FirstPressOnAnIntroductionOnlyEntersEditMode) {
  const auto page = open(4, 3, "About us", 50);
  EXPECT_FALSE(page->textView()->isEditable());
  EXPECT_TRUE(page->countlabel()->isHidden());
  EXPECT_EQ(page->textView()->frame().size.height, page->view()->bounds().size.height - 64);
  ASSERT_TRUE(pressHeader(page));
  EXPECT_TRUE(page->isEditing());
  EXPECT_TRUE(page->textView()->isEditable());
  EXPECT_TRUE(page->textView()->isFirstResponder());
  EXPECT_FALSE(page->countlabel()->isHidden());
  EXPECT_FALSE(page->lineView()->isHidden());
  EXPECT_EQ(page->textView()->frame().size.height, 116);
  EXPECT_EQ(headerButton(page), "general_bottom_icon_erp_normal.png");
  // Nothing may be submitted by the press that opens editing.
  EXPECT_TRUE(finished.empty());
  ASSERT_TRUE(ui->type(page->textView(), "!"));
  ASSERT_TRUE(pressHeader(page));
  EXPECT_EQ(finished, Strings{"About us!"});
}

// The limit of 18 counts UTF-16 units. Twelve letters, four more and an emoji of two units make
// exactly 18, although that is 17 characters and 20 bytes in UTF-8.
TEST_F(EditInfoViewControllerTest, TheFieldRefusesWhatPassesTheLimitAndCountsWhatIsLeft) {
  const auto page = open(1, 0, "", 18);
  const auto field = page->textField();
  EXPECT_EQ(page->countlabel()->text(), "18");
  EXPECT_FALSE(page->labelTip()->isHidden());
  ASSERT_TRUE(ui->type(field, "abcdefghijkl"));
  EXPECT_TRUE(page->labelTip()->isHidden());
  // Twelve units plus ten would be 22. The field keeps its text instead of taking the first six
  // letters.
  field->insertText("abcdefghij");  // a paste that would pass the limit is refused whole
  EXPECT_EQ(field->text(), "abcdefghijkl");
  ASSERT_TRUE(ui->type(field, "mnop"));
  ASSERT_TRUE(ui->type(field, "😀"));  // two units
  EXPECT_EQ(plat::text::utf16Length(field->text()), 18u);
  EXPECT_EQ(page->countlabel()->text(), "0");
  EXPECT_EQ(page->countlabel()->textColor(), plat::Color::redColor());
  // Typing counts as done even when the field refuses the letter, so the length is what shows the
  // refusal.
  ASSERT_TRUE(ui->type(field, "x"));
  EXPECT_EQ(plat::text::utf16Length(field->text()), 18u);
  // One delete removes the whole emoji, so two units become free and the counter turns grey again.
  field->deleteBackward();
  EXPECT_EQ(page->countlabel()->text(), "2");
  EXPECT_EQ(page->countlabel()->textColor(), *qyv_colorWithHexString("#878787"));

  // The clear button empties the field and shows the placeholder again.
  ASSERT_TRUE(ui->tap(page->button())) << ui->lastFailure();
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(page->countlabel()->text(), "18");
  EXPECT_FALSE(page->labelTip()->isHidden());
}

// Ordinary input past the limit is refused, but text still being composed has to be left alone, or
// input methods would break. The limit is therefore applied by cutting once the composition is
// committed.
TEST_F(EditInfoViewControllerTest, TheTextViewCutsACommittedCompositionOnACodePointBoundary) {
  const auto page = open(3, 0, "", 5);
  const auto view = page->textView();
  ASSERT_TRUE(ui->type(view, "abc"));
  view->insertText("def");  // refused like the field
  EXPECT_EQ(view->text(), "abc");
  view->setMarkedText("defg");
  EXPECT_EQ(view->text(), "abcdefg");  // left alone while composing
  view->unmarkText();
  // Seven units are cut to the limit of five.
  EXPECT_EQ(view->text(), "abcde");
  EXPECT_EQ(page->countlabel()->text(), "0");

  view->setText("abcd");
  // The caret goes to the end, so the composed text is appended and not put in front.
  view->setSelectedRange({4, 0});
  view->setMarkedText("x😀");
  // Four units, one letter and an emoji make seven. The letter is the fifth unit, so the cut falls
  // cleanly before the emoji.
  view->unmarkText();
  // Five units would split the emoji: the cut keeps four.
  EXPECT_EQ(view->text(), "abcdx");
  view->setText("abc");
  view->setSelectedRange({3, 0});
  view->setMarkedText("d😀");
  // Here the emoji takes units five and six. Keeping five would leave half of it, so the result
  // stops at four units, one below the limit.
  view->unmarkText();
  EXPECT_EQ(view->text(), "abcd");
  // Half an emoji has no valid UTF-8 form, so this would expose a cut through the middle.
  EXPECT_TRUE(plat::text::isValidUTF8(view->text()));
}

// Each refusal shows its own toast, calls no block and leaves the page on top.
TEST_F(EditInfoViewControllerTest, SubmitChecksInOrderAndKeepsThePageOpenOnEachRefusal) {
  // Over the limit from the start: a negative count in red, and the exceed toast.
  const auto page = open(3, 0, "0123456789", 8);
  EXPECT_EQ(page->countlabel()->text(), "-2");
  EXPECT_EQ(page->countlabel()->textColor(), plat::Color::redColor());
  // The text is both unchanged and too long. The toast names the limit, so length is checked
  // before the no-modification rule.
  ASSERT_TRUE(pressHeader(page));
  EXPECT_EQ(hudTexts(page->view()), Strings{"at most 8"});
  EXPECT_TRUE(isOpen(page));

  // Offline: only the network toast, and editing ends with the text as typed.
  page->textView()->setText("012345");
  page->textView()->becomeFirstResponder();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  ASSERT_TRUE(pressHeader(page));
  EXPECT_FALSE(page->textView()->isFirstResponder());
  // This toast is looked up on the window, whereas the other refusals appear on the page's own
  // view.
  EXPECT_EQ(hudTexts(window), Strings{text("Common_msg_Network_DisConnect")});
  EXPECT_EQ(page->textView()->text(), "012345");
  // Without the connection the next press would stop at the network check and never reach the
  // comparison with the old text.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);

  // Unchanged.
  page->textView()->setText("0123456789");
  page->textView()->setText("");
  // A new page starts and stays empty, so the submitted text equals the one it was opened with.
  const auto empty = open(3, 0, "", 8);
  ASSERT_TRUE(pressHeader(empty));
  EXPECT_EQ(hudTexts(empty->view()), Strings{text("EdinInfoViewController_No_Modification")});
  EXPECT_TRUE(isOpen(empty));
  EXPECT_TRUE(finished.empty());
}

// The minimum depends on the title: it applies only when the title holds the announcement word.
// Each text is tried under such a title, where it is refused, and under a plain one, where it
// passes.
TEST_F(EditInfoViewControllerTest, AnnouncementsNeedMoreThanFourteenUnitsAfterTrimming) {
  const std::string announcement = "Group " + text(EditInfoViewController::kAnnouncementKey);
  struct Case {
    const char* typed;
    const char* toast;  // under the announcement title; other titles accept the text
  };
  for (const Case& c :
       {Case{"   \n\t  ", "EditInfoViewController_progressHUD_content_no_empty"},
        Case{"  12345678901234  ", "EditInfoViewController_progressHUD_content_words_limit"}}) {
    SCOPED_TRACE(c.typed);
    const auto strict = open(3, 0, "", 100, announcement);
    strict->textView()->setText(c.typed);
    ASSERT_TRUE(pressHeader(strict));
    EXPECT_EQ(hudTexts(strict->view()), Strings{text(c.toast)});
    EXPECT_TRUE(isOpen(strict));
    EXPECT_TRUE(finished.empty());

    const auto plain = open(3, 0, "", 100, "Note");
    plain->textView()->setText(c.typed);
    ASSERT_TRUE(pressHeader(plain));
    // The page leaves with an animation, so the stack is checked only after it has ended.
    ui->runAnimations();
    // Trimming serves the check only; the block receives the text with its spaces.
    EXPECT_EQ(finished, Strings{c.typed});
    EXPECT_FALSE(isOpen(plain));
    EXPECT_EQ(nav->topViewController(), root);
    // The list is shared by both rounds, and the next one expects it to be empty.
    finished.clear();
  }
  // Fifteen units pass, and the block gets the text untrimmed.
  const auto page = open(2, 2, "old", 100, announcement);
  // Type 2 opens read-only, so this press enters edit mode and the one after the new text submits
  // it.
  ASSERT_TRUE(pressHeader(page));
  page->textView()->setText(" 123456789012345 ");
  ASSERT_TRUE(pressHeader(page));
  ui->runAnimations();
  EXPECT_EQ(finished, Strings{" 123456789012345 "});
  EXPECT_EQ(nav->topViewController(), root);
}

// A touch 45 points below the 64 at the top keeps the keyboard and one at 55 hides it, so the
// dividing line lies between them and the field itself can still be touched.
TEST_F(EditInfoViewControllerTest, ATapBelowTheTopHidesTheKeyboardAndTheClearButton) {
  const auto page = open(1, 0, "name", 20);
  ASSERT_TRUE(page->textField()->isFirstResponder());
  EXPECT_FALSE(page->button()->isHidden());
  ASSERT_TRUE(ui->press(page->view(), plat::Point{200, 64 + 45}));
  ui->lift();
  EXPECT_TRUE(page->textField()->isFirstResponder());
  ASSERT_TRUE(ui->press(page->view(), plat::Point{200, 64 + 55}));
  ui->lift();
  EXPECT_FALSE(page->textField()->isFirstResponder());
  EXPECT_TRUE(page->button()->isHidden());
  // The return key submits.
  page->textField()->becomeFirstResponder();
  ASSERT_TRUE(ui->type(page->textField(), "s"));
  ASSERT_TRUE(ui->pressReturn(page->textField()));
  ui->runAnimations();
  EXPECT_EQ(finished, Strings{"names"});
}

}  // namespace

namespace {

// The notice editor's minimum applies only when the notice page's title holds the announcement
// word: the shipped texts must keep it so in every language.
class EditInfoShippedTextsTest : public EditInfoViewControllerTest {};

// Ties the shipped texts to the title rule: if a translation of the page title lost the
// announcement word, the minimum length would silently stop applying in that language.
TEST_F(EditInfoShippedTextsTest, TheShippedAnnouncementTitleHoldsTheAnnouncementWord) {
  for (const char* language : {"zh-Hans-CN", "en-US"}) {
    SCOPED_TRACE(language);
    auto facts = plat::Device::current();
    facts.preferredLanguages = {language};
    plat::Device::set(facts);
    plat::Bundle::main().setResourcePath(campus::test::shippedResources());
    // The language and resource path are set first and the loaded texts reset afterwards, so the
    // lookups below read the shipped texts in this language.
    resetResources();
    const std::string title = text("GroupChatManageViewController_lb_Title_GroupAnnouncements");
    const std::string word = text(EditInfoViewController::kAnnouncementKey);
    // The word must be a real text. If the lookup gave back the key itself, the search below would
    // say nothing about the translation.
    EXPECT_NE(word, EditInfoViewController::kAnnouncementKey);
    EXPECT_NE(title.find(word), std::string::npos) << title << " / " << word;
    const auto page = open(2, 3, "", 100, title);
    ASSERT_TRUE(pressHeader(page));
    // Five units are below the minimum, so the toast proves that the real title switches the rule
    // on.
    page->textView()->setText("short");
    ASSERT_TRUE(pressHeader(page));
    EXPECT_EQ(hudTexts(page->view()),
              Strings{text("EditInfoViewController_progressHUD_content_words_limit")});
  }
}

}  // namespace
