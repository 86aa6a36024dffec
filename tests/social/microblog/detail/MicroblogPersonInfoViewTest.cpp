// The author row: its height from the fonts, the second line, the failed-post buttons, the arrow
// and its sheet, and reporting.
#include <gtest/gtest.h>

#include "DetailFixture.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/detail/MicroblogPersonInfoView.h"
#include "uikit/QYVToastHud.h"

namespace {

// Writes each callback down as a short text, in the order of arrival, so that one comparison of
// the vector checks which calls came, with which id, and in what order.
class RecordingListener : public MicroblogPersonInfoViewDelegate {
 public:
  void onClickAvatarView(std::uint64_t uid) override { calls.push_back("avatar " + std::to_string(uid)); }
  void resendMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) override {
    calls.push_back("resend " + post->microblog.microBlogID);
  }
  // The content can hold other kinds than a post. get_if gives null for those, and the call is
  // then recorded as "delete ?" instead of throwing as std::get would.
  void deleteMicroblog(const MicroblogPersonContent& content) override {
    const auto* post = std::get_if<std::shared_ptr<UIMicroblogInfo>>(&content);
    calls.push_back("delete " + (post ? (*post)->microblog.microBlogID : std::string("?")));
  }
  std::vector<std::string> calls;
};

class PersonInfoViewTest : public DetailTest {
 protected:
  // The row is built with an empty frame because its height comes from the fonts: it is asked for
  // the height first and framed with the answer. Rows made in one test share the fixture's
  // listener, so their calls gather in one list.
  std::shared_ptr<MicroblogPersonInfoView> row() {
    auto view = std::make_shared<MicroblogPersonInfoView>(plat::Rect{}, listener);
    view->setFrame({0, 0, kWidth, view->getPersonInfoViewHeight()});
    window->addSubview(view);
    return view;
  }
  // Layout is run at once after drawing, so the frames a test reads next belong to the new
  // content.
  void draw(const std::shared_ptr<MicroblogPersonInfoView>& view, const MicroblogPersonContent& content,
            std::uint64_t pageType) {
    view->drawPersonInfoWithContentInfo(content, pageType);
    view->layoutIfNeeded();
  }
  std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(PersonInfoViewTest, MeasuresItselfFromItsFontsAndGrowsWithTheFontLevel) {
  auto view = row();
  EXPECT_EQ(view->getPersonInfoViewHeight(), 41);
  draw(view, post("1", 5), 0);
  EXPECT_EQ(view->avatarView()->frame(), (plat::Rect{10, 0, 41, 41}));
  // The name starts 10 points after the avatar: 10 + 41 + 10 = 61. Its width leaves 40 points free
  // at the right edge of the row.
  EXPECT_EQ(view->nameLabel()->frame(), (plat::Rect{61, 2, kWidth - 40 - 61, 17}));
  // The column adds up to the row's height: the name ends at 2 + 17 = 19, a gap of 8 leads to 27,
  // and 27 + 14 = 41.
  EXPECT_EQ(view->postTimeLabel()->frame().origin.y, 27);
  EXPECT_EQ(view->postTimeLabel()->frame().size.height, 14);
  setFONT_LEVEL_INDEX(2);
  // The same row gives the new height without being drawn again, so the height has to be worked
  // out from the current font level when asked, not kept from the first call.
  EXPECT_EQ(view->getPersonInfoViewHeight(), 45);
}

TEST_F(PersonInfoViewTest, TheSecondLineFollowsTheTypeThePageTypeAndTheSettings) {
  const std::string time = iso(2026, 12, 20, 9, 0);
  setNow(2026, 12, 28, 9, 0);
  // The expected time comes from the same converter, after the clock is fixed, so the test does
  // not depend on the wording of times. The check for an empty text keeps the later comparisons
  // from passing on nothing.
  const std::string when = MicroBlogCommonMethods::convertToTimeStringFromTimeInterval(time);
  ASSERT_FALSE(when.empty());
  struct Case {
    const char* name;
    std::int64_t type;
    std::uint64_t pageType;
    bool sourceShow;
    bool circleHost;
    const char* scopeType;
    std::string expected;
  };
  const std::string from = when + " Microblog_source_from iPhone";
  // The circle name needs page type 1 or 3, a circle address and scope type "2" together. The last
  // three rows each break one of these conditions and expect the name to go while time and source
  // stay.
  const std::vector<Case> cases{
      {"timeline with source", 0, 0, true, false, "0", from},
      {"message box rows drop the source", 0, 4, true, false, "0", when},
      {"source switched off", 0, 0, false, false, "0", when},
      {"a post being sent shows its status", 1, 0, true, true, "2", "sending"},
      {"circle name on the detail head", 0, 3, true, true, "2", from + " 数学圈"},
      {"circle name on page type 1", 0, 1, true, true, "2", from + " 数学圈"},
      {"no circle name on timelines", 0, 0, true, true, "2", from},
      {"no circle name without the circle address", 0, 3, true, false, "2", from},
      {"no circle name outside circles", 0, 3, true, true, "0", from},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both settings are written on each pass, so a case does not inherit a value from the one
    // before it.
    settings([&](MicroBlogSettingValues& v) {
      v.PROPERTY_MICROBLOG_CLIENT_SOURCE_SHOW = c.sourceShow;
      v.PROPERTY_USER_CIRCLE_HOST =
          c.circleHost ? std::optional<std::string>("http://127.0.0.1/circles") : std::nullopt;
    });
    auto p = post("1", 5, c.type);
    p->microblog.time = time;
    p->microblog.scopeType = c.scopeType;
    p->scopeName = "数学圈";
    // For type 1 the source field holds the sending status, and the row shows it alone, without
    // the time or the "from" text.
    if (c.type == 1) p->microblog.source = "sending";
    auto view = row();
    draw(view, p, c.pageType);
    EXPECT_EQ(view->postTimeLabel()->text(), c.expected);
    EXPECT_FALSE(view->postTimeLabel()->isHidden());
  }
}

TEST_F(PersonInfoViewTest, AFailedPostShowsResendAndDeleteInPlaceOfTheSecondLine) {
  auto view = row();
  draw(view, post("1", 5, 2), 0);
  EXPECT_TRUE(view->postTimeLabel()->isHidden());
  ASSERT_FALSE(view->resendButton()->isHidden());
  ASSERT_FALSE(view->deleteButton()->isHidden());
  const auto resend = view->resendButton()->frame();
  const auto remove = view->deleteButton()->frame();
  // The buttons take the place of the second line: x is 61, where the name starts, and y is 27,
  // where the time label sits.
  EXPECT_DOUBLE_EQ(resend.origin.x, 61);
  EXPECT_DOUBLE_EQ(resend.origin.y, 27);
  EXPECT_EQ(remove.origin.x, resend.origin.x + resend.size.width + 8);
  EXPECT_EQ(remove.origin.y, resend.origin.y);

  // Resend reaches the listener straight from the tap, while delete waits for button 1 of the
  // alert. The recorded order therefore is resend, then delete.
  ASSERT_TRUE(ui.tap(view->resendButton()));
  ASSERT_TRUE(ui.tap(view->deleteButton()));
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  ASSERT_TRUE(ui.pressAlertButton(1));
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"resend 1", "delete 1"}));

  // Back to a server post: the buttons go and the line returns.
  draw(view, post("2", 5), 0);
  EXPECT_TRUE(view->resendButton()->isHidden());
  EXPECT_TRUE(view->deleteButton()->isHidden());
  EXPECT_FALSE(view->postTimeLabel()->isHidden());
}

TEST_F(PersonInfoViewTest, TheArrowShowsOnlyOutsideTheDetailHeadAndTheRows) {
  struct Case {
    std::uint64_t pageType;
    bool hideSetting;
    bool hidden;
  };
  // The last case differs from the first in the setting alone, which shows that the setting hides
  // the arrow on a page type that would otherwise have it.
  for (const auto& c :
       std::vector<Case>{{0, false, false}, {3, false, true}, {4, false, true}, {0, true, true}}) {
    SCOPED_TRACE(std::to_string(c.pageType) + (c.hideSetting ? " with detailRightButtonHide" : ""));
    settings(
        [&](MicroBlogSettingValues& v) { v.PROPERTY_MICROBLOG_DETAIL_RIGHT_BUTTON_HIDE = c.hideSetting; });
    auto view = row();
    draw(view, post("1", 5), c.pageType);
    EXPECT_EQ(view->moreActionButton()->isHidden(), c.hidden);
    if (!c.hidden) {
      EXPECT_EQ(view->moreActionButton()->imageForState(plat::kStateNormal).name(),
                MicroblogPersonInfoView::kArrowNormal);
    }
  }
}

// Author id 0 stands for a post without an author. The row has to write an empty name and the
// substitute avatar itself, because a reused row still holds "42" from the previous draw.
TEST_F(PersonInfoViewTest, ARowReusedForAPostWithoutAuthorForgetsThePreviousName) {
  auto view = row();
  draw(view, post("1", 42), 0);
  EXPECT_EQ(view->nameLabel()->text(), "42");
  draw(view, post("2", 0), 0);
  EXPECT_EQ(view->nameLabel()->text(), "");
  EXPECT_EQ(view->avatarView()->image()->name(), MicroblogPersonInfoView::kNoAuthorAvatar);
}

TEST_F(PersonInfoViewTest, ACommentShowsOnlyItsTimeAndTheAvatarTapNamesItsAuthor) {
  auto view = row();
  auto c = comment(9, "hi");
  c->commentInfo.operationTime = iso(2026, 12, 28, 8, 0);
  setNow(2026, 12, 28, 9, 0);
  draw(view, c, 0);
  EXPECT_EQ(view->postTimeLabel()->text(),
            MicroBlogCommonMethods::convertToTimeStringFromTimeInterval(c->commentInfo.operationTime));
  EXPECT_TRUE(view->moreActionButton()->isHidden());
  EXPECT_TRUE(view->resendButton()->isHidden());
  ASSERT_TRUE(ui.tap(view->avatarView()));
  // A third kind of content, whose author is in userID. The same row is drawn again, so a tap that
  // still gave 9 would mean the old content was kept.
  auto record = std::make_shared<CmtIrtInterAction>();
  record->userID = 11;
  draw(view, record, 4);
  ASSERT_TRUE(ui.tap(view->avatarView()));
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"avatar 9", "avatar 11"}));
}

// Ownership decides the sheet: user 7 is signed in, so the post by 7 offers delete and the post by
// 8 offers report.
TEST_F(PersonInfoViewTest, TheSheetDeletesOnesOwnPostAfterConfirmingAndReportsOthersAtOnce) {
  signIn(7);
  server.respond("POST", "/v0.1/reports", 200, R"({"id": 1, "microblog_id": "theirs"})");
  auto view = row();
  draw(view, post("mine", 7), 0);
  ASSERT_TRUE(ui.tap(view->moreActionButton()));
  ASSERT_TRUE(view->actionSheet());
  EXPECT_EQ(view->actionSheet()->buttonTitleAtIndex(0), MicroblogPersonInfoView::kSheetDeleteKey);
  ASSERT_TRUE(view->actionSheet()->pressButton(0));
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, MicroblogPersonInfoView::kAlertMessageKey);
  ASSERT_TRUE(ui.pressAlertButton(0));  // cancel: nothing
  EXPECT_TRUE(listener->calls.empty());
  // Cancelling ended the first attempt, so the whole path is walked again: arrow, sheet, alert,
  // and this time button 1.
  ASSERT_TRUE(ui.tap(view->moreActionButton()));
  ASSERT_TRUE(view->actionSheet()->pressButton(0));
  ASSERT_TRUE(ui.pressAlertButton(1));
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"delete mine"}));

  draw(view, post("theirs", 8), 0);
  ASSERT_TRUE(ui.tap(view->moreActionButton()));
  EXPECT_EQ(view->actionSheet()->buttonTitleAtIndex(0), MicroblogPersonInfoView::kSheetReportKey);
  ASSERT_TRUE(view->actionSheet()->pressButton(0));
  // Told over the window: the header is too small to hold the notice.
  const auto shownIn = QYVToastHud::applicationWindow();
  // The report is answered later on the main loop, so the test waits for the notice instead of
  // reading it right after the press.
  ASSERT_TRUE(support::runMainUntil([&] { return !toast(shownIn).empty(); }));
  EXPECT_EQ(toast(shownIn), MicroblogPersonInfoView::kReportDoneKey);
  EXPECT_EQ(toast(view), "");
  const auto sent = server.requests();
  // One request in total shows that the confirmed delete sent nothing from the row; it went to the
  // listener alone.
  ASSERT_EQ(sent.size(), 1u);
  const auto body = plat::Value::fromJSON(sent[0].body);
  EXPECT_EQ(body["microblog_id"].stringValue(), "theirs");
  EXPECT_EQ(body["type"].integerValue(), 1);
  EXPECT_EQ(body["desc"].stringValue(), MicroblogPersonInfoView::kReportContentKey);
  // Still the one delete from before: a report does not go through the listener.
  EXPECT_EQ(listener->calls.size(), 1u);

  // Local posts have no sheet.
  draw(view, post("local", 7, 1), 0);
  // The handler is called directly, so the refusal for a local post must come from the handler or
  // the draw, not from a button that cannot be tapped. The sheet left by the previous post has to
  // be gone too.
  view->onClickActionButton();
  EXPECT_FALSE(view->actionSheet());
}

TEST_F(PersonInfoViewTest, AReportOfAGonePostAnnouncesItsRemovalAndStillShowsTheError) {
  signIn(7);
  server.respond("POST", "/v0.1/reports", 404, R"({"code": "MBLOG/MICROBLOG_NOT_FOUND", "message": "x"})");
  auto view = row();
  view->reportWeibo(post("gone", 8));
  const auto shownIn = QYVToastHud::applicationWindow();
  ASSERT_TRUE(support::runMainUntil([&] { return !toast(shownIn).empty(); }));
  EXPECT_EQ(deleted, (std::vector<std::string>{"gone"}));
  // The answer's message is "x", so the text shown is not that field.
  EXPECT_EQ(toast(shownIn), "post gone");

  deleted.clear();
  server.respond("POST", "/v0.1/reports", 403, R"({"code": "MBLOG/FORBIDDEN", "message": "no"})");
  auto other = row();
  other->reportWeibo(post("kept", 8));
  // The first notice may still be up, so waiting for a non-empty text could end too early. The
  // wait is for a text other than "post gone".
  ASSERT_TRUE(support::runMainUntil([&] { return toast(shownIn) != "post gone"; }));
  EXPECT_TRUE(deleted.empty());
}

}  // namespace
