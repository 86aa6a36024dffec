// The follow relations of the signed-in user (uid 7).
#include <gtest/gtest.h>

#include "MicroblogServiceTestSupport.h"
#include "social/microblog/service/MicroblogFriendshipService.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using plat::Value;

// Every test starts signed in as uid 7, which is why 7 appears in the addresses below.
class MicroblogFriendshipServiceTest : public MicroblogServiceTest {
 protected:
  MicroblogFriendshipServiceTest() {
    auto user = std::make_shared<UCUser>();
    user->setUid(7);
    auto current = UCManager::newCurrentUser();
    current->setUser(user);
    // The user is put into the current-user object before that object is published, so nobody can
    // see it without a uid.
    UCManager::setCurrentUser(current);
  }
  // The current user is static state that outlives the fixture; left in place, it would carry over
  // into the next test of the process.
  ~MicroblogFriendshipServiceTest() override { UCManager::setCurrentUser(nullptr); }

  // Member initialisers run before the constructor body, so the service is fetched while user 7 is
  // not yet set. It must look the uid up at each call and not keep it from its creation.
  std::shared_ptr<MicroblogFriendshipProtocol> service =
      MicroblogServiceManager::currentManager()->friendshipService();
};

TEST_F(MicroblogFriendshipServiceTest, FollowingPostsToMyOwnAddress) {
  server.respond("POST", "/v0.1/friendships/7", 200, R"([{"fid": 3, "fans_uid": 7, "idol_uid": 42}])");
  // Even a single follow sends a list, [42], and gets a list back; the service hands on one record
  // as an optional.
  const auto followed =
      await<std::optional<MicroblogIdol>>([&](auto ok, auto f) { service->followUser(42, ok, f); });
  ASSERT_TRUE(followed.result && *followed.result);
  EXPECT_EQ((*followed.result)->idolUID, 42u);
  auto request = onlyRequest();
  EXPECT_EQ(request.target, "/v0.1/friendships/7");
  EXPECT_EQ(body(request), json(R"({"idol_uids": [42]})"));

  // No record answered: success with none. The scope goes into the query.
  server.clearRequests();
  server.respond("POST", "/v0.1/friendships/7", 200, "[]");
  const auto none =
      await<std::optional<MicroblogIdol>>([&](auto ok, auto f) { service->followUser(42, 3, 9, ok, f); });
  // The outer optional says that success was called, the inner one that the answered list was
  // empty. Of the scope numbers, 3 is orgId and 9 is vorgId.
  ASSERT_TRUE(none.result);
  EXPECT_FALSE(*none.result);
  request = onlyRequest();
  EXPECT_EQ(request.param("vorgId"), "9");
  EXPECT_EQ(request.param("orgId"), "3");

  // Several at once get the whole answer.
  server.clearRequests();
  server.respond("POST", "/v0.1/friendships/7", 200, R"([{"idol_uid": 1}, {"idol_uid": 2}])");
  const auto many = await<std::vector<MicroblogIdol>>([&](auto ok, auto f) {
    service->followUsers({1, 2}, ok, f);
  });
  ASSERT_TRUE(many.result);
  EXPECT_EQ(many.result->size(), 2u);
  EXPECT_EQ(body(onlyRequest()), json(R"({"idol_uids": [1, 2]})"));

  // A list that does not map fails.
  server.respond("POST", "/v0.1/friendships/7", 200, R"([{"idol_uid": "x"}])");
  const auto broken =
      await<std::optional<MicroblogIdol>>([&](auto ok, auto f) { service->followUser(42, ok, f); });
  EXPECT_TRUE(broken.error);
}

TEST_F(MicroblogFriendshipServiceTest, UnfollowingDeletesTheRelation) {
  server.respond("DELETE", "/v0.1/friendships/7/42", 200, R"({"fid": 3, "idol_uid": 42})");
  // The server answers with one object rather than a list, and the caller still receives a vector,
  // here with one element.
  const auto removed =
      await<std::vector<MicroblogIdol>>([&](auto ok, auto f) { service->unFollowUser(42, ok, f); });
  ASSERT_TRUE(removed.result);
  ASSERT_EQ(removed.result->size(), 1u);
  // My own uid comes first in the path, then the one to unfollow.
  EXPECT_EQ(onlyRequest().target, "/v0.1/friendships/7/42");
}

TEST_F(MicroblogFriendshipServiceTest, IdolsAndFollowersPageBelowTheirCursor) {
  // The two lists are answered in different shapes, a page with "items" and a bare array. Both
  // have to arrive as a plain vector.
  server.respond("GET", "/v0.1/friendships/idols/5", 200, R"({"items": [{"fid": 11, "uid": 8}]})");
  server.respond("GET", "/v0.1/friendships/followers/5", 200, R"([{"fid": 12}, {"fid": 13}])");
  const auto idols = await<std::vector<MicroblogFriendshipUserInfo>>(
      [&](auto ok, auto f) { service->getFollowingList(5, false, 0, 20, ok, f); });
  ASSERT_TRUE(idols.result);
  ASSERT_EQ(idols.result->size(), 1u);
  EXPECT_EQ(idols.result->at(0).friendID, 11u);
  auto request = onlyRequest();
  // Comparing the complete query proves that a cursor of 0 sends no max_fid and that the form
  // without scope adds no orgId or vorgId.
  EXPECT_EQ(request.params, (std::multimap<std::string, std::string>{{"$count", "false"}, {"$limit", "20"}}));

  server.clearRequests();
  // Here the cursor 1234 is set and goes out as max_fid, followed by the scope numbers 3 and 9.
  const auto fans = await<std::vector<MicroblogFriendshipUserInfo>>(
      [&](auto ok, auto f) { service->getFansList(5, true, 1234, 20, 3, 9, ok, f); });
  ASSERT_TRUE(fans.result);
  EXPECT_EQ(fans.result->size(), 2u);
  request = onlyRequest();
  EXPECT_EQ(request.param("max_fid"), "1234");
  EXPECT_EQ(request.param("$count"), "true");
  EXPECT_EQ(request.param("orgId"), "3");
}

TEST_F(MicroblogFriendshipServiceTest, RelationAndRecommendations) {
  // The order of the uids in the path matters: mine first, then the other user's.
  server.respond("GET", "/v0.1/friendships/relation/7/9", 200, R"({"relation": 3})");
  const auto relation =
      await<MicroblogRelation>([&](auto ok, auto f) { service->getRelationShipWithOther(9, ok, f); });
  ASSERT_TRUE(relation.result);
  EXPECT_EQ(relation.result->microblogRelationType, 3u);

  server.respond("GET", "/v0.1/friendships/recommend/7", 200, R"([{"idol_uid": 20}, {"idol_uid": 21}])");
  const auto recommended =
      await<std::vector<MicroblogIdol>>([&](auto ok, auto f) { service->getRecommentList(ok, f); });
  ASSERT_TRUE(recommended.result);
  ASSERT_EQ(recommended.result->size(), 2u);
  EXPECT_EQ(recommended.result->at(1).idolUID, 21u);

  // Signed out, the requests still go out, with uid 0.
  UCManager::setCurrentUser(nullptr);
  server.clearRequests();
  // An answer is registered for uid 0 only, so a service that had kept 7 from earlier calls would
  // not get this one.
  server.respond("GET", "/v0.1/friendships/recommend/0", 200, "[]");
  const auto nobody =
      await<std::vector<MicroblogIdol>>([&](auto ok, auto f) { service->getRecommentList(ok, f); });
  ASSERT_TRUE(nobody.result);
  EXPECT_TRUE(nobody.result->empty());
  EXPECT_EQ(onlyRequest().path, "/v0.1/friendships/recommend/0");
}

}  // namespace
