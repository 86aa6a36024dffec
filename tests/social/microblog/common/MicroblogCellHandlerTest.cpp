// The cell handler's answers to taps on a post: which page opens, what the services are asked,
// which notification is posted and which hint shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dispatch/RunLoop.h"
#include "platform/notify/Reachability.h"
#include "uikit/QYVToastHud.h"
#include "uikit/media/video/QYVVideoPlayViewController.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroBlogVersionLogic.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/common/MicroblogSendQueue.h"
#include "social/microblog/common/MicroblogWeiboBaseCellHandler.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogVoteProtocol.h"
#include "support/LoopbackHttpServer.h"
#include "support/ui/UIDriver.h"

namespace {

using plat::Value;

// The interaction service: keeps the praise calls for the test to answer.
class FakeInteraction : public CmtIrtInterActionProtocol {
 public:
  // One recorded request with both of its callbacks, so a test decides when and how it is
  // answered. A withdrawal has an empty body and carries its ids in `what` instead.
  struct Call {
    std::string what;
    CmtIrtPostInterAction body;
    cmtirt::Success<CmtIrtInterAction> success;
    cmtirt::Failure failure;
  };
  // The body is copied at the time of the call, so later changes by the caller do not show in the
  // record. The two scope numbers are ignored.
  void praiseObject(CmtIrtPostInterAction& praise, std::uint64_t, std::uint64_t,
                    cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure) override {
    calls.push_back({"praise", praise, std::move(success), std::move(failure)});
  }
  // The three ids are joined with spaces, as in "cancel MICROBLOG OBJECT p2".
  void cancelPraiseObject(const std::string& biz, const std::string& type, const std::string& id,
                          std::uint64_t, std::uint64_t, cmtirt::Success<CmtIrtInterAction> success,
                          cmtirt::Failure failure) override {
    calls.push_back({"cancel " + biz + " " + type + " " + id, {}, std::move(success), std::move(failure)});
  }
  // This and the methods below it neither record the request nor call a callback, so code that
  // waits for their answer would wait forever.
  void favorObject(CmtIrtPostInterAction&, std::uint64_t, std::uint64_t, cmtirt::Success<CmtIrtInterAction>,
                   cmtirt::Failure) override {}
  void cancelFavorObject(const std::string&, const std::string&, const std::string&, std::uint64_t,
                         std::uint64_t, cmtirt::Success<CmtIrtInterAction>, cmtirt::Failure) override {}
  void getObjectPraiseList(const std::string&, const std::string&, const std::string&, std::uint64_t,
                           std::uint64_t, std::uint64_t, std::uint64_t, cmtirt::Success<List>,
                           cmtirt::Failure) override {}
  void getUserFavorObjectList(const std::string&, const std::vector<std::string>&, std::uint64_t,
                              std::uint64_t, std::uint64_t, std::uint64_t, cmtirt::Success<List>,
                              cmtirt::Failure) override {}
  void getPraiseMeObjectList(const std::string&, const std::vector<std::string>&, std::uint64_t,
                             std::uint64_t, std::uint64_t, std::uint64_t, cmtirt::Success<List>,
                             cmtirt::Failure) override {}
  void getAtMeObjectList(const std::string&, const std::vector<std::string>&, std::uint64_t, std::uint64_t,
                         std::uint64_t, std::uint64_t, cmtirt::Success<List>, cmtirt::Failure) override {}
  void getRecentAtUserList(const std::string&, const std::string&, std::uint64_t, std::uint64_t,
                           std::uint64_t, std::uint64_t, cmtirt::Success<CmtIrtUidList>,
                           cmtirt::Failure) override {}
  std::vector<Call> calls;
};

// The vote service: answers a cast with fixed results.
class FakeVotes : public MicroblogVoteProtocol {
 public:
  // Returns no value and leaves the error untouched.
  std::optional<MicroblogVoteInfo> postVotes(const std::optional<MicroblogVoteInfo>&, std::uint64_t,
                                             std::uint64_t, plat::Error*) override {
    return std::nullopt;
  }
  // Gives two results with 3 and 4 votes whatever was chosen, so a successful cast adds up to 7.
  // The choice is stored before the answer is returned, which lets a test read it once the success
  // has been announced.
  std::optional<std::vector<MicroblogVoteResult>> postVotesId(const std::string& voteId,
                                                              const std::vector<std::string>& items,
                                                              std::uint64_t, std::uint64_t,
                                                              plat::Error*) override {
    std::lock_guard lock(mutex);
    cast.emplace_back(voteId, items);
    MicroblogVoteResult a, b;
    a.num = 3;
    b.num = 4;
    return std::vector<MicroblogVoteResult>{a, b};
  }
  std::optional<std::vector<MicroblogVoteInfoAndResult>> postVotesInfo(const std::vector<std::string>&,
                                                                       std::uint64_t, std::uint64_t,
                                                                       plat::Error*) override {
    return std::nullopt;
  }
  std::optional<std::vector<MicroblogVoteResult>> postVotesLatestResult(const std::string&, std::uint64_t,
                                                                        std::uint64_t,
                                                                        plat::Error*) override {
    return std::nullopt;
  }
  // Guards `cast`: the service method locks it to write, and a test must lock it to read.
  std::mutex mutex;
  std::vector<std::pair<std::string, std::vector<std::string>>> cast;
};

// The send queue of a pair: records removals and resends.
class RecordingQueue : public MicroblogSendQueue {
 public:
  // No post is ever pending here, whatever was removed or resent.
  std::vector<std::shared_ptr<UIMicroblogInfo>> sendArray() const override { return {}; }
  // Calls are named by postTime because a post that failed to send has no id to tell it by.
  void resendWeiboWithUIMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) override {
    calls.push_back("resend " + post->postTime);
  }
  void removeMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) override {
    calls.push_back("remove " + post->postTime);
  }
  std::vector<std::string> calls;
};

// Sets one handler on one page inside a navigation controller and turns the effects of a tap into
// plain lists: `opened` for screens, `posted` for notifications, and the fakes' own records for
// service calls.
class MicroblogCellHandlerTest : public MicroblogCommonTest {
 protected:
  MicroblogCellHandlerTest() : MicroblogCommonTest(true) {
    window->makeKeyAndVisible();
    navigation = ui.showInNavigation(page);
    ui.settle();
    // The fakes are placed in the shared managers, so they stay in force for all code in the
    // process until the destructor resets those managers.
    CmtIrtServiceManager::currentManager()->setInteractionService(interaction);
    MicroblogServiceManager::currentManager()->setVoteService(votes);
    MicroblogServiceHosts hosts;
    // Each host set here is the loopback server, so a delete arrives there whichever stage the
    // container's configuration selects.
    hosts.development = hosts.debug = hosts.beta = hosts.qa = hosts.overseas = hosts.customer =
        hosts.production = server.baseUrl() + "/";
    MicroblogServiceManager::setServiceHosts(hosts);
    // The same queue is returned for any scope, so calls made under different scopes land in one
    // list.
    MicroblogSendQueue::setProvider([this](std::uint64_t, std::uint64_t) { return queue; });
    for (const char* screen :
         {MicroBlogBaseCellHandler::kPersonHomeScreen, MicroBlogBaseCellHandler::kThemeScreen,
          MicroBlogBaseCellHandler::kDetailScreen, MicroBlogBaseCellHandler::kVoteDetailScreen,
          MicroBlogBaseCellHandler::kEditScreen}) {
      // The factory notes the screen name and its arguments and returns a bare page. The push is
      // therefore real, with a page the navigation can show, while the actual screen is not built.
      MicroblogScreenFactory::registerScreen(screen, [this, screen](const Value& arguments) {
        opened.emplace_back(screen, arguments);
        return std::make_shared<MicroblogBaseViewController>();
      });
    }
    const auto center = plat::NotificationCenter::defaultCenter();
    for (const char* name : {mb_notification::kAddPraise, mb_notification::kDeletePraise,
                             mb_notification::kDeleteMicroBlog, mb_notification::kPostVoteSuccess})
      tokens.push_back(center->addObserver(name, [this](const plat::Notification& n) {
        // A notification becomes its name, a space and the id it concerns. Microblog and vote ids
        // are joined because a test expects just one of them: a vote gives
        // "MicroBlogPostVoteSuccess vote-1". A post without an id leaves only the name and the
        // trailing space.
        const auto change = n.object.as<MicroblogNotificationObject>();
        posted.push_back(n.name + " " + (change ? change->microblogID + change->voteID : ""));
      }));
  }
  ~MicroblogCellHandlerTest() override {
    // The observers capture `this`, so they must be gone before the members are destroyed, which
    // happens right after this body.
    for (const auto token : tokens)
      plat::NotificationCenter::defaultCenter()->removeObserver(token);
    // Dropping the shared managers also drops the fakes, so the next test does not inherit them.
    MicroblogServiceManager::resetShared();
    CmtIrtServiceManager::resetShared();
  }

  // The author is 42, which the praise test expects back as objectUID and "puid".
  static std::shared_ptr<UIMicroblogInfo> post(const std::string& id) {
    auto p = UIMicroblogInfo::create();
    p->microblog.microBlogID = id;
    p->microblog.userID = 42;
    return p;
  }
  // Gives the text of the newest hint on the page, or an empty string if there is none. An older
  // hint may still be showing, so a test that expects none has to hide it first.
  std::string hint() const {
    const auto huds = plat::ProgressHUD::allHUDsForView(page->view());
    return huds.empty() ? std::string() : huds.back()->detailsLabelText();
  }
  std::vector<std::string> openedScreens() const {
    std::vector<std::string> names;
    for (const auto& entry : opened)
      names.push_back(entry.first);
    return names;
  }
  // The scope is stored on the page, not in the handler. The handler was created before this is
  // called, so it has to read the ids at the time of the tap.
  void scope(std::uint64_t orgId, std::uint64_t vOrgId) {
    page->setOrgId(orgId);
    page->setVOrgId(vOrgId);
  }

  LoopbackHttpServer server;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
  std::shared_ptr<MicroblogBaseViewController> page = std::make_shared<MicroblogBaseViewController>();
  // Null until the constructor body shows the page.
  std::shared_ptr<plat::NavigationController> navigation;
  // Built from `page`, so it must stay below it in the declaration order.
  std::shared_ptr<MicroblogWeiboBaseCellHandler> handler =
      MicroblogWeiboBaseCellHandler::create(page, nullptr, 0);
  std::shared_ptr<FakeInteraction> interaction = std::make_shared<FakeInteraction>();
  std::shared_ptr<FakeVotes> votes = std::make_shared<FakeVotes>();
  std::shared_ptr<RecordingQueue> queue = std::make_shared<RecordingQueue>();
  // Screen name and arguments in the order of opening.
  std::vector<std::pair<std::string, Value>> opened;
  std::vector<std::string> posted;
  std::vector<plat::NotificationCenter::Token> tokens;
};

TEST_F(MicroblogCellHandlerTest, PersonTapsFollowTheScopeAndTheSettings) {
  struct Case {
    const char* name;
    std::uint64_t orgId, vOrgId;
    bool mention, ableToClick;
    std::vector<std::string> screens;
  };
  const std::vector<std::string> home{"MicroblogPersonHomeViewController"};
  // An avatar opens the home page without a scope but not in organisation 3. A mention still opens
  // it in organisation 3, but not once virtual organisation 4 is set as well. With the setting off
  // neither does anything.
  for (const auto& c :
       {Case{"avatar, no scope", 0, 0, false, true, home},
        Case{"avatar in an organisation", 3, 0, false, true, {}},
        Case{"mention in an organisation", 3, 0, true, true, home},
        Case{"mention in a virtual organisation", 3, 4, true, true, {}},
        Case{"avatar, taps off", 0, 0, false, false, {}}, Case{"mention, taps off", 0, 0, true, false, {}}}) {
    SCOPED_TRACE(c.name);
    opened.clear();
    scope(c.orgId, c.vOrgId);
    // Works on a copy of the current settings and puts it back whole, so the other settings keep
    // their values.
    auto settings = MicroBlogComponentSettings::current();
    settings.PROPERTY_MICROBLOG_ABELCLICKAVATAR = c.ableToClick;
    MicroBlogComponentSettings::set(settings);
    if (c.mention) {
      // A mention brings the id as text and an avatar as a number; the screen must get the number
      // 77 from both.
      handler->atFriendDidClick("77");
    } else {
      handler->onClickAvatarView(77);
    }
    EXPECT_EQ(openedScreens(), c.screens);
    if (!c.screens.empty()) {
      EXPECT_EQ(opened[0].second["userId"].unsignedLongLongValue(), 77u);
    }
  }

  // Another configured page gets the uid.
  scope(0, 0);
  auto settings = MicroBlogComponentSettings::current();
  settings.PROPERTY_MICROBLOG_ABELCLICKAVATAR = true;
  // With a page configured, the tap goes to that address with "?uid=77" added and no registered
  // screen opens.
  settings.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR = "cmp://com.jw.vqj.webviewcomponent/people";
  MicroBlogComponentSettings::set(settings);
  opened.clear();
  handler->userAvatarDidClick(77);
  // Ids use the whole unsigned range: the largest must not come out negative.
  handler->atFriendDidClick("18446744073709551615");
  EXPECT_TRUE(opened.empty());
  std::lock_guard lock(componentRecord().mutex);
  EXPECT_EQ(componentRecord().pages,
            (std::vector<std::string>{"cmp://com.jw.vqj.webviewcomponent/people?uid=77",
                                      "cmp://com.jw.vqj.webviewcomponent/people?uid=18446744073709551615"}));
}

TEST_F(MicroblogCellHandlerTest, ATopicOpensWithoutItsMarksAndWithItsScope) {
  scope(3, 4);
  // Both marks are cut off, so "#跑步#" becomes "跑步". An empty circle id and an empty type are each
  // replaced by "0", as the second call shows.
  handler->topicDidClick("#跑步#", "c-9", "2");
  handler->topicDidClick("#walk#", "", "");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].second,
            Value::dictionary({{"themeName", "跑步"}, {"circleId", "c-9"}, {"circleType", "2"}}));
  EXPECT_EQ(opened[1].second,
            Value::dictionary({{"themeName", "walk"}, {"circleId", "0"}, {"circleType", "0"}}));
  ui.runAnimations();
  const auto pushed = std::dynamic_pointer_cast<MicroblogBaseViewController>(navigation->topViewController());
  ASSERT_TRUE(pushed);
  // The scope 3 and 4 is not among the arguments checked above; it is set on the opened page
  // itself.
  EXPECT_EQ(pushed->orgId(), 3u);
  EXPECT_EQ(pushed->vOrgId(), 4u);
  EXPECT_TRUE(pushed->hidesBottomBarWhenPushed());
}

TEST_F(MicroblogCellHandlerTest, TheShareCardOpensItsAddressOrSaysWhyNot) {
  // A component that has the page: it is asked for it and opens it.
  imPickerRecord().picker = std::make_shared<plat::ViewController>();
  auto card = post("s");
  card->shareURL = "cmp://zad.av.uvariz.ed/card?x=1";
  // Both addresses are set to show which one wins. The cmp address does: the web component has
  // just one page recorded at the end, and that comes from a later tap.
  card->shareWebURL = "https://a.test/";
  handler->onClickShareButtonView(card);
  EXPECT_FALSE(imPickerRecord().addresses.empty());
  EXPECT_EQ(imPickerRecord().addresses.front(), "cmp://zad.av.uvariz.ed/card?x=1");
  EXPECT_EQ(hint(), "");

  // No component has it: the hint.
  card->shareURL = "cmp://no.such.component/page";
  handler->onClickShareButtonView(card);
  // The web address is still set but is not used as a way out. The text is the bare key because
  // the fixture's strings file has no entry for it.
  EXPECT_EQ(hint(), "MicroBlog_CMP_Failse");

  // A blank cmp address falls back to the web address; nothing at all opens nothing.
  QYVToastHud::instance()->hide(false, page->view());
  // A single space counts as blank, so the handler must not be content with testing for an empty
  // string.
  card->shareURL = " ";
  card->shareWebURL = "https://a.test/p";
  handler->onClickShareButtonView(card);
  card->shareWebURL = " ";
  handler->onClickShareButtonView(card);
  std::lock_guard lock(componentRecord().mutex);
  // Four taps give one web page: the two with a cmp address never got here, and the last had no
  // address left.
  ASSERT_EQ(componentRecord().pages.size(), 1u);
  // The web address travels inside another address, so its colon and slashes arrive as %3A and %2F
  // and cannot be mistaken for parts of the outer one.
  EXPECT_NE(componentRecord().pages[0].find("https%3A%2F%2Fa.test%2Fp"), std::string::npos)
      << componentRecord().pages[0];
  EXPECT_EQ(hint(), "");
}

TEST_F(MicroblogCellHandlerTest, AClosedVoteOpensOnlyWithResultsAndACastIsAnnounced) {
  // The manual clock is set explicitly so that the comparison with the deadline does not depend on
  // where the clock starts.
  setNow(2026, 12, 28, 12, 0);
  auto voted = post("v");
  voted->voteInfoAndResult = MicroblogVoteInfoAndResult{};
  voted->voteInfoAndResult->voteInfo = MicroblogVoteInfo{};
  voted->voteInfoAndResult->voteInfo->vote_id = "vote-1";
  voted->voteInfoAndResult->voteInfo->dead_line = 1000;  // long past
  voted->voteSelectedIdArray = {"1"};
  handler->onClickVoteView(voted);
  // Past the deadline and without results there is nothing to show, so the tap gives a hint and
  // opens no page.
  EXPECT_EQ(hint(), "Microblog_Vote_DeadLineForbid");
  EXPECT_TRUE(opened.empty());

  // One result, even one without values, is enough to open the same closed vote.
  voted->voteInfoAndResult->voteResults.push_back(MicroblogVoteResult{});
  handler->onClickVoteView(voted);
  ASSERT_EQ(openedScreens(), (std::vector<std::string>{"MicroBlogVoteDetailViewController"}));
  // Under the names the vote page reads: the post itself and the card's choice.
  EXPECT_EQ(opened[0].second["uiMicroblog"].as<UIMicroblogInfo>(), voted);
  // The choice is read from voteSelectedIdArray, which holds "1", so the page opens with the
  // option already marked on the card.
  EXPECT_EQ(opened[0].second["selectedOptionIdArray"], Value::array({"1"}));

  // An empty choice ends with a hint. It never reaches the service: the first recorded cast at the
  // end of the test is the choice of "1" and "2".
  handler->onClickBottomBtn(voted, {});
  EXPECT_EQ(hint(), "MicroBlogVoteDetailViewController_nonSelectedVoteOption");
  handler->onClickBottomBtn(voted, {"1", "2"});
  // The cast is answered later, so the main loop has to run until the announcement arrives.
  // Looking at the count or the hint before that would be too early.
  ASSERT_TRUE(support::runMainUntil([&] { return !posted.empty(); }));
  EXPECT_EQ(posted, (std::vector<std::string>{"MicroBlogPostVoteSuccess vote-1"}));
  // The count is the sum of the returned results, 3 + 4 = 7.
  EXPECT_EQ(voted->voteInfoAndResult->voteInfo->vote_count, 7);
  EXPECT_EQ(hint(), "MicroBlogVoteDetailViewController_vote_success");
  std::lock_guard lock(votes->mutex);
  EXPECT_EQ(votes->cast.at(0).second, (std::vector<std::string>{"1", "2"}));
}

TEST_F(MicroblogCellHandlerTest, ACommentTapOpensTheCommentsOrTheComposer) {
  // The comment number is left at its default, which leads to the composer; with 2 comments the
  // detail page opens instead.
  auto quiet = post("q");
  handler->commentMicroblog(quiet);
  auto busy = post("b");
  busy->microblog.commentNumber = 2;
  handler->commentMicroblog(busy);
  ASSERT_EQ(openedScreens(),
            (std::vector<std::string>{"MicroBlogEditViewController", "MicroBlogDetailViewController"}));
  // The composer is given the post object itself, while the detail page gets only its id.
  EXPECT_EQ(opened[0].second["commentMicroblog"].as<UIMicroblogInfo>(), quiet);
  EXPECT_EQ(opened[1].second["microblogId"], Value("b"));
}

TEST_F(MicroblogCellHandlerTest, DeletesAndResends) {
  // A failed post lives only here: the server is never asked.
  auto failed = post("");
  failed->type = 2;
  failed->postTime = "100.5";
  handler->deleteMicroblog(failed);
  EXPECT_EQ(queue->calls, (std::vector<std::string>{"remove 100.5"}));
  // The post has no id, so the entry ends in the space after the name.
  EXPECT_EQ(posted, (std::vector<std::string>{"MicroBlogDeleteMicroBlog "}));
  EXPECT_TRUE(server.requests().empty());

  // A post already gone on the server still leaves every list.
  posted.clear();
  // The code in the body decides here, not the status alone: "post gone" is the fixture's text for
  // that code, and the server's own message "x" is not shown.
  server.respond("DELETE", "/v0.1/microblogs/gone", 404,
                 R"({"code": "MBLOG/MICROBLOG_NOT_FOUND", "message": "x"})");
  handler->deleteMicroblog(post("gone"));
  ASSERT_TRUE(support::runMainUntil([&] { return !posted.empty(); }));
  EXPECT_EQ(posted, (std::vector<std::string>{"MicroBlogDeleteMicroBlog gone"}));
  EXPECT_EQ(hint(), "post gone");

  // Another failure keeps the post.
  posted.clear();
  server.respond("DELETE", "/v0.1/microblogs/kept", 403, R"({"code": "MBLOG/FORBIDDEN", "message": "no"})");
  handler->deleteMicroblog(post("kept"));
  // The first request was for "gone", so the second is this one. Its arrival at the server does
  // not yet mean that the answer was handled. The hint of the previous case is still showing, so
  // the wait for a different one marks that moment; only then does an empty `posted` prove
  // anything.
  ASSERT_TRUE(support::runMainUntil([&] { return server.requests().size() == 2u; }));
  plat::RunLoop::runUntilIdle();
  ASSERT_TRUE(support::runMainUntil([&] { return hint() != "post gone"; }));
  EXPECT_TRUE(posted.empty());

  server.respond("DELETE", "/v0.1/microblogs/ok", 200, "");
  handler->deleteMicroblog(post("ok"));
  // `posted` is still empty from the refused case, so one entry is enough to end the wait.
  ASSERT_TRUE(support::runMainUntil([&] { return !posted.empty(); }));
  EXPECT_EQ(hint(), "MicroBlogEditDecorator.deleteMicroBlog2");

  // Offline, a resend only shows the hint.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  handler->resendMicroblog(failed);
  // The one call is the removal at the start of the test; a resend would have made it two.
  EXPECT_EQ(queue->calls.size(), 1u);
}

TEST_F(MicroblogCellHandlerTest, APraiseIsAnnouncedAtOnceAndTakenBackWhenRefused) {
  // The praise event carries the signed-in user, which is the 9 expected as "uid" further down.
  signIn(9);
  auto liked = post("p1");
  liked->microblog.scopeType = "2";
  liked->microblog.praiseNumber = 5;  // the cell has counted it already
  // The post starts unpraised, so this tap is a praise. The state and the notification change
  // before the service has answered, since the fake keeps the callbacks.
  handler->praiseMicroblog(liked);
  EXPECT_TRUE(liked->microblog.isPraised);
  EXPECT_EQ(posted, (std::vector<std::string>{"MicroBlogAddPraise p1"}));
  ASSERT_EQ(interaction->calls.size(), 1u);
  // A reference into the recorded calls. It must be read before the next praise, whose push_back
  // can move the elements.
  const auto& body = interaction->calls[0].body;
  EXPECT_EQ(body.interactionType, "PRAISE");
  EXPECT_EQ(body.businessType, "MICROBLOG");
  EXPECT_EQ(body.objectType, "OBJECT");
  EXPECT_EQ(body.objectID, "p1");
  EXPECT_EQ(body.objectUID, 42u);
  // The test sets no scope id and gets "0", while the type "2" is taken from the post.
  EXPECT_EQ(body.scopeId, "0");
  EXPECT_EQ(body.scopeType, "2");
  EXPECT_EQ(body.clientType, MicroBlogVersionLogic::deviceVersion());
  // Analytics hear of the tap at once, whereas the "praised" event is sent only after the server
  // has accepted.
  EXPECT_FALSE(componentRecord().heard("analytics").empty());

  // Refused: the state and the count go back, and the other lists hear it.
  interaction->calls[0].failure(plat::Error("test", 1));
  EXPECT_FALSE(liked->microblog.isPraised);
  // The refusal takes the counted praise off again, 5 - 1 = 4.
  EXPECT_EQ(liked->microblog.praiseNumber, 4u);
  EXPECT_EQ(posted.back(), "MicroBlogDeletePraise p1");

  // A withdrawal of a post whose count is 0 never goes below it when refused either way.
  posted.clear();
  auto odd = post("p2");
  // The state alone decides the direction: an already praised post turns the same call into a
  // withdrawal, here with the count still at its default.
  odd->microblog.isPraised = true;
  handler->praiseMicroblog(odd);
  ASSERT_EQ(interaction->calls.size(), 2u);
  EXPECT_EQ(interaction->calls[1].what, "cancel MICROBLOG OBJECT p2");
  EXPECT_EQ(posted, (std::vector<std::string>{"MicroBlogDeletePraise p2"}));
  EXPECT_TRUE(componentRecord().heard("praised").empty()) << "the events wait for the server";
  interaction->calls[1].success(CmtIrtInterAction{});
  const auto events = componentRecord().heard("praised");
  // Exactly one event: the refused praise above must not have sent any.
  ASSERT_EQ(events.size(), 1u);
  // "uid" is the person who tapped and "puid" the author of the post.
  EXPECT_EQ(events[0].second, Value::dictionary({{"uid", 9}, {"id", "p2"}, {"puid", 42}}));
  EXPECT_FALSE(odd->microblog.isPraised);
  // The withdrawal starts from 0 and must stay there, as one taken off an unsigned count would
  // wrap round to a huge number.
  EXPECT_EQ(odd->microblog.praiseNumber, 0u);
}

TEST_F(MicroblogCellHandlerTest, TheVideoPlaysItsLocalFileElseTheDownloadAndNoLocationComponentOpensNothing) {
  auto video = std::make_shared<MicroblogVideo>();
  video->video.filePath = documents() + "/clip.mp4";
  std::filesystem::create_directories(documents());
  { std::ofstream(video->video.filePath) << "mp4"; }
  // The local file is chosen because it exists by now. The braces above close the stream first, so
  // its contents are written before the tap.
  handler->clickVideo(video);
  ui.runAnimations();
  auto player = std::dynamic_pointer_cast<QYVVideoPlayViewController>(navigation->topViewController());
  ASSERT_TRUE(player);
  EXPECT_EQ(player->videoURL(), "file://" + video->video.filePath);

  auto remote = std::make_shared<MicroblogVideo>();
  // The id contains a step to the parent folder. It still ends up in the address to play, but it
  // must not become part of a local path.
  remote->videoId = "../escape";
  handler->clickVideo(remote);
  ui.runAnimations();
  player = std::dynamic_pointer_cast<QYVVideoPlayViewController>(navigation->topViewController());
  ASSERT_TRUE(player);
  EXPECT_NE(player->videoURL().find("escape"), std::string::npos);
  EXPECT_EQ(player->downloadPath(), "") << "a name that is no file name gets no local copy";

  // Counted after both players were pushed, so the comparison below concerns the location tap
  // alone.
  const auto before = navigation->viewControllers().size();
  auto placed = post("l");
  // The post has a location, so the tap does not fail merely for want of one.
  placed->microblog.geoInfo = MicroblogGeographyInfo{};
  handler->onClickLBSAddressBtn(placed);
  ui.runAnimations();
  EXPECT_EQ(navigation->viewControllers().size(), before);
}

TEST_F(MicroblogCellHandlerTest, ThePicturesOpenInTheBrowserAtTheTappedOneAndATapClosesIt) {
  MicroBlogImage first, second;
  first.image_big = "https://cs.test/big1";
  first.image_small = "https://cs.test/small1";
  second.image_big = "https://cs.test/big2";
  second.image_small = "https://cs.test/small2";
  handler->lookBigImageWithImageArray({first, second}, 1, {});
  ui.runAnimations();
  const auto browser = handler->multiPhotoController();
  ASSERT_TRUE(browser);
  EXPECT_EQ(navigation->presentedViewController(), browser);
  // The index counts from 0, so 1 is the second of the two pictures.
  EXPECT_EQ(browser->photoIndex(), 1);
  EXPECT_EQ(browser->numberOfPhotos(), 2);
  EXPECT_TRUE(browser->isNavigationBarHidden());
  EXPECT_EQ(browser->actionDelegate().get(),
            static_cast<QYVMultiPhotoControllerActionDelegate*>(handler.get()));

  // Calls the browser's delegate method directly instead of tapping. The browser was presented,
  // not pushed, so success shows as no presented page once the animation is over.
  handler->singleClickForQYVMultiPhotoController(1);
  ui.runAnimations();
  EXPECT_FALSE(navigation->presentedViewController());
}

}  // namespace
