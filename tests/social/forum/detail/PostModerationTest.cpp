// The header menu of the post detail page over the loopback forum service: which entries each
// reader gets, and the top, fine, delete and report actions with their answers.

#include <gtest/gtest.h>

#include <chrono>

#include "DetailFixture.h"
#include "platform/screen/AlertLayout.h"
#include "platform/screen/KeyboardLayout.h"
#include "platform/screenpage/ScreenInput.h"
#include "platform/ui/Window.h"

using namespace std::chrono_literals;

namespace {

// Drives the post detail page through its header sheet against canned server answers and checks
// the request, the notification, the flag and the hint that follow. SetUp records the moderation
// notifications in `posted`; a test then loads the page with `openWith`, picks an entry with
// `choose` or reads them all with `sheet`, and waits with `until` for the answer to arrive.
// Delayed steps run on the test's own clock, so a page closes only once `time` is advanced.
class ModerationTest : public PostDetailTest {
 protected:
  void SetUp() override {
    PostDetailTest::SetUp();
    PostDetailViewController::resetExtensions();
    center = plat::NotificationCenter::defaultCenter();
    for (const char* name : {"topPost", "unTopPost", "finePost", "unFinePost", "deletePostSuccess"})
      tokens.push_back(center->addObserver(
          name, [this, name](const plat::Notification& n) { posted.emplace_back(name, n.object); }));
  }
  void TearDown() override {
    // The default center is shared, so an observer left here would call into a destroyed fixture
    // when a later test posts.
    for (const auto& token : tokens)
      center->removeObserver(token);
    PostDetailTest::TearDown();
  }
  // The page loaded with the section's role and uid and the post's flag.
  void openWith(int role, std::uint32_t flag = 0, std::uint64_t sectionUid = 0) {
    // The general answers go in first, and the two specific ones below then replace them for the
    // post and its section.
    answerAll();
    answer(kPost, postJSON("p1", 1, flag));
    answer(kSection, R"({"id": "s1", "role": )" + std::to_string(role) + R"(, "uid": )" +
                         std::to_string(sectionUid) + "}");
    openById();
    // The post and the section arrive separately, and the sheet depends on both, so the wait
    // covers the role too. A fatal assertion ends only this helper; the calling test runs on.
    ASSERT_TRUE(until([&] {
      return page->uiForumPostInfo() && server.requestCount() >= 4 && page->sectionInfo().role == role;
    }));
  }
  // The sheet's entries as shown (without the cancel button), then cancelled.
  std::vector<std::string> sheet() {
    // Failures come back as a one-entry list, so the caller's comparison fails and prints the
    // reason.
    if (!ui.tap(page->navigationItem().rightBarButtonItem())) return {"tap failed: " + ui.lastFailure()};
    const auto alert = ui.currentAlert();
    if (!alert) return {"no sheet"};
    std::vector<std::string> entries;
    for (const auto& title : alert->buttons)
      if (title != text("ForumCommon.Cancel")) entries.push_back(title);
    ui.pressAlertButton(text("ForumCommon.Cancel"));
    return entries;
  }
  // Takes the full text key, prefix included, while `texts` adds the prefix itself.
  bool choose(const std::string& key) {
    if (!ui.tap(page->navigationItem().rightBarButtonItem())) return false;
    return ui.pressAlertButton(text(key));
  }
  static std::vector<std::string> texts(const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    for (const auto& key : keys)
      out.push_back(text("PostDetailViewController." + key));
    return out;
  }

  std::shared_ptr<plat::NotificationCenter> center;
  std::vector<plat::NotificationCenter::Token> tokens;
  // Name and object of each notification in order of arrival. It is never cleared within a test,
  // so later steps wait for a larger size and read the next index.
  std::vector<std::pair<std::string, plat::Value>> posted;
};

}  // namespace

TEST_F(ModerationTest, TheSheetFollowsTheRoleTheAuthorAndTheFlag) {
  struct Case {
    const char* who;
    std::uint64_t reader;
    int role;
    std::uint32_t flag;
    std::uint64_t sectionUid;
    std::vector<std::string> entries;
  };
  // Bit 1 of the flag turns TopPost into UnTopPost and bit 2 turns FinePost into UnFinePost, so
  // flag 1 gives FinePost with UnTopPost and flag 3 gives both Un entries. ReportPost is missing
  // where the reader is the author. Role 2 loses DeletePost when the section's uid is the post's
  // author, as the two manager rows show. The order of the entries counts.
  const std::vector<Case> cases = {
      {"owner, own, flag 0", kAuthor, 1, 0, 0, {"FinePost", "TopPost", "DeletePost", "CreateThread"}},
      {"owner, other, flag 3",
       kReader,
       1,
       3,
       0,
       {"UnFinePost", "UnTopPost", "DeletePost", "CreateThread", "ReportPost"}},
      {"manager, post by the section's user",
       kReader,
       2,
       0,
       kAuthor,
       {"FinePost", "TopPost", "CreateThread", "ReportPost"}},
      {"manager, other author",
       kReader,
       2,
       1,
       9,
       {"FinePost", "UnTopPost", "DeletePost", "CreateThread", "ReportPost"}},
      {"member, own", kAuthor, 3, 0, 0, {"DeletePost", "CreateThread"}},
      {"member, other", kReader, 3, 0, 0, {"CreateThread", "ReportPost"}},
      {"waiting, other", kReader, 4, 0, 0, {"CreateThread", "ReportPost"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    signIn(c.reader);
    openWith(c.role, c.flag, c.sectionUid);
    EXPECT_EQ(sheet(), texts(c.entries));
    // Lets anything the cancel might have started reach the request log before it is read. Each
    // logged line must then begin with GET or equal `kComments`.
    ui.settle();
    // Cancel runs nothing.
    for (const auto& line : lines())
      EXPECT_TRUE(line.rfind("GET", 0) == 0 || line == kComments) << line;
    // Takes the page off the stack so the next row opens its own with a new reader, role and flag.
    navigation->popViewController(false);
    ui.settle();
  }
}

TEST_F(ModerationTest, TopAndFineTakeTheAnswersFlagAndAGoneTopClearsTheLocalBit) {
  openWith(1);
  answer("PUT top/posts/p1", postJSON("p1", 1, 1));
  ASSERT_TRUE(choose("PostDetailViewController.TopPost"));
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  EXPECT_EQ(posted[0].first, "topPost");
  EXPECT_EQ(page->uiForumPostInfo()->postInfo.flag, 1u);
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{text("PostDetailViewController.TopPostSuccess")}));
  time.advance(3s);
  ui.runAnimations();

  // This answer carries no post and therefore no flag, so the 0 expected below can only come from
  // the page clearing bit 1 of its own value 1. The notification is still posted, as for a
  // success.
  answer("DELETE top/posts/p1", R"({"code": "FORUM/TOPPOST_NOT_FOUND", "message": "not topped"})", 404);
  ASSERT_TRUE(choose("PostDetailViewController.UnTopPost"));
  ASSERT_TRUE(until([&] { return posted.size() == 2; }));
  EXPECT_EQ(posted[1].first, "unTopPost");
  EXPECT_EQ(page->uiForumPostInfo()->postInfo.flag, 0u);
  time.advance(3s);
  ui.runAnimations();

  answer("PUT honour/posts/p1", postJSON("p1", 1, 2));
  ASSERT_TRUE(choose("PostDetailViewController.FinePost"));
  ASSERT_TRUE(until([&] { return posted.size() == 3; }));
  EXPECT_EQ(posted[2].first, "finePost");
  EXPECT_EQ(page->uiForumPostInfo()->postInfo.flag, 2u);
  time.advance(3s);
  ui.runAnimations();

  answer("DELETE honour/posts/p1", postJSON("p1", 1, 0));
  ASSERT_TRUE(choose("PostDetailViewController.UnFinePost"));
  ASSERT_TRUE(until([&] { return posted.size() == 4; }));
  EXPECT_EQ(posted[3].first, "unFinePost");
  EXPECT_EQ(page->uiForumPostInfo()->postInfo.flag, 0u);
}

TEST_F(ModerationTest, APostGoneOnAnActionIsAnnouncedAndThePageLeaves) {
  openWith(1);
  // The status is 404, as for a post that was not topped; the code in the body is what makes the
  // page treat the post as gone.
  answer("PUT top/posts/p1", R"({"code": "FORUM/POST_DEL", "message": "gone"})", 404);
  ASSERT_TRUE(choose("PostDetailViewController.TopPost"));
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  EXPECT_EQ(posted[0].first, "deletePostSuccess");
  EXPECT_EQ(posted[0].second.stringValue(), "p1");
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{text("ForumCommon.PostNotExist")}));
  time.advance(1s);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(ModerationTest, AGonePostClosesItsOwnPageNotOneOpenedOverIt) {
  openWith(1);
  answer("PUT top/posts/p1", R"({"code": "FORUM/POST_DEL", "message": "gone"})", 404);
  ASSERT_TRUE(choose("PostDetailViewController.TopPost"));
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  // Within the second before the close, the reader opens another page over the post.
  auto over = std::make_shared<plat::ViewController>();
  // The stack is now root, page, over. The delayed close must remove the middle entry; popping
  // whatever is on top would leave root and page.
  navigation->pushViewController(over, false);
  time.advance(1s);
  ui.settle();
  EXPECT_EQ(navigation->viewControllers(), (std::vector<plat::ViewControllerPtr>{root, over}));
}

TEST_F(ModerationTest, DeletingConfirmsUnlessForbiddenAndThenLeaves) {
  signIn(kAuthor);
  openWith(3);
  // `auto` makes a copy, so each edit takes effect only when it is handed back through
  // `setSectionInfo`.
  auto section = page->sectionInfo();
  section.forbidOperArray = {"post_del"};
  page->setSectionInfo(section);
  ASSERT_TRUE(choose("PostDetailViewController.DeletePost"));
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, text("ForumComponent.DeletePost.Forbide"));
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{text("ForumCommon.GetTip")}));
  ui.pressAlertButton(0);

  section.forbidOperArray.clear();
  page->setSectionInfo(section);
  answer("DELETE posts/p1", postJSON("p1"));
  ASSERT_TRUE(choose("PostDetailViewController.DeletePost"));
  alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, text("PostDetailViewController.DeletePostTipTitle"));
  // Choosing the entry only asks; pressing the button at index 1 is what sends the request.
  ASSERT_TRUE(ui.pressAlertButton(1));
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  EXPECT_EQ(posted[0].first, "deletePostSuccess");
  // The count spans both attempts, so it also shows that the forbidden one sent nothing.
  EXPECT_EQ(requestsOf("DELETE posts/p1").size(), 1u);
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{text("PostDetailViewController.DeletePostSuccess")}));
  // The page must still be on top at 999 ms and gone at 1000 ms, which pins the delay to exactly
  // one second.
  time.advance(999ms);
  EXPECT_EQ(navigation->topViewController(), page);
  time.advance(1ms);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(ModerationTest, AReportSendsTheFixedReason) {
  openWith(3);
  answer("POST reports", R"({"id": 5, "status": 0})");
  ASSERT_TRUE(choose("PostDetailViewController.ReportPost"));
  // The request is logged before its answer is handled, so the wait also needs the hint to appear.
  ASSERT_TRUE(until([&] { return requestsOf("POST reports").size() == 1 && !hudTexts().empty(); }));
  // Both sides are parsed first, so key order and spacing in the body do not matter.
  EXPECT_EQ(plat::Value::fromJSON(requestsOf("POST reports")[0].body),
            plat::Value::fromJSON(R"({"post_id":"p1","thread_id":"","type":1,"desc":"垃圾广告"})"));
  EXPECT_EQ(hudTexts(),
            (std::vector<std::string>{text("PostDetailViewController.CommitReportMessageSuccess")}));
}

// Opened to reply (a list's comment button), the page opens its reply box half a second after its
// replies came, whatever is on show then: a reader who opened the header sheet meanwhile (回复 /
// 举报 / 取消) still answers it through the screen's own taps, the keyboard the box brought
// lying under the sheet.
TEST_F(ModerationTest, TheHeaderSheetOpenedBeforeTheReplyBoxOpensStillTakesItsTaps) {
  answerAll();
  openById(true);
  ASSERT_TRUE(until([&] { return page->postThreadList().size() == 2 && page->uiForumPostInfo(); }));
  ASSERT_TRUE(ui.tap(page->navigationItem().rightBarButtonItem())) << ui.lastFailure();
  ASSERT_TRUE(ui.currentAlert());
  // The constant is in seconds: 0.5 becomes 500 ms.
  time.advance(std::chrono::milliseconds(static_cast<int>(PostDetailViewController::kInputDelay * 1000)));
  ui.settle();
  // Reply box, keyboard and sheet must all be up together, or the tap below would prove nothing.
  ASSERT_TRUE(page->firstInputComponet()->squareCommentToolPanel()->isTextViewEditing());
  ASSERT_TRUE(plat::KeyboardLayout::forWindow(*window));
  const auto sheet = plat::AlertLayout::forWindow(*window);
  ASSERT_TRUE(sheet);
  const auto cancel = std::find_if(sheet->buttons.begin(), sheet->buttons.end(),
                                   [&](const auto& b) { return b.title == text("ForumCommon.Cancel"); });
  ASSERT_NE(cancel, sheet->buttons.end());
  // This input works by screen coordinates, so the tap lands on whatever is uppermost there,
  // whereas `pressAlertButton` names the button directly.
  plat::ScreenInput input([this] { return window; });
  input.tap(cancel->rect.center().x, cancel->rect.center().y);
  ui.settle();
  EXPECT_FALSE(ui.currentAlert()) << "the sheet is still asking, under the keyboard";
  // A tap taken by the keyboard would leave a character here.
  EXPECT_EQ(page->firstInputComponet()->squareCommentToolPanel()->text(), "")
      << "the tap on the sheet typed into the reply box";
  // Closing the sheet must not take the focus from the reply box.
  EXPECT_TRUE(page->firstInputComponet()->squareCommentToolPanel()->isTextViewEditing());
}
