#include <gtest/gtest.h>

#include <string>

#include "MicroblogServiceTestSupport.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogVoteProtocol.h"
#include "social/microblog/service/MicroblogVoteService.h"

namespace {

using plat::Value;

class MicroblogVoteServiceTest : public MicroblogServiceTest {
 protected:
  std::shared_ptr<MicroblogVoteProtocol> votes = MicroblogServiceManager::currentManager()->voteService();
  const plat::Error untouched{"untouched", 42};
};

TEST_F(MicroblogVoteServiceTest, NothingToSendSendsNothing) {
  plat::Error error = untouched;
  EXPECT_FALSE(offMain([&] { return votes->postVotes(std::nullopt, &error); }));
  EXPECT_FALSE(offMain([&] { return votes->postVotesId("v1", {}, &error); }));
  EXPECT_FALSE(offMain([&] { return votes->postVotesInfo({}, 2, 4, &error); }));
  EXPECT_EQ(error, untouched);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(MicroblogVoteServiceTest, RefusedIdsFailWithAnArgumentErrorAndSendNothing) {
  // A blank vote id would post the choice to "votes", where votes are created.
  const std::vector<std::pair<const char*, std::function<bool(plat::Error*)>>> calls = {
      {"blank vote id",
       [&](plat::Error* e) {
         return votes->postVotesId(" ", {"3", "5"}, e).has_value();
       }},
      {"option no number",
       [&](plat::Error* e) {
         return votes->postVotesId("v1", {"3", "x5"}, e).has_value();
       }},
      {"option negative", [&](plat::Error* e) { return votes->postVotesId("v1", {"-3"}, e).has_value(); }},
      {"latest without id", [&](plat::Error* e) { return votes->postVotesLatestResult("", e).has_value(); }},
  };
  for (const auto& [name, call] : calls) {
    plat::Error error;
    EXPECT_FALSE(offMain([&] { return call(&error); })) << name;
    EXPECT_EQ(error.domain, MicroblogBaseService::kArgumentErrorDomain) << name;
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(MicroblogVoteServiceTest, ACastSendsTheOptionIdsAsNumbers) {
  server.respond("POST", "/v0.1/votes/v1", 200,
                 R"({"items": [{"it_id": 3, "num": 4, "voted": true}, {"it_id": 5, "num": 1, "voted": 1}]})");
  plat::Error error;
  const auto results = offMain([&] { return votes->postVotesId("v1", {"3", "5"}, &error); });
  ASSERT_TRUE(results) << error;
  ASSERT_EQ(results->size(), 2u);
  EXPECT_EQ((*results)[0].num, 4);
  EXPECT_TRUE((*results)[1].voted);
  const auto request = onlyRequest();
  EXPECT_EQ(request.body, R"({"it_ids":[3,5]})");
}

TEST_F(MicroblogVoteServiceTest, VotesByIdsCarryTheScope) {
  server.respond(
      "POST", "/v0.1/votes/infos", 200,
      R"([{"vote_info": {"id": "v1", "title": "Lunch", "vote_items": [{"it_id": 3, "item_text": "A"}]},
                      "vote_res": [{"it_id": 3, "num": 2}]}])");
  plat::Error error;
  const auto infos = offMain([&] { return votes->postVotesInfo({"v1", "v2"}, 2, 4, &error); });
  ASSERT_TRUE(infos) << error;
  ASSERT_EQ(infos->size(), 1u);
  ASSERT_TRUE((*infos)[0].voteInfo);
  EXPECT_EQ((*infos)[0].voteInfo->items.at(0).item_text, std::optional<std::string>("A"));
  EXPECT_EQ((*infos)[0].voteResults.at(0).num, 2);
  const auto request = onlyRequest();
  EXPECT_EQ(request.path, "/v0.1/votes/infos");
  EXPECT_EQ(request.param("vorgId"), "4");
  EXPECT_EQ(request.param("orgId"), "2");
  EXPECT_EQ(body(request), json(R"({"object_ids": ["v1", "v2"]})"));
}

TEST_F(MicroblogVoteServiceTest, TheLatestResultIsAGetWithoutBody) {
  server.respond("GET", "/v0.1/votes/latest_result/v1", 200, R"([{"it_id": 3, "num": 9}])");
  const auto list = offMain([&] { return votes->postVotesLatestResult("v1"); });
  ASSERT_TRUE(list);
  EXPECT_EQ(list->at(0).num, 9);
  const auto request = onlyRequest();
  EXPECT_EQ(request.method, "GET");
  EXPECT_TRUE(request.body.empty());

  // One result answered alone is a list of one.
  server.respond("GET", "/v0.1/votes/latest_result/v1", 200, R"({"it_id": 3, "num": 10})");
  const auto one = offMain([&] { return votes->postVotesLatestResult("v1"); });
  ASSERT_TRUE(one);
  ASSERT_EQ(one->size(), 1u);
  EXPECT_EQ(one->at(0).num, 10);
}

TEST_F(MicroblogVoteServiceTest, CreatingAVoteSendsItsRecordAndReadsTheAnswer) {
  server.respond("POST", "/v0.1/votes", 200,
                 R"({"id": "v9", "title": "Lunch", "dead_line": 9223372036854775807, "vote_items": []})");
  MicroblogVoteInfo vote;
  vote.title = "Lunch";
  vote.dead_line = MicroblogVoteInfo::kNoDeadLine;
  plat::Error error;
  const auto created = offMain([&] { return votes->postVotes(vote, 1, 2, &error); });
  ASSERT_TRUE(created) << error;
  EXPECT_EQ(created->vote_id, std::optional<std::string>("v9"));
  EXPECT_EQ(created->dead_line, MicroblogVoteInfo::kNoDeadLine);
  const auto request = onlyRequest();
  EXPECT_EQ(body(request), vote.JSONDictionary());
  EXPECT_EQ(request.param("vorgId"), "2");

  // Refusals and answers of the wrong shape come back as errors.
  server.respond("POST", "/v0.1/votes", 500, R"({"code": "MBLOG/INTERNAL", "message": "down"})");
  EXPECT_FALSE(offMain([&] { return votes->postVotes(vote, &error); }));
  EXPECT_EQ(error.domain, kVXRErrorDomain);
  server.respond("POST", "/v0.1/votes", 200, R"({"id": 5})");
  EXPECT_FALSE(offMain([&] { return votes->postVotes(vote, &error); }));
  EXPECT_EQ(error.domain, "ModelJSONAdapterErrorDomain");
}

}  // namespace
