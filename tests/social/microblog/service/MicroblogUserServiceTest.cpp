// The user service: counters, upload sessions and the circle list from a configured address.
#include <gtest/gtest.h>

#include "MicroblogServiceTestSupport.h"
#include "social/microblog/service/MicroblogUserService.h"
#include "support/LogCapture.h"

namespace {

class MicroblogUserServiceTest : public MicroblogServiceTest {
 protected:
  std::shared_ptr<MicroblogUserProtocol> service = MicroblogServiceManager::currentManager()->userService();
  const std::string circles = R"({"count": 1, "items": [{"id": 4, "scope_type": "2", "scope_id": "15"}]})";
};

TEST_F(MicroblogUserServiceTest, Counters) {
  server.respond("GET", "/v0.1/user/counter/5", 200,
                 R"({"uid": 5, "microblogs_num": 10, "idos_num": 2, "fans_num": 3, "followed": true})");
  const auto counters =
      await<MicroblogUserCounterInfo>([&](auto ok, auto f) { service->getUserPageInfo(5, 3, 9, ok, f); });
  ASSERT_TRUE(counters.result);
  EXPECT_EQ(counters.result->publishedNum, 10u);
  EXPECT_EQ(counters.result->followedNum, 2u);
  EXPECT_TRUE(counters.result->isFollowed);
  EXPECT_EQ(onlyRequest().param("vorgId"), "9");
}

TEST_F(MicroblogUserServiceTest, UploadSessions) {
  server.respond("GET", "/v0.1/images/sessions", 200, R"({"uid": 7, "session": "s-1", "path": "/p"})");
  const auto session = offMain([&] { return service->getImageSessionSync(); });
  ASSERT_TRUE(session);
  EXPECT_EQ(session->session, "s-1");
  const auto async = await<MicroblogImageSession>([&](auto ok, auto f) { service->getImageSession(ok, f); });
  ASSERT_TRUE(async.result);
  EXPECT_EQ(async.result->path, "/p");

  // A failure is logged even for a caller that gives no error slot.
  LogCapture log;
  server.respond("GET", "/v0.1/images/sessions", 500, "{}");
  EXPECT_FALSE(offMain([&] { return service->getImageSessionSync(); }));
  EXPECT_NE(log.all().find("微博-获取微博的内容服务上传授权失败，错误信息 = "), std::string::npos)
      << log.all();
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return service->getImageSessionSyncWithOrgId(3, 9, &error); }));
  EXPECT_TRUE(error);
}

TEST_F(MicroblogUserServiceTest, TheCircleListFillsOnlyThePlaceholdersOfItsAddress) {
  server.respond("GET", "/circles", 200, circles);
  const std::string address =
      server.baseUrl() + "/circles?count=${$count}&offset=${$offset}&limit=${$limit}&dir=${direction}";
  const auto list = await<MicroblogServiceInfoList>([&](auto ok, auto f) {
    service->getUserCircleListWithHostNew(address, true, 0, 100, std::nullopt, ok, f);
  });
  ASSERT_TRUE(list.result);
  ASSERT_EQ(list.result->items.size(), 1u);
  EXPECT_EQ(list.result->items[0].serviceUUid, "15");
  auto request = onlyRequest();
  EXPECT_EQ(request.params, (std::multimap<std::string, std::string>{
                                {"count", "true"}, {"offset", "0"}, {"limit", "100"}, {"dir", "DESC"}}));

  // An address without placeholders gets none of the four; no scope either.
  server.clearRequests();
  const auto plain = offMain([&] {
    return service->getUserCircleListWithHostSync(server.baseUrl() + "/circles", false, 5, 10, "ASC",
                                                  nullptr);
  });
  ASSERT_TRUE(plain);
  request = onlyRequest();
  EXPECT_EQ(request.target, "/circles");

  // An answer that does not read is a failure, not an empty success.
  server.respond("GET", "/circles", 200, R"({"items": {"id": 4}})");
  const auto broken = await<MicroblogServiceInfoList>(
      [&](auto ok, auto f) { service->getUserCircleListWithHostNew(address, true, 0, 100, "DESC", ok, f); });
  EXPECT_TRUE(broken.error);
}

TEST_F(MicroblogUserServiceTest, TheSynchronousCircleListLogsOnlyForACallerWithAnErrorSlot) {
  const std::string address = server.baseUrl() + "/circles";
  LogCapture log;
  server.respond("GET", "/circles", 500, "{}");
  EXPECT_FALSE(offMain(
      [&] { return service->getUserCircleListWithHostSync(address, true, 0, 100, "DESC", nullptr); }));
  server.respond("GET", "/circles", 200, R"({"items": 5})");
  EXPECT_FALSE(offMain(
      [&] { return service->getUserCircleListWithHostSync(address, true, 0, 100, "DESC", nullptr); }));
  EXPECT_EQ(log.all().find("微博-获取微博个人圈子列表接口"), std::string::npos) << log.all();

  plat::Error decoding;
  EXPECT_FALSE(offMain(
      [&] { return service->getUserCircleListWithHostSync(address, true, 0, 100, "DESC", &decoding); }));
  EXPECT_TRUE(decoding);
  EXPECT_NE(log.all().find("微博-获取微博个人圈子列表接口，解析失败 = "), std::string::npos);
  server.respond("GET", "/circles", 500, "{}");
  plat::Error failed;
  EXPECT_FALSE(offMain(
      [&] { return service->getUserCircleListWithHostSync(address, true, 0, 100, "DESC", &failed); }));
  EXPECT_TRUE(failed);
  EXPECT_NE(log.all().find("微博-获取微博个人圈子列表接口失败，错误信息 = "), std::string::npos);
}

}  // namespace
