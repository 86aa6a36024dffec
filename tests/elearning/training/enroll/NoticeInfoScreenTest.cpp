/*
 * Drives the enrolment notice screen against a fake server and a test window, from the tap on its
 * continue button to the screen the user ends on. openNotice puts the notice on top of a
 * four-screen stack; answerStatus sets the field and save replies, taps and waits. If a required
 * field is left after grouping, the tap opens the form, otherwise it saves at once, and the
 * returned status picks the alert, the notifications and how far the stack is popped. Replies have
 * to be registered before the tap that sets off the requests.
 */
#include <gtest/gtest.h>

#include "EnrollFormFixture.h"
#include "elearning/training/enroll/NoticeInfoViewController.h"
#include "platform/ui/ScrollView.h"

namespace {

class NoticeInfoTest : public EnrollFormTest {
 protected:
  // Three screens under the notice, so each way out has somewhere to go.
  std::shared_ptr<NoticeInfoViewController> openNotice(const std::string& remarks) {
    // The root is read back from nav, so below[i] sits at stack index i and the notice at index 3.
    // The landsAt numbers in the status cases count on this order.
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    below = {nav->topViewController(), std::make_shared<plat::ViewController>(),
             std::make_shared<plat::ViewController>()};
    nav->pushViewController(below[1], false);
    nav->pushViewController(below[2], false);
    notice = std::make_shared<NoticeInfoViewController>();
    notice->TrainRemarks = remarks;
    notice->TargetId = plat::Value(42);
    notice->TargetTitle = "Safety";
    notice->indexPath = plat::Value("row 3");
    nav->pushViewController(notice, false);
    ui.settle();
    EXPECT_TRUE(settleScreens());
    return notice;
  }
  // The single field is optional, so one tap leads straight to the save request. An ASSERT in here
  // returns from this helper alone and the calling test runs on, so callers check the save or the
  // alert themselves.
  void answerStatus(long long status) {
    server.respond("POST", kFields, 200,
                   R"({"project_optional_field_list": [{"project_filed_type": 1, "is_require": "0"}]})");
    server.respond("POST", kSave, 200, R"({"enroll_status": )" + std::to_string(status) + "}");
    ASSERT_TRUE(ui.tap(notice->enrollBtn())) << ui.lastFailure();
    ASSERT_TRUE(settleScreens());
  }

  std::shared_ptr<NoticeInfoViewController> notice;
  std::vector<plat::ViewControllerPtr> below;
};

TEST_F(NoticeInfoTest, TheNotesScrollOnlyWhenTallerThanTheSpace) {
  openNotice("");
  EXPECT_FALSE(std::dynamic_pointer_cast<plat::ScrollView>(notice->textArea()));
  EXPECT_EQ(notice->enrollBtn()->titleForState(plat::kStateNormal), "我知道了，继续报名");
  EXPECT_EQ(notice->navigationView()->m_titleLabel()->text(), "培训注意事项");
  window->setRootViewController(nullptr);

  openNotice(std::string(3000, 'x'));
  const auto scroll = std::dynamic_pointer_cast<plat::ScrollView>(notice->textArea());
  ASSERT_TRUE(scroll);
  // Asks for 54 points of content beyond the label's own height; a content size equal to the
  // label's would fail.
  EXPECT_GE(scroll->contentSize().height, notice->remarksLabel()->frame().size.height + 10 + 44);
  EXPECT_EQ(notice->enrollBtn()->frame().size.height, 44);
}

TEST_F(NoticeInfoTest, ContinueOpensTheFormWithTheGroupsAbove) {
  openNotice("Bring a pen");
  server.respond("POST", kLast, 200, "{}");
  // Types 5, 4 and 6 share one location row. Here 5 comes first and is optional, so the required 4
  // is absorbed and the row counts as optional: with 13 that makes costomNum1 2, while type 1
  // alone makes optionNum1 1.
  server.respond("POST", kFields, 200, R"({"project_optional_field_list": [
      {"project_filed_type": 5, "is_require": "0"}, {"project_filed_type": 4, "is_require": "1"},
      {"project_filed_type": 1, "is_require": "1"}, {"project_filed_type": 13, "is_require": "0"}]})");
  ASSERT_TRUE(ui.tap(notice->enrollBtn()));
  ASSERT_TRUE(settleScreens());
  ui.runAnimations();
  const auto opened = std::dynamic_pointer_cast<EnrollInfoViewController>(nav->topViewController());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->TargetId, plat::Value(42));
  EXPECT_EQ(opened->pushType, 2);
  EXPECT_EQ(opened->indexPath, plat::Value("row 3"));
  EXPECT_EQ(opened->optionNum1, 1);
  EXPECT_EQ(opened->costomNum1, 2);
  EXPECT_EQ(opened->optionNum2 + opened->optionNum3 + opened->costomNum2 + opened->costomNum3, 0);
  ASSERT_EQ(opened->costomFieldArray.size(), 2u);
  EXPECT_EQ(opened->costomFieldArray[0]->typeCode(), 5)
      << "the first location field, optional, stands for the row";
  EXPECT_TRUE(requestsTo(kSave).empty());
}

TEST_F(NoticeInfoTest, EachStatusLeavesTheFlowItsOwnWay) {
  struct Case {
    long long status;
    const char* title;
    long landsAt;  // index of the screen shown after confirming; -1 none
    std::vector<std::string> posted;
  };
  // With the notice at index 3, landsAt 1 means two screens popped, 0 means back to the root and 3
  // means nothing popped. Statuses 0 and 2 differ in the alert title alone.
  const std::vector<Case> cases = {
      {0, "提交成功", 1, {"EnrollSuccess_msgCenter"}},
      {2, "提示", 1, {"EnrollSuccess_msgCenter"}},
      {1, "报名失败", 3, {}},
      {3, "报名成功", 0, {"EnrollSuccess_msgCenter", "EnrollSuccessPushtoMyCourse_msgCenter"}},
      {4, "报名成功", 1, {"EnrollSuccess_msgCenter", "EnrollSuccessPushtoChooseCourse_msgCenter"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    openNotice("");
    // Shared ownership, because the observers copy these pointers: one still registered after an
    // early ASSERT return then writes to a live vector.
    auto posted = std::make_shared<std::vector<std::string>>();
    auto infos = std::make_shared<std::vector<plat::Value>>();
    std::vector<plat::NotificationCenter::Token> tokens;
    for (const char* name : {"EnrollSuccess_msgCenter", "EnrollSuccessPushtoMyCourse_msgCenter",
                             "EnrollSuccessPushtoChooseCourse_msgCenter"})
      tokens.push_back(plat::NotificationCenter::defaultCenter()->addObserver(
          name, [posted, infos, name](const plat::Notification& n) {
            posted->push_back(name);
            infos->push_back(n.userInfo);
          }));
    answerStatus(c.status);
    ASSERT_EQ(requestsTo(kSave).size(), 1u);
    ASSERT_TRUE(ui.currentAlert());
    EXPECT_EQ(ui.currentAlert()->title, c.title);
    ASSERT_TRUE(ui.pressAlertButton(ui.currentAlert()->buttons.at(0)));
    ui.settle();
    ui.runAnimations();
    EXPECT_EQ(*posted, c.posted);
    if (!infos->empty()) {
      EXPECT_EQ((*infos)[0]["indexPath"], plat::Value("row 3"));
    }
    if (infos->size() > 1) {
      EXPECT_EQ((*infos)[1]["TrainId"], plat::Value(42));
      EXPECT_EQ((*infos)[1]["TargetTitle"], plat::Value("Safety"));
    }
    const auto top = nav->topViewController();
    // below ends at index 2, so 3 has to be mapped to the notice before indexing.
    EXPECT_EQ(top,
              c.landsAt == 3 ? plat::ViewControllerPtr(notice) : below[static_cast<std::size_t>(c.landsAt)]);
    window->setRootViewController(nullptr);
    // The default centre outlives the loop body, so observers left in it would still be called in
    // later cases.
    for (const auto& token : tokens)
      plat::NotificationCenter::defaultCenter()->removeObserver(token);
    server.clearRequests();
  }
}

TEST_F(NoticeInfoTest, AShortStackPopsOneScreenAndFailuresShowTheTip) {
  nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
  notice = std::make_shared<NoticeInfoViewController>();
  notice->TargetId = plat::Value(42);
  nav->pushViewController(notice, false);
  ui.settle();
  server.respond("POST", kFields, 500, "{}");
  ASSERT_TRUE(ui.tap(notice->enrollBtn()));
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(tip(), "无法获取到新数据");
  wait(std::chrono::seconds(5));

  // Replaces the 500 reply and taps the same notice again, so a failed fetch must leave the button
  // usable. Status 3 then has just one screen to go back to.
  answerStatus(3);
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
