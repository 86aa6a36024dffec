#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "VoteFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "social/microblog/vote/MicroBlogVoteDetailTextOptionCell.h"
#include "social/microblog/vote/MicroBlogVoteDetailTextResultCell.h"
#include "social/microblog/vote/MicroBlogVoteDetailViewController.h"
#include "support/Gate.h"

namespace {

using Page = MicroBlogVoteDetailViewController;

class VoteDetailTest : public VoteScreenTest {
 protected:
  VoteDetailTest() { Page::registerScreens(); }
  ~VoteDetailTest() override { MicroblogScreenFactory::reset(); }

  std::shared_ptr<Page> open(const MicroblogVoteInfoAndResult& vote, std::vector<std::string> chosen = {},
                             std::uint64_t org = 0, std::uint64_t vOrg = 0) {
    plat::Value ids = plat::Value::array();
    for (const auto& id : chosen)
      ids.push_back(plat::Value(id));
    auto page = std::dynamic_pointer_cast<Page>(MicroblogScreenFactory::create(
        Page::kScreenName, plat::Value::dictionary({{Page::kVoteArgument, vote.JSONDictionary()},
                                                    {Page::kSelectionArgument, ids},
                                                    {Page::kOrgIdArgument, plat::Value(org)},
                                                    {Page::kVOrgIdArgument, plat::Value(vOrg)}})));
    EXPECT_TRUE(page);
    ui.showInNavigation(page);
    ui.settle();
    return page;
  }
  // Waits for the cast to come back.
  void awaitCast(const std::shared_ptr<Page>& page) {
    ASSERT_TRUE(support::runMainUntil([&] { return !page->isCasting(); }));
    ui.settle();
  }
  void answerCast(int status, const std::string& body) {
    server.respond("POST", "/v0.1/votes/v1", status, body);
  }
  // The casts the page sent (it also reads the vote again when it opens).
  std::vector<LoopbackHttpRequest> casts() const {
    std::vector<LoopbackHttpRequest> out;
    for (const auto& request : server.requests())
      if (request.path == "/v0.1/votes/v1") out.push_back(request);
    return out;
  }
  // The vote as the service has it now: `voters` people, `votes` votes, results for the viewer.
  void answerRead(std::int64_t voters, std::int64_t votes, const std::string& results = "[]",
                  std::int64_t voteType = 0) {
    server.respond("POST", "/v0.1/votes/infos", 200,
                   R"({"items": [{"vote_info": {"id": "v1", "title": "Lunch", "join_num": )" +
                       std::to_string(voters) + R"(, "votes": )" + std::to_string(votes) +
                       R"(, "vote_type": )" + std::to_string(voteType) +
                       R"(, "dead_line": 9223372036854775807, "vote_items": [{"it_id": 1, "item_text": "A"},
                       {"it_id": 2, "item_text": "B"}]}, "vote_res": )" +
                       results + "}]}");
  }
  std::shared_ptr<Page> openFromPost(const std::shared_ptr<UIMicroblogInfo>& post) {
    auto page = std::dynamic_pointer_cast<Page>(MicroblogScreenFactory::create(
        Page::kScreenName, plat::Value::dictionary({{Page::kPostArgument, plat::Value(post)}})));
    EXPECT_TRUE(page);
    ui.showInNavigation(page);
    ui.settle();
    return page;
  }
  // What the lists holding the post do with a cast.
  plat::NotificationCenter::Token listsHold(const std::shared_ptr<UIMicroblogInfo>& post) {
    return plat::NotificationCenter::defaultCenter()->addObserver(
        mb_notification::kPostVoteSuccess, [post](const plat::Notification& n) {
          const auto change = n.object.as<MicroblogNotificationObject>();
          if (!change || change->voteID != "v1") return;
          post->voteInfoAndResult->takeCast(change->voteResults, change->voterCount);
        });
  }
};

TEST_F(VoteDetailTest, ShowsTheVoteWithItsDeadlineAndVoterCount) {
  EXPECT_EQ(Page::deadLineText(MicroblogVoteInfo::kNoDeadLine), "no limit");
  // 2026-01-02 03:04:05 in Shanghai, and 999 ms more.
  const std::uint64_t at = 1767294245ULL * 1000 + 999;
  EXPECT_EQ(Page::deadLineText(at), "2026-01-02 03:04:05");
  const std::vector<std::pair<std::int64_t, std::string>> voters = {
      {9999, "9999"}, {10000, "1W"}, {19999, "1W"}, {123456, "12W"}, {0, "0"}};
  for (const auto& [count, shown] : voters)
    EXPECT_EQ(Page::voterNumText(count), shown) << count;

  auto info = vote(2);
  info.voteInfo->vote_count = 7;
  info.voteInfo->join_num = 10001;
  info.voteInfo->content = "Where do we go?";
  auto page = open(info);
  EXPECT_EQ(page->titleLabel()->text(), "Lunch");
  EXPECT_EQ(page->timeLabel()->text(), "ends no limit");
  EXPECT_EQ(page->descriptionLabel()->text(), "Where do we go?");
  EXPECT_EQ(page->voteCountLabel()->text(), "7 votes");
  EXPECT_EQ(page->voterNumLabel()->text(), "1W");
  page->displayVoteInfoAndResult();
  EXPECT_EQ(page->voteTypeLabel()->text(), "single+options");
  EXPECT_FALSE(page->voteButton()->isHidden());
  EXPECT_EQ(page->voteOptionView()->contentInset(), (plat::EdgeInsets{4, 16, 0, 0}));
}

TEST_F(VoteDetailTest, AVoteWithResultsOpensOnTheResults) {
  auto info = vote(2, 1, 1);
  info.voteResults = {result(1, 3), result(2, 1)};
  auto page = open(info);
  EXPECT_TRUE(page->voteButton()->isHidden());
  EXPECT_EQ(page->voteTypeLabel()->text(), "multi+results");
  EXPECT_EQ(page->voteOptionView()->contentInset(), (plat::EdgeInsets{12, 10, 20, 25}));
}

TEST_F(VoteDetailTest, TheStarterNameIsColouredWhereThePlaceholderStood) {
  auto page = open(vote(2));
  // The lookup shows the uid first and calls back with a name; the colouring follows it.
  ASSERT_TRUE(support::runMainUntil([&] { return page->starterLabel()->attributedText().has_value(); }));
  const auto text = *page->starterLabel()->attributedText();
  EXPECT_EQ(text.string().rfind("by ", 0), 0u);
  const auto nameColour = MicroBlogComponentHelper::colorWithKey("color_3");
  ASSERT_TRUE(nameColour);
  EXPECT_EQ(text.attributesAt(3).foregroundColor, nameColour);
  EXPECT_NE(text.attributesAt(0).foregroundColor, nameColour);
}

TEST_F(VoteDetailTest, CastingWithNothingChosenOnlyHints) {
  auto page = open(vote(2));
  ASSERT_TRUE(ui.tap(page->voteButton())) << ui.lastFailure();
  EXPECT_EQ(hudText(page->view()), "choose first");
  ui.settle();
  EXPECT_TRUE(casts().empty());
}

TEST_F(VoteDetailTest, ACastSendsTheChoiceAnnouncesItAndShowsTheResults) {
  // The answer waits until the second press has been tried, so the cast is still
  // running then however fast the machine answers.
  const support::Gate released;
  server.post("/v0.1/votes/v1", [released](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    released.wait();
    response.contentType = "application/json";
    response.body = R"({"items": [{"it_id": 1, "num": 4, "voted": true}, {"it_id": 2, "num": 2}]})";
  });
  auto page = open(vote(2, 0, 1), {}, 2, 4);
  ASSERT_TRUE(ui.tap(page->voteOptionView()->subviews().at(0)));
  ASSERT_TRUE(ui.tap(page->voteOptionView()->subviews().at(1)));
  std::vector<std::string> heard;
  bool buttonShownWhenHeard = false;
  plat::NotificationCenter::defaultCenter()->addObserver(
      page, mb_notification::kPostVoteSuccess, [&](const plat::Notification& n) {
        auto change = n.object.as<MicroblogNotificationObject>();
        heard.push_back(change ? change->voteID : "");
        buttonShownWhenHeard = !page->voteButton()->isHidden();
      });
  ASSERT_TRUE(ui.tap(page->voteButton()));
  // A second press while the cast runs is ignored.
  page->voteButtonClick();
  released.open();
  awaitCast(page);
  ASSERT_EQ(casts().size(), 1u);
  const auto request = casts().front();
  EXPECT_EQ(request.path, "/v0.1/votes/v1");
  EXPECT_EQ(request.body, R"({"it_ids":[1,2]})");
  EXPECT_EQ(request.param("orgId"), "2");
  EXPECT_EQ(request.param("vorgId"), "4");
  EXPECT_EQ(heard, std::vector<std::string>{"v1"});
  EXPECT_TRUE(buttonShownWhenHeard);
  EXPECT_EQ(page->voteInfoAndResult()->voteInfo->vote_count, 6);
  EXPECT_TRUE(page->voteButton()->isHidden());
  EXPECT_TRUE(
      std::dynamic_pointer_cast<MicroBlogVoteDetailTextResultCell>(page->voteOptionView()->subviews().at(0)));
  EXPECT_EQ(hudText(page->view()), "voted");
  EXPECT_EQ(page->voteTypeLabel()->text(), "multi+results");
  plat::NotificationCenter::defaultCenter()->removeObserver(page.get());
}

TEST_F(VoteDetailTest, AFailedCastShowsTheErrorAndKeepsTheChoice) {
  answerCast(500, R"({"code": "MBLOG/MICROBLOG_NOT_FOUND", "message": "gone"})");
  auto page = open(vote(2), {"2"});
  EXPECT_TRUE(
      std::static_pointer_cast<plat::Control>(page->voteOptionView()->subviews().at(1))->isSelected());
  ASSERT_TRUE(ui.tap(page->voteButton()));
  awaitCast(page);
  EXPECT_EQ(hudText(page->view()), "post gone");
  EXPECT_FALSE(page->voteButton()->isHidden());
  EXPECT_EQ(*page->selectedOptionIdArray(), std::vector<std::string>{"2"});
  EXPECT_TRUE(page->voteInfoAndResult()->voteResults.empty());
  EXPECT_EQ(casts().front().param("orgId"), "");  // no scope without both ids
}

TEST_F(VoteDetailTest, ACastFromAPageClosedMeanwhileIsStillAnnouncedWithTheVotesId) {
  answerCast(200, R"({"items": [{"it_id": 1, "num": 1, "voted": true}]})");
  std::vector<std::string> heard;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      mb_notification::kPostVoteSuccess, [&](const plat::Notification& n) {
        auto change = n.object.as<MicroblogNotificationObject>();
        heard.push_back(change ? change->voteID : "");
      });
  {
    auto page = open(vote(2), {"1"});
    ASSERT_TRUE(ui.tap(page->voteButton()));
    window->setRootViewController(nullptr);
  }
  ASSERT_TRUE(support::runMainUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard, std::vector<std::string>{"v1"});
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// Opened from a post, as the lists open it, the page counts on the post's own vote: the votes the
// cast sets and the voters the lists take (here the observer stands in for them, as they do) are
// one record, so the page, the card and the page opened again read the same two counts.
TEST_F(VoteDetailTest, APageOpenedFromAPostCountsOnThePostsOwnVote) {
  answerCast(200, R"({"items": [{"it_id": 1, "num": 1, "voted": true}, {"it_id": 2, "num": 1}]})");
  auto post = std::make_shared<UIMicroblogInfo>();
  post->microblog.voteId = "v1";
  post->voteInfoAndResult = vote(2);
  post->voteInfoAndResult->voteInfo->vote_count = 1;  // bob's vote, before alice's
  post->voteInfoAndResult->voteInfo->join_num = 1;
  auto token = listsHold(post);
  auto page = openFromPost(post);
  EXPECT_EQ(page->voterNumLabel()->text(), "1");
  ASSERT_TRUE(ui.tap(page->voteOptionView()->subviews().at(0)));
  ASSERT_TRUE(ui.tap(page->voteButton()));
  awaitCast(page);
  EXPECT_EQ(page->voteCountLabel()->text(), "2 votes");
  EXPECT_EQ(page->voterNumLabel()->text(), "2");
  EXPECT_EQ(post->voteInfoAndResult->voteInfo->vote_count, 2) << "the card's record has the votes";
  EXPECT_EQ(post->voteInfoAndResult->voteInfo->join_num, 2);

  window->setRootViewController(nullptr);
  page = openFromPost(post);
  EXPECT_EQ(page->voteCountLabel()->text(), "2 votes");
  EXPECT_EQ(page->voterNumLabel()->text(), "2");
  EXPECT_EQ(page->voteTypeLabel()->text(), "single+results");
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// A card loaded before others voted is behind: the page it opens reads the vote again and shows
// it as the service has it, and its cast then leaves the voters the service counts (a single
// choice: one a vote), which the lists holding the post take as they are.
TEST_F(VoteDetailTest, APageOpenedFromAStaleCardShowsTheVoteAsTheServiceHasIt) {
  answerRead(1, 1);  // carol voted after the card was loaded
  answerCast(200, R"({"items": [{"it_id": 1, "num": 1, "voted": true}, {"it_id": 2, "num": 1}]})");
  auto post = std::make_shared<UIMicroblogInfo>();
  post->microblog.voteId = "v1";
  post->voteInfoAndResult = vote(2);
  auto token = listsHold(post);
  auto page = openFromPost(post);
  ASSERT_TRUE(support::runMainUntil([&] { return page->voterNumLabel()->text() == "1"; }))
      << page->voterNumLabel()->text();
  EXPECT_EQ(page->voteCountLabel()->text(), "1 votes");
  EXPECT_EQ(post->voteInfoAndResult->voteInfo->join_num, 1) << "the card reads what the page read";
  EXPECT_FALSE(page->voteButton()->isHidden()) << "frank has not voted: the options stay";
  ASSERT_TRUE(ui.tap(page->voteOptionView()->subviews().at(1)));
  ASSERT_TRUE(ui.tap(page->voteButton()));
  awaitCast(page);
  EXPECT_EQ(page->voteCountLabel()->text(), "2 votes");
  EXPECT_EQ(page->voterNumLabel()->text(), "2");
  EXPECT_EQ(post->voteInfoAndResult->voteInfo->join_num, 2);
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// A multiple-choice vote's voters are no sum of its votes: after the cast the page reads them from
// the service, and so do the lists. One who already voted elsewhere is shown the results at once.
TEST_F(VoteDetailTest, AMultipleChoiceCastTakesTheVotersTheServiceCounts) {
  answerRead(3, 5, R"([{"it_id": 1, "num": 3, "voted": true}, {"it_id": 2, "num": 2}])", 1);
  answerCast(200, R"({"items": [{"it_id": 1, "num": 4, "voted": true}, {"it_id": 2, "num": 3}]})");
  auto post = std::make_shared<UIMicroblogInfo>();
  post->microblog.voteId = "v1";
  post->voteInfoAndResult = vote(2, 0, 1);
  auto token = listsHold(post);
  auto page = openFromPost(post);
  ASSERT_TRUE(support::runMainUntil([&] { return page->voteButton()->isHidden(); }))
      << "the results of a vote cast elsewhere";
  EXPECT_EQ(page->voterNumLabel()->text(), "3");
  EXPECT_EQ(page->voteTypeLabel()->text(), "multi+results");

  // Another who has not voted: two voters when the page opens, five once his cast is in (three
  // more voted meanwhile), which no count of the card's could tell.
  window->setRootViewController(nullptr);
  answerRead(2, 3, "[]", 1);
  post->voteInfoAndResult = vote(2, 0, 1);
  page = openFromPost(post);
  ASSERT_TRUE(support::runMainUntil([&] { return page->voterNumLabel()->text() == "2"; }));
  ASSERT_TRUE(ui.tap(page->voteOptionView()->subviews().at(0)));
  answerRead(5, 7, "[]", 1);
  ASSERT_TRUE(ui.tap(page->voteButton()));
  awaitCast(page);
  EXPECT_EQ(page->voteCountLabel()->text(), "7 votes");
  EXPECT_EQ(page->voterNumLabel()->text(), "5");
  EXPECT_EQ(post->voteInfoAndResult->voteInfo->join_num, 5);
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

}  // namespace
