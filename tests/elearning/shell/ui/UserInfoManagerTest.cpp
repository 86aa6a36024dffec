/*
 * Checks the manager that hands questions about the user, and requests for screens, to a data
 * source supplied by the host. Where no host answers, the caller gets an empty result and the
 * failure is told in an alert, in the log or not at all, depending on the operation and the
 * thread. The fixture catches the log lines through a sink and reads each alert while dismissing
 * it, so that one failure can't be mistaken for the next.
 */
#include "elearning/shell/ui/UserInfoManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "foundation/orm/ZXUSystemLog.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"

namespace {

// Overrides four operations and leaves the others to the base class, whose defaults the manager
// must treat as unanswered.
class PartialHost : public UserInfoDataSource {
 public:
  std::optional<std::string> currentLoginUserUID() override { return std::string("uid-7"); }
  // Answers, with an empty name: passed on as it is, no failure.
  std::optional<std::string> userNameWithUserID(const std::string& userID) override {
    // Kept so that a test can see the id arrive unchanged.
    asked = userID;
    return std::string();
  }
  std::optional<Screen> getTeacherChatViewController(const plat::Value&, const plat::Value&) override {
    return chat;
  }
  bool dailyStudySuccess() override {
    ++reports;
    return true;
  }
  std::string asked;
  // One screen per host, so that a test can compare pointers and know the manager passed on this
  // very object.
  Screen chat = std::make_shared<plat::ViewController>();
  int reports = 0;
};

class UserInfoManagerTest : public ScreenTest {
 protected:
  void SetUp() override {
    ZXUSystemLog::setSinkForTesting([this](const std::string& line) { logged.push_back(line); });
  }
  // The sink holds a pointer to this fixture, so it has to be taken out before the fixture is
  // destroyed.
  void TearDown() override { ZXUSystemLog::setSinkForTesting({}); }

  // The message of the alert showing now ("" for none), which is then dismissed.
  std::string takeAlert() {
    // Settling first lets an alert from pending work appear; settling after the press lets it go
    // before the next case looks.
    ui.settle();
    auto alert = ui.currentAlert();
    if (!alert) return "";
    EXPECT_EQ(alert->title, "");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"确定"});
    ui.pressAlertButton(0);
    ui.settle();
    return alert->message;
  }

  TempSandbox sandbox;
  std::shared_ptr<UserInfoManager> manager = UserInfoManager::sharedUserInfoManager();
  std::vector<std::string> logged;
};

TEST_F(UserInfoManagerTest, WithoutAHostEveryOperationAnswersEmptyAndSaysWhatFailed) {
  const plat::Value teacher("王老师");
  struct Case {
    std::function<bool()> callIsEmpty;
    std::string alert;
  };
  // The ids with %d and %@ must come out literally: a message that mixes in an id may not be read
  // as a format string. Some messages begin with the id or the teacher's name, others leave it
  // out.
  const std::vector<Case> cases = {
      {[&] { return manager->currentLoginUserWorkID().empty(); }, "获取用户工号失败"},
      {[&] { return manager->currentLoginUserUID().empty(); }, "获取用户ID失败"},
      {[&] { return manager->currentLoginUserID().empty(); }, "获取用户ID失败"},
      {[&] { return manager->SIDWithUserID("u1").empty(); }, "%获取SID失败"},
      {[&] { return manager->userNameWithUserID("u1").empty(); }, "获取用户名失败"},
      {[&] { return manager->userAvatarURLWithUserID("u%d@1").empty(); }, "u%d@1获取用户名头像的URL失败"},
      {[&] { return manager->userAvatarWithUserID("u1").isEmpty(); }, "u1获取用户名头像失败"},
      {[&] { return !manager->experienceViewControllerWithCourseId("c1", nullptr); }, "获取心得界面失败"},
      {[&] { return !manager->experienceSubmitViewControllerWithCourseId("c%@", "n"); },
       "c%@获取评论提交界面失败"},
      {[&] { return !manager->getCoursePhotoListViewControllerWithThemeId("t1", "n"); },
       "t1获取主题进度排行榜照片墙的ViewController"},
      {[&] { return !manager->showNavigationNoticeView(plat::Value(), "c", "l", nullptr); },
       "获取导航栏弹出提示视图失败"},
      {[&] { return !manager->getRecevExperienceViewController(); }, "领取经验界面VC"},
      {[&] { return !manager->getAuthePhotoListViewController(); },
       "获取认证系统排行榜照片墙的ViewController失败"},
      {[&] { return !manager->getTeacherChatViewController(teacher, plat::Value()); },
       "王老师获取VESKU聊天界面ViewController失败"},
      {[&] {
         // This operation's result is not looked at; the true below only satisfies the table, and
         // the alert is the real check.
         manager->dailyStudySuccess();
         return true;
       },
       "dailyStudySuccess失败"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.callIsEmpty()) << c.alert;
    EXPECT_EQ(takeAlert(), c.alert);
  }
}

TEST_F(UserInfoManagerTest, UnitIdOnlyLogsAndSubScreensReportNothing) {
  EXPECT_EQ(manager->currentLoginUserUnitID(), "");
  EXPECT_FALSE(manager->subExperienceViewControllerWithCourseId("c", "n", "l", nullptr));
  EXPECT_FALSE(manager->subExperienceFilterViewControllerWithCourseId("c", "n", "l", nullptr));
  EXPECT_FALSE(manager->subCommentViewControllerWithCourseId("c", "n", "l", nullptr));
  EXPECT_EQ(takeAlert(), "");
  // Comparing the whole log also proves that the three sub-screen calls wrote nothing there.
  EXPECT_EQ(logged, std::vector<std::string>{"获取用户单位号失败"});
}

TEST_F(UserInfoManagerTest, AHostAnswersWhatItKnowsAndTheRestFailsOneByOne) {
  auto host = std::make_shared<PartialHost>();
  // The manager does not keep the host alive: the pointer in this test is the owner, which the
  // reset further down relies on.
  manager->setDataSource(host);
  EXPECT_EQ(manager->currentLoginUserUID(), "uid-7");
  EXPECT_EQ(manager->userNameWithUserID("u9"), "");
  EXPECT_EQ(host->asked, "u9");
  EXPECT_EQ(manager->getTeacherChatViewController(plat::Value("t"), plat::Value()), host->chat);
  manager->dailyStudySuccess();
  EXPECT_EQ(host->reports, 1);
  // One look covers all the calls above, the empty user name among them.
  EXPECT_EQ(takeAlert(), "");

  // PartialHost does not override this one, so it fails although a host is set.
  EXPECT_EQ(manager->currentLoginUserWorkID(), "");
  EXPECT_EQ(takeAlert(), "获取用户工号失败");

  host.reset();  // the host lets go: as if there were none
  EXPECT_EQ(manager->currentLoginUserUID(), "");
  EXPECT_EQ(takeAlert(), "获取用户ID失败");
}

TEST_F(UserInfoManagerTest, OffTheMainThreadFailuresGoToTheLogInsteadOfAnAlert) {
  // Starts as a text the manager would not return, so an empty result shows that the call really
  // answered. The join makes it sound to read uid and the log afterwards.
  std::string uid = "unset";
  std::thread([&] { uid = manager->currentLoginUserUID(); }).join();
  EXPECT_EQ(uid, "");
  EXPECT_EQ(takeAlert(), "");
  EXPECT_EQ(logged, std::vector<std::string>{"获取用户ID失败"});
}

}  // namespace
