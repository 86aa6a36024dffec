/*
 * Drives the compose page through its buttons, alerts and notifications and checks what comes out:
 * the calls recorded in sent and comments, the stored drafts, the page on top of the navigation
 * stack and the frames of the views. A typical test opens a page, types or attaches something,
 * then presses send or leaves, and reads those records. Settings, the signed-in user,
 * reachability, drafts and the notification center are reached through static calls rather than
 * through the page. What decides how a page is built, such as the circle host or the organisation
 * ids, is therefore set before open().
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "ComposeFixture.h"
#include "platform/app/Application.h"
#include "platform/base/Text.h"
#include "social/microblog/common/MicroBlogVersionLogic.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "support/RefusedWrite.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVPersonChange.h"
#include "uikit/QYVToastHud.h"

namespace {

using Page = MicroBlogEditViewController;
using namespace std::chrono_literals;

class EditPageTest : public ComposeTest {
 protected:
  // withLocation is handed on to ComposeTest; the default leaves it off, and
  // EditPageWithLocationTest below turns it on for the tests that need the location button.
  explicit EditPageTest(bool withLocation = false) : ComposeTest(withLocation) {
    // Texts that show where their numbers go, and the counter's two colours.
    const auto strings = std::filesystem::path(f.resources()) /
                         "MicroBlogComponentBundle.bundle/zh-Hans.lproj/Localizable.strings";
    // Appends, so the entries already in the table stay. The stream is a temporary: it is flushed
    // and closed at the end of this statement, before the cache is cleared, so the next lookup
    // reads the complete file.
    std::ofstream(strings, std::ios::app) << R"(
"MicroBlogEditDecorator.prepareMicroBlogText1" = "at most %d";
"MicroblogEditViewController.NotShowLocation" = "hidden";
"Microblog_Common_Open" = "公开";
)";
    // Without this, a table read earlier in the run could still answer and the three texts above
    // would not be found.
    plat::LocalizedStrings::clearCache();
    f.write("rar.od.irodov.weibo_skin.bundle/color.plist",
            plist("<dict><key>color_3</key><string>#3366CC</string><key>color_4</key><string>#999999</string>"
                  "<key>microblog_edit_count_over_color</key><string>#FF0000</string></dict>"));
  }

  // Copies the current settings and changes only the circle host, so the other values survive.
  // Call it before opening a page: in the layout test a page opened before the switch has the low
  // status bar, and one opened after it has the circle button.
  static void useCircles(bool on) {
    auto values = MicroBlogComponentSettings::current();
    values.PROPERTY_USER_CIRCLE_HOST =
        on ? std::optional<std::string>("http://127.0.0.1/circles") : std::nullopt;
    MicroBlogComponentSettings::set(values);
  }
  // The result says only that the tap landed, not that anything was sent: offline or signed out it
  // is true as well. Check sent or comments for the outcome.
  bool pressSend(const std::shared_ptr<Page>& page) {
    const bool tapped = ui.tap(page->sendButton());
    settle();
    return tapped;
  }
  // Empty when no message is showing. The main label is preferred and the details label is read
  // only when the main one is empty, so a test need not know which of the two the page filled.
  std::string messageHud() const {
    const auto hud = QYVMessageHud::instance()->findHud();
    if (!hud || !hud->isShown()) return "";
    return hud->labelText().empty() ? hud->detailsLabelText() : hud->labelText();
  }
  // Looks in the drafts file only. The tests use "0" as the key of an ordinary new post and the
  // topic text, such as "#run#", for a topic page. Comment drafts are kept elsewhere, under the id
  // of the post.
  static std::optional<std::string> draft(const std::string& key) {
    return MicroBlogComponentHelper::getTextBlogDraftWithKey(key);
  }
};

// The location button appears on the status bar only with this fixture, so tests that look at that
// button or at its place derive from here.
class EditPageWithLocationTest : public EditPageTest {
 protected:
  EditPageWithLocationTest() : EditPageTest(true) {}
};

// ---- types

TEST_F(EditPageWithLocationTest, AForwardQuotesWhatItForwardsUnderTheWords) {
  const auto forwarded = std::make_shared<UIMicroblogInfo>();
  forwarded->microblog.microBlogID = "p9";
  // The tag carries the uid, but the quote has to show the display name alone, so the expected
  // text has "@Alice" without the 1001. The "@Li：" in front comes from the user name given to the
  // constructor, not from the forwarded post.
  forwarded->microblog.content = "Lunch with <M 1001>@Alice</M>?";
  const auto page = open(Page::initForForwardMicroblogNew(forwarded, 5, "Li"));
  const auto quote = page->forwardQuoteLabel();
  ASSERT_TRUE(quote);
  EXPECT_EQ(quote->text(), "@Li：Lunch with @Alice?");
  ASSERT_TRUE(quote->superview());
  // Compared through the superview because the label's own frame is relative to its container; the
  // container is what has to start at or below the bottom of the text area.
  EXPECT_GE(quote->superview()->frame().minY(), page->inputAreaView()->frame().maxY());
  EXPECT_FALSE(open(Page::initForCommentMicroblog(post("p1", 2)))->forwardQuoteLabel()) << "only a forward";
}

TEST_F(EditPageWithLocationTest, EachConstructorGivesItsTypeTitleLimitToolsAndStatusButtons) {
  // Circles are on and the fixture has a location, so a page that can show the status buttons
  // shows both. One flag per case is then enough to check the two buttons and the bar's height.
  useCircles(true);
  CmtIrtComment comment;
  comment.uuid = "c1";
  struct Case {
    std::function<std::shared_ptr<Page>()> make;
    std::uint64_t type;
    std::string title;
    std::uint64_t limit, tools;
    bool buttons;
  };
  const auto forwarded = std::make_shared<UIMicroblogInfo>();
  const std::vector<Case> cases = {
      {[] { return Page::init(); }, 0, Page::kNewTitleKey, 2000, 54, true},
      {[] { return Page::initForCreateNewMicroblog(); }, 0, Page::kNewTitleKey, 2000, 54, true},
      {[&] { return Page::initForForwardMicroblogNew(forwarded, 5, "Li"); }, 1, Page::kForwardTitleKey, 140,
       20, true},
      {[] { return Page::initForCommentMicroblog(post("p1", 2)); }, 2, Page::kCommentTitleKey, 140, 20,
       false},
      {[&] { return Page::initForReplyWithMicroblog(post("p1", 2), comment, 5, "Li"); }, 3,
       Page::kCommentTitleKey, 140, 20, false},
      {[] { return Page::initNewTopicMicroblog("运动"); }, 4, Page::kNewTitleKey, 2000, 54, true},
      {[] { return Page::initWithContent("hello"); }, 4, Page::kNewTitleKey, 2000, 54, true},
  };
  // The pass without the component has to come first: it is registered once and stays for the
  // whole second pass, in which each kind is opened again.
  for (const bool withIM : {false, true}) {
    if (withIM) components->registerComponent(std::make_shared<StandInPageComponent>(), "zad.av.uvariz.ed");
    for (const auto& c : cases) {
      const auto page = open(c.make());
      SCOPED_TRACE(std::to_string(c.type) + (withIM ? " with IM" : ""));
      EXPECT_EQ(page->microBlogEditType(), c.type);
      EXPECT_EQ(page->navigationItem().title(), c.title);
      EXPECT_EQ(page->kMaxCreatePostCount(), c.limit);
      // The mask is a sum of bits. 54 is 32+16+4+2 and 20 is 16+4; neither holds 8, so adding 8
      // sets exactly one more bit, giving 62 and 28.
      EXPECT_EQ(page->toolMask(), withIM ? c.tools + 8 : c.tools);
      EXPECT_EQ(page->microBlogEditDecorator()->editNodeType(), page->toolMask());
      EXPECT_EQ(page->circleSelectButton() != nullptr, c.buttons);
      EXPECT_EQ(page->lbsAddressButton() != nullptr, c.buttons);
      EXPECT_EQ(page->statusButtonView()->frame().height(), c.buttons ? 82 : 51);
      EXPECT_EQ(page->navigationItem().rightBarButtonItem(), page->sendButton());
      // Takes the page off again so that the next case opens from the root and not on top of the
      // previous page.
      nav->popViewController(false);
      ui.settle();
    }
  }
  // Given content gets one space behind it, so that typing goes on after a gap; blank content is
  // left as it is, and a topic name is wrapped in "#" on both sides.
  EXPECT_EQ(Page::initWithContent("hello")->topicName(), "hello ");
  EXPECT_EQ(Page::initWithContent(" \n")->topicName(), " \n");
  EXPECT_EQ(Page::initNewTopicMicroblog("运动")->topicName(), "#运动#");
}

// The argument's key chooses the kind: "forwardMicroblog" gives type 1, "commentMicroblog" type 2,
// "content" a page with given text, and an empty dictionary a plain post. A reply without its
// comment yields null instead of a page of some other kind.
TEST_F(EditPageTest, TheScreenTableMakesEachKindFromItsArguments) {
  // Comes first because create() below finds the page by kScreenName.
  Page::registerScreens();
  auto forwarded = std::make_shared<UIMicroblogInfo>();
  forwarded->microblog = post("p9", 3);
  const auto forward = std::dynamic_pointer_cast<Page>(MicroblogScreenFactory::create(
      Page::kScreenName, plat::Value::dictionary({{"forwardMicroblog", plat::Value(forwarded)},
                                                  {"userId", 3},
                                                  {"userName", "Wu"},
                                                  {"orgId", 4},
                                                  {"vOrgId", 6}})));
  ASSERT_NE(forward, nullptr);
  EXPECT_EQ(forward->microBlogEditType(), 1u);
  // Compares pointers: the page keeps the very object it was given, not a copy of it.
  EXPECT_EQ(forward->uiRootMicroblog(), forwarded);
  EXPECT_EQ(forward->userName(), "Wu");
  EXPECT_EQ(forward->orgId(), 4u);
  EXPECT_EQ(forward->vOrgId(), 6u);
  const auto comment = std::dynamic_pointer_cast<Page>(MicroblogScreenFactory::create(
      Page::kScreenName, plat::Value::dictionary({{"commentMicroblog", plat::Value(forwarded)}})));
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->microBlogEditType(), 2u);
  // The argument is a UIMicroblogInfo, but a comment page works on the post inside it, hence the
  // check on the id of microblog().
  EXPECT_EQ(comment->microblog()->microBlogID, "p9");
  const auto given = std::dynamic_pointer_cast<Page>(
      MicroblogScreenFactory::create(Page::kScreenName, plat::Value::dictionary({{"content", "hi"}})));
  EXPECT_EQ(given->topicName(), "hi ");
  const auto plain = std::dynamic_pointer_cast<Page>(
      MicroblogScreenFactory::create(Page::kScreenName, plat::Value::dictionary()));
  EXPECT_EQ(plain->microBlogEditType(), 0u);
  // A reply needs its comment.
  EXPECT_EQ(MicroblogScreenFactory::create(
                Page::kScreenName, plat::Value::dictionary({{"replyMicroblog", plat::Value(forwarded)}})),
            nullptr);
}

// ---- drafts

TEST_F(EditPageTest, ATextOnlyPostIsKeptAsADraftAndComesBackWithDisplayNames) {
  auto page = open(Page::init());
  type(page, "hi ");
  // The pick inserts "@Li" and a space and notes the uid 5 for that name, so the text becomes "hi
  // @Li bye" after the next line.
  page->didSelectedAtComplete(5, "Li");
  type(page, "bye");
  leave(page);
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_TRUE(isShown(root));
  // The draft keeps the tag and not just the name. With the bare "@Li" the uid would be lost, and
  // a post sent after reopening could not say who was meant.
  EXPECT_EQ(draft("0"), "hi <M 5>@Li</M> bye");

  page = open(Page::init());
  EXPECT_EQ(page->inputAreaView()->text(), "hi @Li bye");
  // Loading the draft fills the dictionary again, which is what lets the page turn "@Li" back into
  // its tag when it sends.
  EXPECT_EQ(page->atNamesDictionary().at("@Li"), "<M 5>@Li</M>");
  // Measured on the text shown, not on the longer tagged draft: "hi @Li bye" is ten narrow
  // characters, counted as 5, so 1995 are left.
  EXPECT_EQ(page->countLabel()->text(),
            std::to_string(2000 - Page::lengthOfContentInMicroBlog("hi @Li bye")));
  // Text given by the opener wins over the draft.
  auto given = Page::init();
  given->setContentOut("from <M 6>@Wu</M>");
  given = open(given);
  EXPECT_EQ(given->inputAreaView()->text(), "from @Wu");
}

// The drafts file cannot be written: leaving keeps no draft, and a toast says the change was not
// saved (the page is gone by then).
TEST_F(EditPageTest, ADraftTheDiskRefusesIsSaidOnLeaving) {
  auto page = open(Page::init());
  type(page, "hi");
  // Lives to the end of the test, so the file is still refused while leave() tries to save.
  support::RefusedFile refused(MicroBlogComponentHelper::textBlogDraftsFilePath());
  leave(page);
  EXPECT_FALSE(draft("0"));
  EXPECT_EQ(support::hudTexts(QYVToastHud::applicationWindow()),
            std::vector<std::string>{QYVPersonChange::notSavedText()});
}

// The post goes, but the disk refuses to write the drafts without its draft (a file-size limit
// stands for a full disk): the posted text would come back at the next compose, so the window
// says it was not saved.
TEST_F(EditPageTest, ADraftClearTheDiskRefusesIsSaidOnSending) {
  ASSERT_TRUE(MicroBlogComponentHelper::saveTextBlogDraft(std::string("posted"), "0"));
  // Makes the rewritten file too big for the 1024-byte limit below. Removing the draft "0" alone
  // would leave a small file that could still be written; with these 4096 characters kept, the
  // write has to fail.
  ASSERT_TRUE(MicroBlogComponentHelper::saveTextBlogDraft(std::string(4096, 'x'), "another"));
  auto page = open(Page::init());
  ASSERT_EQ(page->inputAreaView()->text(), "posted");
  // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignored, the write
  // fails with an error instead, and that is what the page has to handle.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Lowers only the soft limit. The hard limit stays as it was, so the process may raise the soft
  // one again without special rights.
  const rlimit lowered{1024, limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
  // The low limit covers nothing but this tap, so the draft has to be cleared within the tap
  // itself. If clearing moved to a later step, the write would succeed and the checks below would
  // fail. The tap's result is checked only after the limit is back, as a failed assertion leaves
  // the test at once.
  const bool tapped = ui.tap(page->sendButton());
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::signal(SIGXFSZ, previous);
  ASSERT_TRUE(tapped) << ui.lastFailure();
  settle();
  ASSERT_EQ(sent->posts.size(), 1u);
  EXPECT_EQ(sent->posts[0].content, "posted");
  // The post went out, yet its draft is still stored, since the failed write left the old one in
  // place. This is the state the toast warns about.
  EXPECT_EQ(draft("0"), "posted");
  EXPECT_EQ(support::hudTexts(QYVToastHud::applicationWindow()),
            std::vector<std::string>{QYVPersonChange::notSavedText()});
}

TEST_F(EditPageTest, LeavingAPostWithAPictureAsksAndConfirmingKeepsNoDraft) {
  auto page = open(Page::init());
  type(page, "words");
  pick(page, 1);
  leave(page);
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, Page::kGoBackMessageKey);
  // The order matters to the rest of the test: button 0 stays on the page and button 1 leaves it.
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{Page::kCancelKey, Page::kConfirmKey}));
  // Staying brings the panel back and the button on.
  ASSERT_TRUE(ui.pressAlertButton(0));
  settle();
  EXPECT_TRUE(isShown(page));
  EXPECT_TRUE(page->sendButton()->isEnabled());
  EXPECT_TRUE(page->microBlogEditDecorator()->isEditModel());

  leave(page);
  ASSERT_TRUE(ui.pressAlertButton(1));
  EXPECT_TRUE(isShown(page));  // the pop waits 0.2 s
  settle();
  EXPECT_TRUE(isShown(root));
  // The page had the text "words", but leaving after the question drops the text together with the
  // picture; only a post of text alone is kept.
  EXPECT_EQ(draft("0"), std::nullopt);

  // A forward always asks.
  const auto forward = open(Page::initForForwardMicroblogNew(std::make_shared<UIMicroblogInfo>(), 5, "Li"));
  leave(forward);
  EXPECT_TRUE(ui.currentAlert());
}

TEST_F(EditPageTest, ACommentDraftLivesForTheRunAndIsGoneOnceSent) {
  auto page = open(Page::initForCommentMicroblog(post("p1", 2)));
  type(page, "nice");
  leave(page);
  EXPECT_TRUE(isShown(root));
  // Keyed by the id of the post, so the new page for "p1" below finds it although it is a
  // different page object.
  EXPECT_EQ(MicroBlogComponentHelper::getCommentDraftWithKey("p1"), "nice");
  EXPECT_EQ(draft("p1"), std::nullopt);  // never in the drafts file

  page = open(Page::initForCommentMicroblog(post("p1", 2)));
  EXPECT_EQ(page->inputAreaView()->text(), "nice");
  EXPECT_TRUE(pressSend(page));
  EXPECT_TRUE(isShown(root));
  page = open(Page::initForCommentMicroblog(post("p1", 2)));
  // Opened for the same post once more: an empty text shows that sending removed the draft and not
  // merely ignored it.
  EXPECT_EQ(page->inputAreaView()->text(), "");
}

TEST_F(EditPageTest, TextIsWrittenInThePostPagesSizeWhereTheSkinGivesNone) {
  // Both pages are opened before the first check, because the braces build the whole list first.
  // The comment page has to match the post page although their limits and tools differ.
  for (const auto& page : {open(Page::initForCommentMicroblog(post("p1", 2))), open(Page::init())})
    EXPECT_EQ(page->inputAreaView()->font().pointSize(), Page::kTextFontFallbackSize);
}

TEST_F(EditPageTest, AFailedCommentKeepsItsTextAsADraftOnLeaving) {
  comments->fail = true;
  auto page = open(Page::initForCommentMicroblog(post("p1", 2)));
  type(page, "kept");
  EXPECT_TRUE(pressSend(page));
  EXPECT_TRUE(isShown(page));
  // After a failure the button must work again, otherwise the user could not retry with the text
  // that is still there.
  EXPECT_TRUE(page->sendButton()->isEnabled());
  EXPECT_EQ(page->inputAreaView()->text(), "kept");
  leave(page);
  EXPECT_EQ(MicroBlogComponentHelper::getCommentDraftWithKey("p1"), "kept");
}

TEST_F(EditPageTest, LeavingTheApplicationSavesTheDraftAndComingBackReopensThePanel) {
  const auto page = open(Page::initNewTopicMicroblog("run"));
  EXPECT_EQ(page->inputAreaView()->text(), "#run#");
  type(page, " today");
  ASSERT_TRUE(page->inputAreaView()->isFirstResponder());
  const auto center = plat::NotificationCenter::defaultCenter();
  center->post(plat::kApplicationWillResignActiveNotification, {}, {});
  ui.settle();
  // Saved while the page is still open, so the text is not lost if the application is never
  // resumed. The key is the topic text the page was opened with, not the text as it stands now.
  EXPECT_EQ(draft("#run#"), "#run# today");
  EXPECT_FALSE(page->inputAreaView()->isFirstResponder());
  EXPECT_FALSE(page->microBlogEditDecorator()->isEditModel());
  center->post(plat::kApplicationDidBecomeActiveNotification, {}, {});
  settle();
  // The page remembers that the keyboard was up: becoming active gives the focus back without a
  // tap.
  EXPECT_TRUE(page->inputAreaView()->isFirstResponder());
  // A topic page shows its draft next time.
  nav->popViewController(false);
  ui.settle();
  EXPECT_EQ(open(Page::initNewTopicMicroblog("run"))->inputAreaView()->text(), "#run# today");
}

// ---- sending

TEST_F(EditPageTest, SignedOutTheSendButtonOpensTheLoginPageOnly) {
  const auto page = open(Page::init());
  type(page, "hello");
  // Signed out only after the page is open and holds text, so the login check tried here is the
  // one made when send is pressed.
  UCManager::setCurrentUser(nullptr);
  EXPECT_TRUE(pressSend(page));
  ASSERT_EQ(pageRecord().opened.size(), 1u);
  EXPECT_EQ(pageRecord().opened[0].first, Page::kLoginPage);
  const auto& param = pageRecord().opened[0].second;
  ASSERT_TRUE(param.isDictionary());
  // Exactly one entry: the login page is told which page asked for it and nothing about the post.
  EXPECT_EQ(param.asDictionary()->size(), 1u);
  EXPECT_EQ(param[Page::kSourceControllerKey].asObject(), page);
  EXPECT_TRUE(sent->posts.empty());
  EXPECT_TRUE(isShown(page));
  EXPECT_EQ(page->inputAreaView()->text(), "hello");
}

TEST_F(EditPageTest, OverTheLimitTheCounterGoesNegativeAndSendingOnlyAlerts) {
  const auto page = open(Page::initForCommentMicroblog(post("p1", 2)));
  // Rounding is part of the case: 281 narrow characters make 140.5 and the wide one adds 1, so
  // 141.5 counts as 142. Against the limit of 140 the counter shows -2.
  type(page, std::string(281, 'a') + "微");
  EXPECT_EQ(Page::lengthOfContentInMicroBlog(page->inputAreaView()->text()), 142u);
  EXPECT_EQ(page->countLabel()->text(), "-2");
  EXPECT_EQ(page->countLabel()->textColor(),
            *MicroBlogComponentHelper::colorWithKey(Page::kCounterOverColorKey));
  // The button stays on over the limit so that pressing it can explain the problem. It is off only
  // while the alert is up and comes back on once the alert is closed.
  EXPECT_TRUE(page->sendButton()->isEnabled());
  EXPECT_TRUE(pressSend(page));
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, Page::kTooLongTitleKey);
  EXPECT_EQ(alert->message, "at most 140");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{Page::kTooLongButtonKey});
  EXPECT_FALSE(page->sendButton()->isEnabled());
  ASSERT_TRUE(ui.pressAlertButton(0));
  settle();
  EXPECT_TRUE(page->sendButton()->isEnabled());
  EXPECT_TRUE(comments->bodies.empty());
  EXPECT_TRUE(isShown(page));
  // Back under the limit the counter shows the rest in the plain colour.
  page->inputAreaView()->setText("ab");
  // The text was set from code, not typed, so the test asks for the update itself. "ab" counts 1,
  // which leaves 139.
  page->refreshCountLabelAndSendButton(*page->inputAreaView());
  EXPECT_EQ(page->countLabel()->text(), "139");
  EXPECT_EQ(page->countLabel()->textColor(), *MicroBlogComponentHelper::colorWithKey(Page::kCounterColorKey));
}

TEST_F(EditPageTest, TheSendButtonNeedsTextOrAttachmentsExceptForForwards) {
  const auto page = open(Page::init());
  EXPECT_FALSE(page->sendButton()->isEnabled());
  type(page, " \n ");
  // Blank text counts as no text. The picture alone is what turns the button on next.
  EXPECT_FALSE(page->sendButton()->isEnabled());
  pick(page, 1);
  EXPECT_TRUE(page->sendButton()->isEnabled());
  // Pictures with a blank text send the picture text.
  EXPECT_TRUE(pressSend(page));
  ASSERT_EQ(sent->posts.size(), 1u);
  EXPECT_EQ(sent->posts[0].content, Page::kAttachOnlyContentKey);
  EXPECT_EQ(sent->posts[0].attachments, 1u);

  const auto forward = open(Page::initForForwardMicroblogNew(std::make_shared<UIMicroblogInfo>(), 5, "Li"));
  EXPECT_TRUE(forward->sendButton()->isEnabled());
  EXPECT_TRUE(pressSend(forward));
  ASSERT_EQ(sent->posts.size(), 2u);
  // A forward may be sent without words, but its content is not left empty: it gets a text of its
  // own, different from the one used for a post with only attachments.
  EXPECT_EQ(sent->posts[1].content, Page::kEmptyForwardKey);
}

TEST_F(EditPageTest, OfflineOnlyTheHintShows) {
  const auto page = open(Page::init());
  type(page, "hello");
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  EXPECT_TRUE(pressSend(page));
  EXPECT_EQ(messageHud(), "network error");
  EXPECT_TRUE(sent->posts.empty());
  EXPECT_TRUE(isShown(page));
  // Nothing was sent and the page stays, so the button must still be usable when the network is
  // back.
  EXPECT_TRUE(page->sendButton()->isEnabled());
}

TEST_F(EditPageTest, AVideoOnMobileDataAsksFirst) {
  const auto page = open(Page::init());
  type(page, "clip");
  attachVideo(page);
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  EXPECT_TRUE(pressSend(page));
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, Page::kCellularTitleKey);
  EXPECT_EQ(alert->message, Page::kCellularMessageKey);
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{Page::kCancelKey, Page::kConfirmKey}));
  ASSERT_TRUE(ui.pressAlertButton(0));
  settle();
  EXPECT_TRUE(sent->posts.empty());
  EXPECT_TRUE(page->sendButton()->isEnabled());
  // Declining is not remembered: the second press has to ask again, and only then is the
  // confirming button pressed.
  EXPECT_TRUE(pressSend(page));
  ASSERT_TRUE(ui.pressAlertButton(1));
  settle();
  ASSERT_EQ(sent->posts.size(), 1u);
  EXPECT_EQ(sent->posts[0].attachments, 1u);
  EXPECT_TRUE(isShown(root));
}

TEST_F(EditPageTest, PostsTopicPostsAndForwardsReachTheSendManagerWithTheirArguments) {
  useCircles(true);
  MicroblogServiceInfo circle;
  circle.serviceName = "Club";
  circle.serviceId = 77;
  auto page = Page::init();
  // Set before the page is opened. The circle reaches the send manager below although nobody
  // touches the circle picker.
  page->setCircleInfo(circle);
  page = open(page);
  type(page, "a [微笑] ");
  page->didSelectedAtComplete(5, "Li");
  type(page, "\nb");
  attachAudio(page);
  pick(page, 2);
  EXPECT_TRUE(pressSend(page));
  EXPECT_TRUE(isShown(root));
  ASSERT_EQ(sent->posts.size(), 1u);
  const SentPost& first = sent->posts[0];
  EXPECT_EQ(first.state, 0u);
  // Three conversions meet here: the smiley becomes its "[sys:1]" code, "@Li" its tag with uid 5,
  // and the line break arrives as "\n" although processAtMsg by itself answers "\r".
  EXPECT_EQ(first.content, "a [sys:1] <M 5>@Li</M> \nb");
  // An empty info, not nullopt: no location answer ever came to this page. Once an answer has
  // hidden the location, nullopt is sent instead, as TheLocationPageAndItsAnswer checks.
  EXPECT_EQ(first.geoInfo, MicroblogGeographyInfo{});
  EXPECT_EQ(first.attachments, 3u);  // the audio and two pictures, never the add tile
  EXPECT_EQ(first.vote, std::nullopt);
  EXPECT_EQ(first.rootUserName, "");
  EXPECT_EQ(first.rootUserID, 0u);
  ASSERT_EQ(first.circles.size(), 1u);
  EXPECT_EQ(first.circles[0].serviceId, 77u);
  EXPECT_EQ(first.rootBlog, nullptr);
  EXPECT_EQ(draft("0"), std::nullopt);

  auto topic = Page::initNewTopicMicroblog("run");
  topic->setOrgId(3);
  topic->setVOrgId(4);
  topic = open(topic);
  EXPECT_EQ(topic->circleSelectButton(), nullptr);  // circles only in the organisation's own square
  EXPECT_TRUE(pressSend(topic));
  ASSERT_EQ(sent->posts.size(), 2u);
  EXPECT_EQ(sent->posts[1].state, 4u);
  // The topic text the page opens with is enough to send; nothing was typed.
  EXPECT_EQ(sent->posts[1].content, "#run#");
  EXPECT_EQ(sent->posts[1].orgId, 3u);
  EXPECT_EQ(sent->posts[1].vOrgId, 4u);
  EXPECT_TRUE(sent->posts[1].circles.empty());

  auto forwarded = std::make_shared<UIMicroblogInfo>();
  forwarded->microblog = post("p3", 5);
  const auto forward = open(Page::initForForwardMicroblogNew(forwarded, 5, "Li"));
  type(forward, "agree");
  EXPECT_TRUE(pressSend(forward));
  ASSERT_EQ(sent->posts.size(), 3u);
  const SentPost& third = sent->posts[2];
  EXPECT_EQ(third.state, 1u);
  EXPECT_EQ(third.content, "agree");
  EXPECT_EQ(third.attachments, 0u);
  EXPECT_EQ(third.rootUserName, "Li");
  EXPECT_EQ(third.rootUserID, 5u);
  // The same object that was handed in, compared by pointer, so the send manager sees the
  // forwarded post itself.
  EXPECT_EQ(third.rootBlog, forwarded);
  EXPECT_TRUE(isShown(root));
}

TEST_F(EditPageTest, ACommentGoesToTheCommentServiceAndAnnouncesTheNewCount) {
  std::vector<MicroblogNotificationObject::Ptr> heard;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      Page::kNewCommentNotification, [&](const plat::Notification& note) {
        heard.push_back(note.object.as<MicroblogNotificationObject>());
      });
  // The uuid marks the service's answer, so the check on commentInfo below shows that the
  // announcement carries the stored comment and not the body that was sent.
  comments->answer.uuid = "new";
  auto page = Page::initForCommentMicroblog(post("p1", 2));
  page->setOrgId(3);
  page->setVOrgId(4);
  page = open(page);
  type(page, "good");
  EXPECT_TRUE(pressSend(page));
  ASSERT_EQ(comments->bodies.size(), 1u);
  const CmtIrtPostComment& body = comments->bodies[0];
  EXPECT_EQ(body.objectUID, 2u);
  EXPECT_EQ(body.objectType, "OBJECT");
  EXPECT_EQ(body.bizType, "MICROBLOG");
  EXPECT_EQ(body.objectId, "p1");
  EXPECT_EQ(body.commentContent, "good");
  // A comment on a post opened directly has the scope "0"/"0"; the reply further down takes its
  // scope from the comment it answers.
  EXPECT_EQ(body.scopeType, "0");
  EXPECT_EQ(body.scopeId, "0");
  EXPECT_EQ(body.clientType, MicroBlogVersionLogic::deviceVersion());
  EXPECT_EQ(comments->scopes[0], (std::pair<std::uint64_t, std::uint64_t>{3, 4}));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0]->microblogID, "p1");
  EXPECT_EQ(heard[0]->commentNumber, 5u);
  EXPECT_EQ(heard[0]->commentInfo->uuid, "new");
  EXPECT_TRUE(isShown(root));

  // A reply is about the comment's post, with the comment's scope.
  CmtIrtComment replied;
  replied.uuid = "c1";
  replied.objectUserID = 9;
  replied.objectID = "p2";
  replied.scopeType = "2";
  replied.scopeId = "s5";
  auto circlePost = post("p2", 9);
  // A number of its own makes the rule visible: the announced count is the post's count plus one,
  // here 11.
  circlePost.commentNumber = 10;
  const auto reply = open(Page::initForReplyWithMicroblog(circlePost, replied, 8, "Bo"));
  EXPECT_EQ(reply->inputAreaView()->text(), "MicroBlogEditDecorator.showCommentMenu1:@Bo ");
  type(reply, "yes");
  EXPECT_TRUE(pressSend(reply));
  ASSERT_EQ(comments->bodies.size(), 2u);
  EXPECT_EQ(comments->bodies[1].objectUID, 9u);
  EXPECT_EQ(comments->bodies[1].objectId, "p2");
  EXPECT_EQ(comments->bodies[1].scopeType, "2");
  EXPECT_EQ(comments->bodies[1].scopeId, "s5");
  // The name in the ready-made prefix is converted just like a picked one, so the reply says which
  // uid it answers.
  EXPECT_EQ(comments->bodies[1].commentContent, "MicroBlogEditDecorator.showCommentMenu1:<M 8>@Bo</M> yes");
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1]->microblogID, "p2");
  EXPECT_EQ(heard[1]->commentNumber, 11u);
  // The observer writes into a local vector by reference. It has to be removed before the test
  // ends, or a later notification would write into a vector that no longer exists.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// ---- layout

TEST_F(EditPageWithLocationTest, TheStatusBarAndTheTextAreaFollowTheButtonsShown) {
  const auto page = open(Page::init());
  // The keyboard came up with the page and lifted the bar; without it the bar rests on the tools.
  const double lifted = page->statusButtonView()->frame().y();
  page->swipeUp();
  ui.settle();
  EXPECT_GT(page->statusButtonView()->frame().y(), lifted);
  const plat::Size size = page->view()->bounds().size;
  EXPECT_EQ(page->statusButtonView()->frame(), (plat::Rect{0, size.height - 44 - 51, size.width, 51}));
  // The area starts at 64+10 and ends exactly where the bar begins. With a height of 667 the bar
  // lies at 572, and the area is 498 high: 74+498 = 572.
  EXPECT_EQ(page->contentScrollView()->frame(),
            (plat::Rect{5, 74, size.width - 10, size.height - 44 - 51 - 64 - 10}));
  EXPECT_EQ(page->countLabel()->text(), "2000");
  EXPECT_EQ(page->countLabel()->frame().maxX(), size.width - 13);
  EXPECT_EQ(page->countLabel()->frame().y(), 11);
  ASSERT_NE(page->lbsAddressButton(), nullptr);
  EXPECT_EQ(page->lbsAddressButton()->frame().x(), 10);
  EXPECT_EQ(page->lbsAddressButton()->frame().y(), 11);
  EXPECT_EQ(page->lbsAddressButton()->frame().maxY(), 51 - 15);
  EXPECT_LE(page->lbsAddressButton()->frame().maxX(), page->countLabel()->frame().x() - 42);
  EXPECT_EQ(page->lbsAddressButton()->titleForState(plat::kStateNormal), Page::kLocationTitleKey);

  useCircles(true);
  const auto circled = open(Page::init());
  circled->swipeUp();
  ui.settle();
  EXPECT_EQ(circled->statusButtonView()->frame(), (plat::Rect{0, size.height - 44 - 82, size.width, 82}));
  EXPECT_EQ(circled->contentScrollView()->frame().height(), size.height - 44 - 82 - 64 - 10);
  ASSERT_NE(circled->circleSelectButton(), nullptr);
  EXPECT_EQ(circled->circleSelectButton()->titleForState(plat::kStateNormal), "广场");
  // No choice yet is not the same as an empty choice: nullopt goes with the title "广场", while an
  // empty list, tried below, gives "公开".
  EXPECT_EQ(circled->selectCircleList(), std::nullopt);
  EXPECT_EQ(circled->circleSelectButton()->frame().maxX(), size.width - 10);
  EXPECT_EQ(circled->circleSelectButton()->frame().y(), circled->countLabel()->frame().maxY() + 11);
  EXPECT_EQ(circled->circleSelectButton()->frame().maxY(), 82 - 15);
  EXPECT_EQ(circled->lbsAddressButton()->frame().y(), circled->circleSelectButton()->frame().y());
  EXPECT_LE(circled->lbsAddressButton()->frame().maxX(), circled->circleSelectButton()->frame().x() - 42);

  // The circle picker opens with the choice, and its answer titles the button.
  ASSERT_TRUE(ui.tap(circled->circleSelectButton()));
  settle();
  EXPECT_NE(std::dynamic_pointer_cast<MicroblogUserCircleListViewController>(nav->topViewController()),
            nullptr);
  nav->popViewController(false);
  ui.settle();
  struct Case {
    std::vector<std::string> names;
    std::string title;
  };
  // With several names the title is the first one plus ",...". Any title longer than 8 units is
  // then cut there and gets "...": "Basketball" becomes "Basketba...", while "Go,..." is 6 long
  // and stays. The last case would cut through the emoji, which takes two UTF-16 units (the 8th
  // and 9th), so the cut falls back to 7 instead of leaving half a character.
  for (const Case& c : std::vector<Case>{{{"Basketball"}, "Basketba..."},
                                         {{"Chess", "Go"}, "Chess,....."},  // "Chess,..." itself is cut at 8
                                         {{"Go", "Chess"}, "Go,..."},
                                         {{}, "公开"},
                                         {{"象棋围棋篮球足球游泳"}, "象棋围棋篮球足球..."},
                                         {{"1234567\U0001F600"}, "1234567..."}}) {
    std::vector<MicroblogServiceInfo> circles;
    for (const auto& name : c.names) {
      circles.emplace_back();
      circles.back().serviceName = name;
    }
    circled->selectCircleWithArray(circles);
    EXPECT_EQ(circled->circleSelectButton()->titleForState(plat::kStateNormal), c.title);
    EXPECT_EQ(circled->selectCircleList()->size(), circles.size());
  }
}

TEST_F(EditPageWithLocationTest, TheLocationPageAndItsAnswer) {
  const auto page = open(Page::init());
  ASSERT_TRUE(ui.tap(page->lbsAddressButton()));
  settle();
  // With no page set in the record yet, the request is still made and noted; the compose page must
  // cope with getting nothing back.
  EXPECT_EQ(pageRecord().asked, std::vector<std::string>{Page::kLocationPage});
  EXPECT_TRUE(isShown(page));  // no page came back
  pageRecord().locationPage = std::make_shared<plat::ViewController>();
  ASSERT_TRUE(ui.tap(page->lbsAddressButton()));
  settle();
  EXPECT_TRUE(isShown(pageRecord().locationPage));
  EXPECT_TRUE(pageRecord().locationPage->hidesBottomBarWhenPushed());
  nav->popViewController(false);
  ui.settle();

  const auto center = plat::NotificationCenter::defaultCenter();
  // The address is itself a JSON text, and the button takes its title from the "addname" in it,
  // while the other entries are plain strings.
  center->post(Page::kLocationNotification, plat::Value::dictionary({{"latitude", "31.2"},
                                                                     {"longitude", "121.5"},
                                                                     {"city", "Shanghai"},
                                                                     {"address", R"({"addname": "Cafe"})"}}));
  ASSERT_TRUE(page->geoInfo());
  EXPECT_EQ(page->geoInfo()->latitude, "31.2");
  EXPECT_EQ(page->geoInfo()->longtitude, "121.5");
  EXPECT_EQ(page->geoInfo()->city, "Shanghai");
  EXPECT_EQ(page->lbsAddressButton()->titleForState(plat::kStateNormal), "Cafe");
  // An address that is no JSON is still kept; the title stays.
  center->post(Page::kLocationNotification, plat::Value::dictionary({{"address", "Main St"}}));
  EXPECT_EQ(page->geoInfo()->address, "Main St");
  EXPECT_EQ(page->lbsAddressButton()->titleForState(plat::kStateNormal), "Cafe");
  // An empty value means that the location is hidden: the stored info is dropped and the title
  // changes to the fixture's "hidden".
  center->post(Page::kLocationNotification, plat::Value());
  EXPECT_EQ(page->geoInfo(), std::nullopt);
  EXPECT_EQ(page->lbsAddressButton()->titleForState(plat::kStateNormal), "hidden");
  type(page, "here");
  EXPECT_TRUE(pressSend(page));
  ASSERT_EQ(sent->posts.size(), 1u);
  EXPECT_EQ(sent->posts[0].geoInfo, std::nullopt);
}

TEST_F(EditPageTest, TheTextAreaGridAndVoteCardStackInTheScrollArea) {
  const auto page = open(Page::init());
  page->swipeUp();
  ui.settle();
  ASSERT_FALSE(page->microBlogEditDecorator()->isEditModel());
  type(page, "short");
  page->swipeUp();
  ui.settle();
  const double available = page->statusButtonView()->frame().y() - page->contentScrollView()->frame().y();
  // Reads the frame anew at each call, because the layout below changes it several times.
  const auto textHeight = [&] { return page->inputAreaView()->frame().height(); };
  const double content = page->inputAreaView()->contentSize().height;
  // The checks tell two heights apart, the text's own and the whole area. A text that already
  // filled the area would let them pass without showing anything.
  ASSERT_LT(content, available);
  page->resetSubViewsFrame();
  EXPECT_EQ(textHeight(), available);  // nothing below it: the whole area

  pick(page, 2);
  ASSERT_NE(page->attachView(), nullptr);
  EXPECT_EQ(textHeight(), content);
  EXPECT_EQ(page->attachView()->frame().y(), content + 25);
  EXPECT_EQ(page->attachView()->datas.size(), 3u);  // two pictures and the add tile
  // The scroll area ends at the bottom of its lowest item: the picture grid here, and the vote
  // card once there is one.
  EXPECT_EQ(page->contentScrollView()->contentSize().height, page->attachView()->frame().maxY());

  MicroblogVoteInfo vote;
  vote.title = "Lunch";
  // Two steps are needed: the decorator holds the vote, and endVote makes the page show it.
  page->microBlogEditDecorator()->setVoteInfo(vote);
  page->endVote(vote);
  ASSERT_NE(page->voteView(), nullptr);
  EXPECT_EQ(page->voteView()->frame().y(), page->attachView()->frame().maxY() + 5);
  EXPECT_EQ(page->voteView()->frame().x(), 5);
  EXPECT_EQ(page->voteView()->frame().height(), 70);
  EXPECT_EQ(page->contentScrollView()->contentSize().height, page->voteView()->frame().maxY());

  // In edit mode a short text keeps its height only while something is below it.
  page->microBlogEditDecorator()->showMainPanel();
  ui.settle();
  ASSERT_TRUE(page->microBlogEditDecorator()->isEditModel());
  page->resetSubViewsFrame();
  EXPECT_EQ(textHeight(), content);
  page->onDeleteVote();
  EXPECT_EQ(page->voteView()->voteInfo(), std::nullopt);
  // Index 0 both times, because the second picture moves up when the first is gone. The list must
  // then be empty: the add tile disappears with the last picture.
  for (int i = 0; i < 2; ++i)
    page->deleteImageAtIndex(0);
  EXPECT_TRUE(page->attachmentList().empty());
  page->resetSubViewsFrame();
  // Measured again, since the keyboard has lifted the bar and the height taken earlier no longer
  // fits. With nothing below it, the text fills this smaller area.
  const double raised = page->statusButtonView()->frame().y() - page->contentScrollView()->frame().y();
  EXPECT_LT(raised, available);  // the keyboard is up
  EXPECT_EQ(textHeight(), raised);
}

TEST_F(EditPageTest, ThePictureBrowserOpensOnThePictureTappedAndAlwaysHoldsTheCurrentOnes) {
  const auto page = open(Page::init());
  attachAudio(page);
  pick(page, 3);
  ASSERT_EQ(page->attachmentList().size(), 5u);  // audio, three pictures, add
  EXPECT_TRUE(page->attachmentList()[0].as<MicroblogAudio>());
  EXPECT_EQ(page->attachmentList()[4].stringValue(), "add");
  // The grid counts the audio as its first tile and the browser knows only pictures, so tile 2 is
  // picture 1.
  page->clickImageAtIndex(2);
  settle();
  auto browser = std::dynamic_pointer_cast<QYVMultiPhotoController>(nav->topViewController());
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->photoIndex(), 1);
  ASSERT_NE(browser->navigationItem().rightBarButtonItem(), nullptr);
  // Deleting in the browser removes that picture.
  const auto second = page->microBlogEditDecorator()->photoArray()[1];
  // This index is the browser's, without the audio tile, so it names the picture just looked at.
  page->removePhotoSyncForQYVMultiPhotoController(1);
  ASSERT_EQ(page->microBlogEditDecorator()->photoArray().size(), 2u);
  // The width serves to tell the pictures apart: the third one must have moved into the freed
  // place.
  EXPECT_NE(page->microBlogEditDecorator()->photoArray()[1].pixelWidth(), second.pixelWidth());
  page->closeQYVMultiPhotoController(*browser);
  settle();
  EXPECT_TRUE(isShown(page));

  // Gives the complete choice of four pictures, not four more on top of the two left. Tile 4, the
  // add tile at first, is now the last picture, number 3 in the browser.
  pick(page, 4);
  page->clickImageAtIndex(4);
  settle();
  browser = std::dynamic_pointer_cast<QYVMultiPhotoController>(nav->topViewController());
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->photoIndex(), 3);
  EXPECT_EQ(page->multiPhotoController(), browser);
  nav->popViewController(false);
  ui.settle();
  // Deleting the audio from the grid takes it out of the list.
  page->deleteAudio();
  EXPECT_EQ(page->attachmentList().size(), 5u);  // four pictures and the add tile
  EXPECT_FALSE(page->attachmentList()[0].as<MicroblogAudio>());
}

}  // namespace

namespace {

TEST_F(EditPageTest, AVoteAloneCanBeSentAndLeavingWithItAsks) {
  const auto page = open(Page::initNewTopicMicroblog("lunch"));
  // A topic page opens with "#lunch#", which could be sent as it is. Blanking the text leaves the
  // vote as the only thing that can turn the button on.
  page->inputAreaView()->setText("  ");
  page->refreshCountLabelAndSendButton(*page->inputAreaView());
  EXPECT_FALSE(page->sendButton()->isEnabled());
  MicroblogVoteInfo vote;
  vote.title = "Where";
  page->microBlogEditDecorator()->setVoteInfo(vote);
  page->endVote(vote);
  EXPECT_TRUE(page->sendButton()->isEnabled());
  page->goBack();
  ui.settle();
  ASSERT_TRUE(ui.currentAlert());
  ASSERT_TRUE(ui.pressAlertButton(0));
  settle();
  EXPECT_TRUE(pressSend(page));
  ASSERT_EQ(sent->posts.size(), 1u);
  EXPECT_EQ(sent->posts[0].state, 4u);
  // A vote with a blank text is sent with the same content as pictures with a blank text.
  EXPECT_EQ(sent->posts[0].content, Page::kAttachOnlyContentKey);
  ASSERT_TRUE(sent->posts[0].vote);
  EXPECT_EQ(sent->posts[0].vote->title, "Where");
  // The vote travels in its own field and is not counted as an attachment.
  EXPECT_EQ(sent->posts[0].attachments, 0u);
}

}  // namespace
