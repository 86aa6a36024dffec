// The message box's unread counters: the 30-second poll on the manual clock, the application's
// activity, the scope switch, marking a kind read, and answers that come too late for their
// scope or their user.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "platform/app/Application.h"
#include "platform/notify/NotificationCenter.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

using namespace std::chrono_literals;

namespace {

using plat::Value;

// The interaction counter service: keeps every unread-counter call for the test to answer.
class FakeCounters : public CmtIrtCounterProtocol {
 public:
  struct Call {
    std::string bizType;
    std::uint64_t orgId = 0;
    std::uint64_t vOrgId = 0;
    cmtirt::Success<CmtIrtUnreadCounter> success;
    cmtirt::Failure failure;
  };
  void getObjectUnreadCounter(const std::string& bizType, std::uint64_t orgId, std::uint64_t vOrgId,
                              cmtirt::Success<CmtIrtUnreadCounter> success,
                              cmtirt::Failure failure) override {
    calls.push_back({bizType, orgId, vOrgId, std::move(success), std::move(failure)});
  }
  void getObjectCounter(const std::string&, const std::string&, const std::string&, std::uint64_t,
                        std::uint64_t, cmtirt::Success<CmtIrtObjectCounter>, cmtirt::Failure) override {}
  void getObjectCounterNew(const std::string&, const std::string&, const std::string&,
                           const std::optional<std::string>&, std::uint64_t, std::uint64_t,
                           cmtirt::Success<CmtIrtObjectCounter>, cmtirt::Failure) override {}
  std::optional<CmtIrtObjectCounter> getObjectCounterSync(const std::string&, const std::string&,
                                                          const std::string&, std::uint64_t, std::uint64_t,
                                                          plat::Error*) override {
    return std::nullopt;
  }
  void getObjectCounterList(const std::string&, const std::string&, const std::vector<std::string>&,
                            std::uint64_t, std::uint64_t, cmtirt::Success<CmtIrtObjectCounterList>,
                            cmtirt::Failure) override {}
  void getObjectCounterListNew(const std::string&, const std::string&, const std::vector<std::string>&,
                               const std::optional<std::string>&, std::uint64_t, std::uint64_t,
                               cmtirt::Success<CmtIrtObjectCounterList>, cmtirt::Failure) override {}

  std::vector<Call> calls;
};

CmtIrtUnreadCounter counts(std::uint32_t atObject, std::uint32_t atComment, std::uint32_t praise,
                           std::uint32_t comment, std::uint32_t atThread = 0) {
  CmtIrtUnreadCounter counter;
  counter.atObjectNum = atObject;
  counter.atCommentNum = atComment;
  counter.praiseNum = praise;
  counter.commentNum = comment;
  counter.atThreatNum = atThread;
  return counter;
}

class MicroblogMessageBoxServiceTest : public ::testing::Test {
 protected:
  MicroblogMessageBoxServiceTest() {
    CmtIrtServiceManager::currentManager()->setCounterService(counters);
    signIn(5);
    const auto center = plat::NotificationCenter::defaultCenter();
    for (const char* name : {MicroblogMessageBoxService::kAllUnreadMessageBoxNumUpdated,
                             MicroblogMessageBoxService::kMessageBoxUnreadMessageNumUpdated})
      tokens.push_back(center->addObserver(name, [this, name](const plat::Notification& n) {
        heard.push_back(std::string(name) + " " + n.object["org_id"].stringValue() + "/" +
                        n.object["v_org_id"].stringValue());
      }));
  }
  ~MicroblogMessageBoxServiceTest() override {
    for (const auto token : tokens)
      plat::NotificationCenter::defaultCenter()->removeObserver(token);
    UCManager::setCurrentUser(nullptr);
  }

  static void signIn(std::uint64_t uid) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken("access-1");
    token->setMacKey("mac-key-1");
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    current->setMacToken(token);
    UCManager::setCurrentUser(current);
  }
  static void post(const char* name) { plat::NotificationCenter::defaultCenter()->post(name); }
  // The pair of notifications for a scope, as heard.
  static std::vector<std::string> pair(const std::string& scope) {
    return {std::string(MicroblogMessageBoxService::kAllUnreadMessageBoxNumUpdated) + " " + scope,
            std::string(MicroblogMessageBoxService::kMessageBoxUnreadMessageNumUpdated) + " " + scope};
  }
  void answer(std::size_t index, const CmtIrtUnreadCounter& counter) {
    ASSERT_LT(index, counters->calls.size());
    counters->calls[index].success(counter);
  }
  void fail(std::size_t index) {
    ASSERT_LT(index, counters->calls.size());
    counters->calls[index].failure(plat::Error("NSURLErrorDomain", -1001));
  }
  std::vector<std::uint64_t> kinds() const {
    return {box->getUnreadMentionMicroblogNum(), box->getUnreadMentionCommentNum(), box->getUnreadPraiseNum(),
            box->getUnreadCommentNum()};
  }

  TempSandbox sandbox;
  ManualClockScope time;
  std::shared_ptr<FakeCounters> counters = std::make_shared<FakeCounters>();
  std::shared_ptr<MicroblogMessageBoxService> box = MicroblogMessageBoxService::instance();
  std::vector<plat::NotificationCenter::Token> tokens;
  std::vector<std::string> heard;
};

TEST_F(MicroblogMessageBoxServiceTest, StartFetchesAtOnceAndThenEveryThirtySeconds) {
  box->startCheckUnreadCount();
  ASSERT_EQ(counters->calls.size(), 1u);
  EXPECT_EQ(counters->calls[0].bizType, "MICROBLOG");
  time.advance(29s);
  EXPECT_EQ(counters->calls.size(), 1u);
  time.advance(1s);
  EXPECT_EQ(counters->calls.size(), 2u);
  time.advance(30s);
  EXPECT_EQ(counters->calls.size(), 3u);

  // Starting again replaces the timer and fetches at once.
  const auto first = box->startCheckTimer();
  box->startCheckUnreadCount();
  EXPECT_EQ(counters->calls.size(), 4u);
  EXPECT_FALSE(first->isValid());
  time.advance(30s);
  EXPECT_EQ(counters->calls.size(), 5u);

  box->stopCheckUnreadCount();
  time.advance(90s);
  EXPECT_EQ(counters->calls.size(), 5u);
}

TEST_F(MicroblogMessageBoxServiceTest, AnAnswerSetsTheFourKindsAndTellsBothInOrderWithTheScope) {
  box->changeValueWithOrgId(7, 0);
  ASSERT_EQ(counters->calls.size(), 1u);
  EXPECT_EQ(counters->calls[0].orgId, 7u);
  answer(0, counts(2, 1, 4, 3, 9));
  EXPECT_EQ(kinds(), (std::vector<std::uint64_t>{2, 1, 4, 3}));
  EXPECT_EQ(box->getUnreadTotalNum(), 10u) << "the mentions in threads are not the microblog's";
  EXPECT_EQ(heard, pair("7/0"));

  // A failure changes nothing and tells nobody.
  box->getUnreadCountFromNet();
  fail(1);
  EXPECT_EQ(box->getUnreadTotalNum(), 10u);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(MicroblogMessageBoxServiceTest, TheAppsActivityStopsAndRestartsThePoll) {
  box->startCheckUnreadCount();
  post(plat::kApplicationWillResignActiveNotification);
  EXPECT_FALSE(box->isChecking());
  time.advance(90s);
  EXPECT_EQ(counters->calls.size(), 1u);

  post(plat::kApplicationDidBecomeActiveNotification);
  EXPECT_TRUE(box->isChecking());
  EXPECT_EQ(counters->calls.size(), 2u) << "becoming active fetches at once";
  time.advance(30s);
  EXPECT_EQ(counters->calls.size(), 3u);

  // Nobody signed in: becoming active starts nothing.
  post(plat::kApplicationWillResignActiveNotification);
  UCManager::setCurrentUser(nullptr);
  post(plat::kApplicationDidBecomeActiveNotification);
  EXPECT_FALSE(box->isChecking());
  box->getUnreadCountFromNet();
  EXPECT_EQ(counters->calls.size(), 3u);
}

TEST_F(MicroblogMessageBoxServiceTest, AHiddenMessageBoxNeverPollsButAScopeSwitchStillFetchesOnce) {
  auto settings = MicroBlogComponentSettings::current();
  settings.PROPERTY_WEIBO_MESSAGEBOX_HIDE = true;
  MicroBlogComponentSettings::set(settings);
  box->startCheckUnreadCount();
  post(plat::kApplicationDidBecomeActiveNotification);
  EXPECT_FALSE(box->isChecking());
  EXPECT_TRUE(counters->calls.empty());

  box->changeValueWithOrgId(3, 4);
  ASSERT_EQ(counters->calls.size(), 1u);
  EXPECT_EQ(counters->calls[0].vOrgId, 4u);
  time.advance(60s);
  EXPECT_EQ(counters->calls.size(), 1u);
}

TEST_F(MicroblogMessageBoxServiceTest, ASwitchToTheSamePairDoesNothingAndAnotherZeroesWithoutTelling) {
  box->getUnreadCountFromNet();
  answer(0, counts(1, 1, 1, 1));
  heard.clear();

  box->changeValueWithOrgId(0, 0);
  EXPECT_EQ(counters->calls.size(), 1u);
  EXPECT_EQ(box->getUnreadTotalNum(), 4u);

  box->changeValueWithOrgId(8, 9);
  EXPECT_EQ(box->getUnreadTotalNum(), 0u);
  EXPECT_TRUE(heard.empty());
  ASSERT_EQ(counters->calls.size(), 2u);
  answer(1, counts(0, 0, 2, 0));
  EXPECT_EQ(heard, pair("8/9"));

  // Without a user the switch still zeroes, but fetches nothing.
  UCManager::setCurrentUser(nullptr);
  box->changeValueWithOrgId(1, 0);
  EXPECT_EQ(box->getUnreadTotalNum(), 0u);
  EXPECT_EQ(counters->calls.size(), 2u);
}

TEST_F(MicroblogMessageBoxServiceTest, MarkingAKindReadTellsEvenWhenNothingChanged) {
  box->getUnreadCountFromNet();
  answer(0, counts(2, 0, 4, 3));
  heard.clear();

  box->postUnreadCountChanged(1);  // already 0
  EXPECT_EQ(heard, pair("0/0"));
  box->postUnreadCountChanged(9);  // no such kind
  EXPECT_EQ(heard.size(), 4u);
  EXPECT_EQ(kinds(), (std::vector<std::uint64_t>{2, 0, 4, 3}));
  for (std::uint64_t kind : {0, 2, 3})
    box->postUnreadCountChanged(kind);
  EXPECT_EQ(box->getUnreadTotalNum(), 0u);
}

TEST_F(MicroblogMessageBoxServiceTest, AnAnswerForAnEarlierScopeIsDropped) {
  box->changeValueWithOrgId(1, 0);
  box->changeValueWithOrgId(2, 0);
  ASSERT_EQ(counters->calls.size(), 2u);
  answer(0, counts(5, 5, 5, 5));  // organisation 1's counts, after the switch to 2
  EXPECT_EQ(box->getUnreadTotalNum(), 0u);
  EXPECT_TRUE(heard.empty());
  answer(1, counts(1, 0, 0, 0));
  EXPECT_EQ(box->getUnreadTotalNum(), 1u);
}

TEST_F(MicroblogMessageBoxServiceTest, SignOutStopsThePollAndZeroesTheCountsForTheNextUser) {
  box->startCheckUnreadCount();
  answer(0, counts(1, 2, 3, 4));
  time.advance(30s);
  ASSERT_EQ(counters->calls.size(), 2u);
  heard.clear();

  box->stopCheckUnreadCountOnLogout();
  EXPECT_FALSE(box->isChecking());
  EXPECT_EQ(box->getUnreadTotalNum(), 0u);
  EXPECT_EQ(heard, pair("0/0"));
  // The answer asked for the previous user arrives late.
  answer(1, counts(9, 9, 9, 9));
  EXPECT_EQ(box->getUnreadTotalNum(), 0u);
  time.advance(60s);
  EXPECT_EQ(counters->calls.size(), 2u);
}

}  // namespace
