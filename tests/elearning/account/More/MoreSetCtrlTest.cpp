// The mine screen: its rows and red dots, the header from the user information, the reminder
// page it asks for, the reload after an account change, and the rows' screens.

#include "elearning/account/More/MoreSetCtrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "appframework/Message.h"
#include "appframework/TipCenter.h"
#include "elearning/account/More/ElearningMoreStartup.h"
#include "elearning/account/More/MyTableViewCell.h"
#include "elearning/account/More/SetCtrl.h"
#include "elearning/account/More/SuggestionFeedback.h"
#include "elearning/account/More/SynchroRecordCtrl.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataObject.h"
#include "elearning/shell/core/ElearningCore.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ElearningScreenFixture.h"
#include "elearning/training/model/TrainingModels.h"
#include "platform/base/ClassFactory.h"
#include "platform/files/Sandbox.h"
#include "platform/ui/Screen.h"
#include "usercenter/sdk/SignedInSigner.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Has the class name of the synchronisation screen but does not derive from it, so a cast tells
// which of the two a row has opened.
class SyncStandIn : public plat::ViewController {
 public:
  std::string className() const override { return "SynchroRecordCtrl"; }
};

class MoreSetCtrlTest : public ElearningScreenTest {
 protected:
  MoreSetCtrlTest() {
    TrainingModels::start();
    elearningMoreStartup();
    // The quiet defaults: no reminders and a user named Ann Lee. A test that wants other answers
    // sets them before it opens the screen.
    server.respond("POST", "/main/v3/P1/message/list", 200, R"({"total_count": 0})", "application/json");
    server.respond("POST", "/main/v1/P1/user/getuserinfo", 200,
                   R"({"real_name": "Ann Lee", "user_logo": ""})", "application/json");
  }
  // The stand-in screens a test registers are for that test alone.
  ~MoreSetCtrlTest() override { plat::ClassFactory::shared().unregisterClass("SynchroRecordCtrl"); }
  // Waits until the header shows the name from the answer, the first reminder page has been asked
  // for and no tip is showing. Since it looks for "Ann Lee", it suits only tests that keep the
  // user answer of the constructor.
  void open() {
    mine = std::make_shared<MoreSetCtrl>();
    mine->setNavigationBarShown(false);
    showPushed(mine);
    ASSERT_TRUE(waitFor([&] {
      const auto header = mine->userInfoCellcell();
      return header && header->nicknameLabel()->text() == "Ann Lee" && !pageIndexes().empty() &&
             !appfw::TipCenter::shared().isShowingTip();
    }));
  }
  // Null for a row whose cell is not a MyTableViewCell, which is how the spacers are recognised.
  std::shared_ptr<MyTableViewCell> row(long index) const {
    return std::dynamic_pointer_cast<MyTableViewCell>(mine->tableView()->cellForRow({0, index}));
  }
  // Keeps the order of arrival, so front() is the page of the first load and back() that of the
  // latest.
  std::vector<std::string> pageIndexes() const {
    std::vector<std::string> found;
    for (const auto& request : server.requests())
      if (request.path == "/main/v3/P1/message/list") found.push_back(field(request, "pageIndex"));
    return found;
  }
  // unreadAt is a position counted from 0, and -1 leaves everything read: reminders(12, 11) gives
  // the ids 1 to 12 with 12 unread. firstId keeps a later page from repeating ids already cached.
  // The total of 99 is more than the tests deliver, so the list does not look complete.
  static std::string reminders(int count, int unreadAt, int firstId = 1) {
    std::string items;
    for (int i = 0; i < count; ++i)
      items += std::string(items.empty() ? "" : ",") + R"({"id": )" + std::to_string(firstId + i) +
               R"(, "create_time": "2020-01-02 03:04:05", "title": "M", "status": )" +
               (i == unreadAt ? "0" : "1") + "}";
    return R"({"items": [)" + items + R"(], "total_count": 99})";
  }

  std::shared_ptr<MoreSetCtrl> mine;
};

TEST_F(MoreSetCtrlTest, TheListShowsFiveRowsBetweenSpacersAndNoDotsWithoutPendingWork) {
  open();
  const plat::Rect screen = plat::Screen::main().bounds();
  EXPECT_EQ(mine->navigationView()->m_titleLabel()->text(), "我的");
  // The content starts 64 down and is 112 shorter than the screen, which leaves 48 free at the
  // bottom: on a screen 568 high it is 456 high and ends at 520. The header takes its first 140
  // and the table follows.
  EXPECT_EQ(mine->contentView()->frame(),
            (plat::Rect{{0, 64}, {screen.size.width, screen.size.height - 112}}));
  ASSERT_TRUE(mine->userInfoCellcell());
  EXPECT_EQ(mine->userInfoCellcell()->frame(), (plat::Rect{{0, 0}, {screen.size.width, 140}}));
  EXPECT_EQ(mine->tableView()->frame().origin.y, 140);
  EXPECT_EQ(mine->userInfoCellcell()->nicknameLabel()->text(), "Ann Lee");

  ui.settle();
  // The indexes leave out 3 and 5, which are the spacers checked further down.
  const std::vector<std::pair<long, std::string>> titled = {{0, localStringByKey("ls_sync_records")},
                                                            {1, localStringByKey("lk_download_management")},
                                                            {2, localStringByKey("ls_train_remind")},
                                                            {4, localStringByKey("ls_setting")},
                                                            {6, localStringByKey("ls_suggestion_feedback")}};
  for (const auto& [index, title] : titled) {
    const auto cell = row(index);
    ASSERT_TRUE(cell) << index;
    EXPECT_EQ(cell->titleLabel()->text(), title);
    EXPECT_TRUE(cell->tishiImage()->isHidden()) << title;
    EXPECT_EQ(mine->tableView()->rectForRow({0, index}).size.height, 50);
    // Laid out at the table's width, not the new row's default one.
    EXPECT_EQ(cell->directImage()->frame().maxX(), screen.size.width - 17) << title;
    EXPECT_EQ(cell->separatorViewTop()->frame().size.width, screen.size.width) << title;
    EXPECT_LE(cell->mySeparatorView()->frame().size.width, screen.size.width) << title;
    EXPECT_GT(cell->mySeparatorView()->frame().maxX(), screen.size.width - 40) << title;
  }
  for (const long spacer : {3L, 5L}) {
    EXPECT_EQ(mine->tableView()->rectForRow({0, spacer}).size.height, 15);
    EXPECT_FALSE(row(spacer));
    // The selection itself has to go through; what is tested is that nothing gets pushed by it.
    ASSERT_TRUE(ui.selectRow(mine->tableView(), 0, spacer));
    ui.runAnimations();
    EXPECT_EQ(navigation->topViewController(), mine) << spacer;
  }
  EXPECT_EQ(mine->synchroRecordNum(), 0);
  EXPECT_EQ(mine->downloadingNum(), 0);
}

TEST_F(MoreSetCtrlTest, TheEndOfASynchronisationOrAFeedbackRefreshesTheDots) {
  open();
  ui.settle();
  // The baseline. Without it, a record left from elsewhere could make the later count of 1 right
  // by accident.
  ASSERT_EQ(mine->synchroRecordNum(), 0);
  // Goes into the store behind the screen's back. The count follows when the notification makes
  // the screen read the store again.
  OfflineDataManage::sharedInstance()->addOfflineData(
      OfflineDataObject::fromStored(plat::Value::dictionary({{"url", "v1/P1/x"}})));
  plat::NotificationCenter::defaultCenter()->post(MoreSetCtrl::kBackToMoreNotification);
  ui.settle();
  EXPECT_EQ(mine->synchroRecordNum(), 1);
  EXPECT_FALSE(row(MoreSetCtrl::kSyncRow)->tishiImage()->isHidden());
}

TEST_F(MoreSetCtrlTest, AnUnreadReminderShowsTheDotAndTheNextLoadAsksForThePageAfterTheCachedOnes) {
  // Set before open(), so that the very first load already brings the twelve reminders.
  server.respond("POST", "/main/v3/P1/message/list", 200, reminders(12, 11), "application/json");
  open();
  ASSERT_TRUE(waitFor([&] { return mine->hasUnreadRemind(); }));
  ui.settle();
  EXPECT_FALSE(row(MoreSetCtrl::kRemindRow)->tishiImage()->isHidden());

  // Neither of these two is unread. The dot that is still expected at the end can therefore come
  // only from reminder 12 of the first load, which shows that the new page was added to the cached
  // ones and did not replace them.
  server.respond("POST", "/main/v3/P1/message/list", 200, reminders(2, -1, 100), "application/json");
  plat::NotificationCenter::defaultCenter()->post(MoreSetCtrl::kRemindStateChangeNotification);
  // The twelve cached reminders make the fresh load ask for the second page, which is appended.
  ASSERT_TRUE(waitFor([&] { return mine->myTrainRemindModel()->contentArray().size() == 14; }));
  ASSERT_GE(pageIndexes().size(), 2u);
  // The index counts from 0. With nothing cached the load asks for "0", with twelve cached for
  // "1", and 12 + 2 makes the 14 waited for above.
  EXPECT_EQ(pageIndexes().front(), "0");
  EXPECT_EQ(pageIndexes().back(), "1");
  EXPECT_TRUE(mine->hasUnreadRemind());
}

TEST_F(MoreSetCtrlTest, AFailedUserRequestWithoutAServerMessageShowsTheStandardTip) {
  // The empty object holds no message to show, so the screen has to fall back on its own text.
  server.respond("POST", "/main/v1/P1/user/getuserinfo", 500, "{}");
  // Built by hand because open() waits for a name that this answer does not bring.
  mine = std::make_shared<MoreSetCtrl>();
  mine->setNavigationBarShown(false);
  showPushed(mine);
  ASSERT_TRUE(waitFor([&] {
    const auto& tip = appfw::TipCenter::shared().currentTip();
    // A tip of another kind does not end the wait; the text is compared once a failure is showing.
    return tip && tip->kind == appfw::TipKind::Failure;
  }));
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "获取用户信息失败");
}

TEST_F(MoreSetCtrlTest, ReturningAfterAnAccountChangeReloadsEverything) {
  open();
  const auto firstModel = mine->userInfoModel();
  ASSERT_EQ(mine->preUserId(), "alice");
  // Back from another screen with the same account: the models stay.
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  navigation->popViewController(false);
  ui.settle();
  // The return alone must not cause a reload; with the account unchanged the model is still the
  // first one.
  EXPECT_EQ(mine->userInfoModel(), firstModel);

  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  // The account changes while the screen is covered, so the return is its first chance to notice.
  setAccount("bob");
  navigation->popViewController(false);
  ui.settle();
  EXPECT_NE(mine->userInfoModel(), firstModel);
  // The model is already new at this point, but the remembered account is waited for, as it may
  // follow only when the new load has come further.
  ASSERT_TRUE(waitFor([&] { return mine->preUserId() == std::optional<std::string>("bob"); }));
}

TEST_F(MoreSetCtrlTest, RowsOpenTheirScreensAndAMissingScreenLeavesTheRowInert) {
  open();
  ui.settle();
  ASSERT_TRUE(ui.selectRow(mine->tableView(), 0, MoreSetCtrl::kRemindRow));
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), mine);  // no reminder screen in this program

  ASSERT_TRUE(ui.selectRow(mine->tableView(), 0, MoreSetCtrl::kSyncRow));
  ui.runAnimations();
  EXPECT_TRUE(std::dynamic_pointer_cast<SynchroRecordCtrl>(navigation->topViewController()));
  navigation->popViewController(false);
  ui.runAnimations();

  // The settings screen gets the cache text the mine screen computed.
  const auto folder = std::filesystem::path(plat::Sandbox::caches()) / "ImageCache";
  // Written when the mine screen is already open, so "1MB" shows that the size is worked out for
  // the visit to the settings and not once at the start. 1048576 bytes are exactly one megabyte.
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "a", std::ios::binary) << std::string(1048576, 'x');
  ASSERT_TRUE(ui.selectRow(mine->tableView(), 0, MoreSetCtrl::kSetRow));
  ui.runAnimations();
  const auto settings = std::dynamic_pointer_cast<SetCtrl>(navigation->topViewController());
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->cacheNum(), "1MB");
  navigation->popViewController(false);
  ui.runAnimations();

  // The row finds its screen by class name in the factory, so registering another class under that
  // name is enough to change what it opens. The fixture's destructor takes the entry out again.
  plat::ClassFactory::shared().registerClass<SyncStandIn>("SynchroRecordCtrl");
  ASSERT_TRUE(ui.selectRow(mine->tableView(), 0, MoreSetCtrl::kSyncRow));
  ui.runAnimations();
  EXPECT_TRUE(std::dynamic_pointer_cast<SyncStandIn>(navigation->topViewController()));
  navigation->popViewController(false);
  ui.runAnimations();

  ASSERT_TRUE(ui.selectRow(mine->tableView(), 0, MoreSetCtrl::kFeedbackRow));
  ui.runAnimations();
  EXPECT_TRUE(std::dynamic_pointer_cast<SuggestionFeedback>(navigation->topViewController()));
}

TEST_F(MoreSetCtrlTest, TheCacheSizeIsWholeMegabytesOrTwoDecimals) {
  struct Case {
    std::uintmax_t bytes;
    std::string text;
  };
  // The bytes are divided by 1048576. 1572864 gives 1.5 and so "1.50MB". Three megabytes and 500
  // bytes are about 3.0005, near enough to a whole number for "3MB", while 5000 bytes more make
  // about 3.0048, which is printed with decimals although they round to 00.
  const std::vector<Case> cases = {{0, "0MB"},
                                   {1048576, "1MB"},
                                   {1572864, "1.50MB"},
                                   {3 * 1048576 + 500, "3MB"},
                                   {3 * 1048576 + 5000, "3.00MB"}};
  for (const auto& c : cases)
    EXPECT_EQ(MoreSetCtrl::cacheSizeText(c.bytes), c.text) << c.bytes;

  EXPECT_EQ(MoreSetCtrl::getCacheNum(), "0MB");  // no cache folder yet
  // The files go into a folder below ImageCache, so the sum has to include subfolders: 2 * 786432
  // = 1572864 bytes, or 1.50MB.
  const auto folder = std::filesystem::path(plat::Sandbox::caches()) / "ImageCache" / "sub";
  std::filesystem::create_directories(folder);
  for (const char* name : {"a", "b"}) {
    // The stream is closed at the end of each round, so both files have their full size on disk
    // before they are measured.
    std::ofstream out(folder / name, std::ios::binary);
    out << std::string(786432, 'x');
  }
  EXPECT_EQ(MoreSetCtrl::getCacheNum(), "1.50MB");
}

// One phone, two people. Alice's header is kept for her; bob, signed in after her on the same
// device, reads his own copy from his sign-in on, whether the study home had stored alice as the
// account or nothing at all was stored: offline he never sees her name, online his own answer is
// kept as his, and alice, back and offline, finds hers as it was.
class MoreSetCtrlOfTwoPeople : public MoreSetCtrlTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Signed in to the app, as the sign-in tells the module.
  static void signInAs(const std::string& name, std::uint64_t uid) {
    // The person is set on the signer's user and made current before the core starts and the
    // models follow the sign-in, because those two steps have to meet the new person, not the one
    // before.
    auto current = uctest::signInTheSigner();
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    user->setUserName(name);
    current->setUser(user);
    UCManager::setCurrentUser(current);
    ElearningCore::start();
    BaseModel::followSignIn();
  }
  // For a status other than 200 the name is ignored and the body is an empty object, so a header
  // shown after it cannot have its name from the service.
  void answerUser(int status, const std::string& realName) {
    server.respond("POST", "/main/v1/P1/user/getuserinfo", status,
                   status == 200 ? R"({"real_name": ")" + realName + R"(", "user_logo": ""})" : "{}",
                   "application/json");
  }
  // Opens the mine screen and waits until the user request has ended; the header's name.
  std::string headerAfterTheAnswer() {
    // Requests of earlier visits stay in the log, so the wait is for more than were there before
    // this one.
    const std::size_t asked = userRequests();
    mine = std::make_shared<MoreSetCtrl>();
    mine->setNavigationBarShown(false);
    showPushed(mine);
    // An arrived request is not yet a handled answer; the message queue must be empty as well, or
    // the header would be read too early. On a time-out this records a failure and still returns
    // what the header shows, or an empty string without a header.
    EXPECT_TRUE(waitFor([&] { return userRequests() > asked && appfw::Message::queuedMessages().empty(); }));
    ui.settle();
    const auto header = mine->userInfoCellcell();
    return header ? header->nicknameLabel()->text() : "";
  }
  std::size_t userRequests() const {
    std::size_t count = 0;
    for (const auto& request : server.requests())
      count += request.path == "/main/v1/P1/user/getuserinfo" ? 1 : 0;
    return count;
  }
};

TEST_P(MoreSetCtrlOfTwoPeople, EachPersonReadsOnlyHerOwnHeader) {
  const bool studyHomeOpened = GetParam();
  if (!studyHomeOpened) {
    // This round needs a device on which no account was stored, so the key is removed before
    // anyone signs in.
    ASSERT_TRUE(plat::UserDefaults::standard()->removeObject(BaseModel::kLastLoginAccountKey));
  }
  signInAs("alice", 1001);
  // Called for alice and not for bob further down. In this round her name thus stays the stored
  // account while bob is signed in, and his header must follow the sign-in all the same.
  if (studyHomeOpened) setAccount("alice");
  answerUser(200, "Alice");
  EXPECT_EQ(headerAfterTheAnswer(), "Alice");

  UCManager::setCurrentUser(nullptr);
  signInAs("bob", 1002);
  // With 503 the header can be filled only from what is kept on the device, and the one copy there
  // at this point is alice's.
  answerUser(503, "");
  // What bob sees instead is left open; the point is that it is not her name.
  EXPECT_NE(headerAfterTheAnswer(), "Alice");
  answerUser(200, "Bob");
  EXPECT_EQ(headerAfterTheAnswer(), "Bob");

  UCManager::setCurrentUser(nullptr);
  signInAs("alice", 1001);
  answerUser(503, "");
  // Bob's answer has been kept in the meantime. That her name comes back without the service shows
  // that his copy was stored beside hers and not over it.
  EXPECT_EQ(headerAfterTheAnswer(), "Alice");
}

// Bool() runs the test for false and for true, and the lambda gives the two runs readable names in
// place of numbers.
INSTANTIATE_TEST_SUITE_P(StudyHome, MoreSetCtrlOfTwoPeople, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Opened" : "NeverOpened"; });

}  // namespace
