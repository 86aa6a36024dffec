/*
 * Gives the timeline suites a key window, a driver for it and fakes in place of the network
 * services. The constructor registers the fakes with the shared managers, so a list controller
 * made by a derived fixture finds them without being handed them, and the destructor resets those
 * managers. The fakes either keep the callbacks for a test to call later (counters, circle pages)
 * or answer straight from a field (votes, send queue). Tests build pages from the record helpers,
 * hand them to the list and wait with rowsBecome until its rows read as expected.
 */
#pragma once
// The timeline suites: the microblog fixture with a window, stand-ins for the interaction
// counters, the vote service, the circle timeline and the send queue, and helpers that make
// page answers and wait for the rows they become.

#include <gtest/gtest.h>

#include <mutex>

#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/common/MicroblogSendQueue.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogTimeLineService.h"
#include "social/microblog/service/MicroblogVoteProtocol.h"
#include "social/microblog/timeline/MicroblogListBaseViewController.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "usercenter/sdk/UCMacToken.h"

// The interaction counters: keeps the counter-list calls for the test to answer.
class FakeCounters : public CmtIrtCounterProtocol {
 public:
  struct Call {
    std::vector<std::string> ids;
    // Kept unanswered until the test calls it, so a test can look at the rows both before and
    // after the counters arrive.
    cmtirt::Success<CmtIrtObjectCounterList> success;
  };
  // The failure callback is not kept, so a test can answer or stay silent but cannot make this
  // request fail. The calls are stored without a lock and must therefore arrive on the thread that
  // reads them.
  void getObjectCounterList(const std::string& biz, const std::string& type,
                            const std::vector<std::string>& ids, std::uint64_t, std::uint64_t,
                            cmtirt::Success<CmtIrtObjectCounterList> success, cmtirt::Failure) override {
    // A request with another business or type is reported as a test failure but is still recorded,
    // so the test can go on.
    EXPECT_EQ(biz, "MICROBLOG");
    EXPECT_EQ(type, "OBJECT");
    calls.push_back({ids, std::move(success)});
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
  void getObjectCounterListNew(const std::string&, const std::string&, const std::vector<std::string>&,
                               const std::optional<std::string>&, std::uint64_t, std::uint64_t,
                               cmtirt::Success<CmtIrtObjectCounterList>, cmtirt::Failure) override {}
  void getObjectUnreadCounter(const std::string&, std::uint64_t, std::uint64_t,
                              cmtirt::Success<CmtIrtUnreadCounter>, cmtirt::Failure) override {}
  std::vector<Call> calls;
};

// The vote service: answers the vote data the test sets.
class FakeVoteInfo : public MicroblogVoteProtocol {
 public:
  std::optional<MicroblogVoteInfo> postVotes(const std::optional<MicroblogVoteInfo>&, std::uint64_t,
                                             std::uint64_t, plat::Error*) override {
    return std::nullopt;
  }
  std::optional<std::vector<MicroblogVoteResult>> postVotesId(const std::string&,
                                                              const std::vector<std::string>&, std::uint64_t,
                                                              std::uint64_t, plat::Error*) override {
    return std::nullopt;
  }
  // Records the ids asked, then gives the same answer whatever they are. The error argument is
  // left untouched, even when the answer has no value.
  std::optional<std::vector<MicroblogVoteInfoAndResult>> postVotesInfo(const std::vector<std::string>& ids,
                                                                       std::uint64_t, std::uint64_t,
                                                                       plat::Error*) override {
    // The list reads votes off the main thread, so the ids asked and the answer are handled under
    // the lock. Tests take the same mutex when they look at asked during a read.
    std::lock_guard lock(mutex);
    asked.push_back(ids);
    return answer;
  }
  std::optional<std::vector<MicroblogVoteResult>> postVotesLatestResult(const std::string&, std::uint64_t,
                                                                        std::uint64_t,
                                                                        plat::Error*) override {
    return std::nullopt;
  }
  std::mutex mutex;
  std::vector<std::vector<std::string>> asked;
  // Starts as an empty list, which is a read that succeeded and found no votes. A test sets it to
  // nullopt for a read that failed.
  std::optional<std::vector<MicroblogVoteInfoAndResult>> answer = std::vector<MicroblogVoteInfoAndResult>{};
};

// The circle timelines: keeps the calls for the test to answer.
class FakeCircleTimeline : public MicroblogTimeLineService {
 public:
  struct Call {
    std::string what;
    std::string circleId;
    std::uint64_t maxid = 0;
    std::uint64_t size = 0;
    std::uint64_t orgId = 0, vOrgId = 0;
    Page success;
    MicroblogFailure failure;
  };
  void getCircleMicroBlogListFromDBWithCircleId(const std::string& circleId, bool, std::uint64_t size,
                                                bool force, std::uint64_t orgId, std::uint64_t vOrgId,
                                                Page success, MicroblogFailure failure) override {
    // The force flag is turned into the word "forced" or "cached", so a test can tell the two
    // reads apart by what. This request has no maxid, so 0 is stored.
    calls.push_back({force ? "forced" : "cached", circleId, 0, size, orgId, vOrgId, std::move(success),
                     std::move(failure)});
  }
  void getCircleMicroBlogList(std::uint64_t maxid, const std::string& circleId, bool, std::uint64_t size,
                              std::uint64_t orgId, std::uint64_t vOrgId, Page success,
                              MicroblogFailure failure) override {
    // Marked "more" and kept with the maxid it was asked from, so a test can check which post the
    // next page continues after.
    calls.push_back({"more", circleId, maxid, size, orgId, vOrgId, std::move(success), std::move(failure)});
  }
  std::vector<Call> calls;
};

// A queue whose content is whatever the test puts in posts. Resending and removing do nothing, so
// the content changes only when the test changes it.
class FixedSendQueue : public MicroblogSendQueue {
 public:
  std::vector<std::shared_ptr<UIMicroblogInfo>> sendArray() const override { return posts; }
  void resendWeiboWithUIMicroblog(const std::shared_ptr<UIMicroblogInfo>&) override {}
  void removeMicroblog(const std::shared_ptr<UIMicroblogInfo>&) override {}
  std::vector<std::shared_ptr<UIMicroblogInfo>> posts;
};

class MicroblogTimelineTest : public MicroblogCommonTest {
 protected:
  // Runs before the members of a derived fixture are created, so services, queue and network
  // status are in place when a list controller starts loading.
  MicroblogTimelineTest() {
    window->makeKeyAndVisible();
    CmtIrtServiceManager::currentManager()->setCounterService(counters);
    MicroblogServiceManager::currentManager()->setVoteService(votes);
    MicroblogServiceManager::currentManager()->setTimeLineService(timeline);
    // The same queue is returned for any pair, and the pair is noted first, so a test can check
    // which organisation the drafts were asked for.
    MicroblogSendQueue::setProvider([this](std::uint64_t orgId, std::uint64_t vOrgId) {
      queuesAsked.emplace_back(orgId, vOrgId);
      return queue;
    });
    // The option right is shared beyond one list, so it is set back to 0 here; a value left by an
    // earlier test would otherwise be seen by this one.
    setOPTIONRIGH(0);
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  }
  ~MicroblogTimelineTest() override {
    plat::Reachability::shared()->stopMonitoring();
    // The managers are shared by the whole process, so they are reset to keep one test's fakes
    // from serving the next.
    MicroblogServiceManager::resetShared();
    CmtIrtServiceManager::resetShared();
  }

  // A signed-in user with a token: the favourites are asked only then.
  static void signInWithToken(std::uint64_t uid) {
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken("access-1");
    token->setMacKey("mac-key-1");
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    current->setMacToken(token);
    UCManager::setCurrentUser(current);
  }
  // A server post in scope "0". The MID defaults to 0, so a test that loads older posts or checks
  // the last MID has to give one.
  static MicroblogInfo record(const std::string& id, std::uint64_t mid = 0) {
    MicroblogInfo r;
    r.microBlogID = id;
    r.microBlogMID = mid;
    r.content = "post " + id;
    r.scopeType = "0";
    return r;
  }
  // By default more pages follow and the option right is 1; a test passes finished as true to end
  // the list.
  static MicroblogDetailList page(std::vector<MicroblogInfo> items, bool finished = false,
                                  std::int64_t right = 1) {
    MicroblogDetailList list;
    list.items = std::move(items);
    list.isFinished = finished;
    list.optionRight = right;
    return list;
  }
  // Leaves the id empty, which is what marks the post as unsent in ids(), and leaves the
  // organisation pair for the test to set. Type 1 is a queued post; the tests pass 2 for one that
  // failed.
  static std::shared_ptr<UIMicroblogInfo> draft(const std::string& postTime, std::int64_t type = 1,
                                                const std::string& scopeType = "0") {
    auto p = UIMicroblogInfo::create();
    p->postTime = postTime;
    p->type = type;
    p->microblog.scopeType = scopeType;
    p->microblog.content = "draft " + postTime;
    return p;
  }
  // "id" of each row ("@postTime" for a row without id).
  static std::vector<std::string> ids(const MicroblogListBaseViewController& list) {
    std::vector<std::string> out;
    // A list that has had no answer and one with an empty answer both give an empty result, so
    // waiting for {} cannot tell them apart.
    if (!list.microBlogs()) return out;
    for (const auto& row : *list.microBlogs())
      out.push_back(row->microblog.microBlogID.empty() ? "@" + row->postTime : row->microblog.microBlogID);
    return out;
  }
  // Runs the main queue until the rows read `expected`.
  static bool rowsBecome(const MicroblogListBaseViewController& list,
                         const std::vector<std::string>& expected) {
    // The match is exact in order and in number: {"a", "b"} is not met by {"b", "a"} or by a list
    // that holds "a" twice.
    return support::runMainUntil([&] { return ids(list) == expected; });
  }

  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  // Built from window, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  UIDriver ui{window};
  std::shared_ptr<FakeCounters> counters = std::make_shared<FakeCounters>();
  std::shared_ptr<FakeVoteInfo> votes = std::make_shared<FakeVoteInfo>();
  std::shared_ptr<FakeCircleTimeline> timeline = std::make_shared<FakeCircleTimeline>();
  std::shared_ptr<FixedSendQueue> queue = std::make_shared<FixedSendQueue>();
  std::vector<std::pair<std::uint64_t, std::uint64_t>> queuesAsked;
};
