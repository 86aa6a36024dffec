/*
 * Runs the post service against a stubbed HTTP server and checks both directions: the path, query
 * and JSON body that go out, and the records or errors that come back. A test registers an answer
 * on `server`, calls the service through `await` for callback methods or `offMain` for synchronous
 * ones, then reads the recorded traffic back. Recorded requests pile up within a test, so a second
 * call is inspected only after the first one's record has been cleared. Input the service refuses
 * by itself is told apart from server refusals by the error domain and by a request count of zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "MicroblogServiceTestSupport.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogConventionService.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "support/LogCapture.h"

namespace {

using plat::Value;

class MicroblogConventionServiceTest : public MicroblogServiceTest {
 protected:
  // The base class is constructed before this initialiser runs, so whatever its constructor
  // prepares is in place when the manager is asked. Work done in a gtest SetUp() would come too
  // late for this line.
  std::shared_ptr<MicroblogConventionProtocol> service =
      MicroblogServiceManager::currentManager()->microblogService();
  MicroblogConventionService views;  // the view counts belong to the service itself
};

TEST_F(MicroblogConventionServiceTest, CreatingFillsTheDefaultsIntoTheCallersRecord) {
  server.respond("POST", "/v0.1/microblogs", 200, R"({"id": "new", "mid": 5})");
  MicroblogPublishInfo info;
  // Three spaces rather than an empty text: a source of blanks counts as no source and is replaced
  // by "iOS".
  info.source = "   ";
  info.scopeID = "15";
  info.scopeType = "2";
  info.content = "hello";
  // The record is rewritten during the call, so `info.source` can be checked afterwards without
  // looking at the answer. Of the two numbers, 3 goes out as orgId and 4 as vorgId.
  const auto created = await<MicroblogInfo>(
      [&](auto success, auto failure) { service->createSquareMicroBlog(info, 3, 4, success, failure); });
  ASSERT_TRUE(created.result);
  EXPECT_EQ(created.result->microBlogID, "new");
  EXPECT_EQ(info.source, std::optional<std::string>("iOS"));

  const auto request = onlyRequest();
  EXPECT_EQ(request.param("vorgId"), "4");
  EXPECT_EQ(request.param("orgId"), "3");
  // The scope set in the record travels in the body, while the two numbers passed beside it travel
  // in the query.
  const Value sent = body(request);
  EXPECT_EQ(sent["source"], Value("iOS"));
  EXPECT_EQ(sent["scope_id"], Value("15"));
  EXPECT_EQ(sent["scope_type"], Value("2"));
  EXPECT_TRUE(sent.contains("vote_id") && sent["vote_id"].isNull());  // absent members go out as null

  // The plain form carries no scope; a record without scope gets "0" twice.
  server.clearRequests();
  // Clearing dropped the recorded requests only; the answer registered at the top still serves
  // this call.
  MicroblogPublishInfo plain;
  const auto again = offMain([&] { return service->createMicroblogSync(plain); });
  ASSERT_TRUE(again);
  const auto second = onlyRequest();
  // The whole target is compared, not just the path, so an added query string would fail here.
  EXPECT_EQ(second.target, "/v0.1/microblogs");
  EXPECT_EQ(body(second)["scope_id"], Value("0"));
  EXPECT_EQ(plain.scopeType, std::optional<std::string>("0"));
}

TEST_F(MicroblogConventionServiceTest, AForwardWithoutClientSendsTheDefaultClient) {
  server.respond("POST", "/v0.1/reposts", 200,
                 R"({"id": "fw", "root_status": 1, "root_microblog": {"id": "r"}})");
  // Only the id of the post to forward is set. The source "iOS" and scope type "0" checked in the
  // body below are therefore filled in by the service.
  MicroblogRepostsInfo info;
  info.microBlogID = "r";
  const auto forwarded = await<MicroblogInfo>(
      [&](auto success, auto failure) { service->repostsMicroblogWithRepostsInfo(info, success, failure); });
  ASSERT_TRUE(forwarded.result);
  ASSERT_TRUE(forwarded.result->rootMicroBlog);
  EXPECT_EQ(forwarded.result->rootMicroBlog->microBlogID, "r");
  const Value sent = body(onlyRequest());
  EXPECT_EQ(sent["source"], Value("iOS"));
  EXPECT_EQ(sent["id"], Value("r"));
  EXPECT_EQ(sent["scope_type"], Value("0"));

  // The synchronous twin hands a refusal back.
  server.respond("POST", "/v0.1/reposts", 403, R"({"code": "MBLOG/FORBIDDEN", "message": "no"})");
  // The answer just registered takes the place of the 200 for the same method and path. The
  // refusal reaches the caller twice: as an empty result and as an error written through the
  // pointer.
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return service->repostsMicroblogWithRepostsInfo(info, &error); }));
  EXPECT_EQ(error.domain, kVXRErrorDomain);
}

TEST_F(MicroblogConventionServiceTest, TheSynchronousReadRefusesBlanksQuietlyAndLogsFailures) {
  // Has to exist before the calls below, since both log checks read what it collected.
  LogCapture log;
  // A marker with a domain of its own. If `error` still equals it after the blank read, the out
  // parameter was left alone, which a check for an empty error could not show.
  const plat::Error untouched("untouched", 42);
  plat::Error error = untouched;
  EXPECT_FALSE(offMain([&] { return service->getMicroblogDetailSync("  ", &error); }));
  EXPECT_EQ(error, untouched);
  EXPECT_EQ(server.requestCount(), 0u);
  // Nothing was recorded: ending the key now finds no start.
  MBTimeCostRecord::shareInstance()->endRecordTimeKey(MicroblogConventionService::kDetailKey, std::nullopt,
                                                      0);
  // The time record is a shared instance, so a start left behind by the blank read would still be
  // there for the end call above to find and log.
  EXPECT_EQ(log.all().find("@性能日志"), std::string::npos);

  server.respond("GET", "/v0.1/microblogs/gone", 404,
                 R"({"code": "MBLOG/MICROBLOG_NOT_FOUND", "message": "gone"})");
  EXPECT_FALSE(offMain([&] { return service->getMicroblogDetailSync("gone", &error); }));
  EXPECT_EQ(error.domain, kVXRErrorDomain);
  // Counted rather than searched for, because a failed read must be logged exactly once. The
  // prefix is fixed; the error text after it may vary.
  int failures = 0;
  for (const auto& line : log.lines())
    failures += line.message.starts_with("微博-获取微博详情接口失败，错误信息 = ") ? 1 : 0;
  EXPECT_EQ(failures, 1) << log.all();

  server.respond("GET", "/v0.1/microblogs/ok", 200, R"({"id": "ok"})");
  // `error` goes in still holding the 404 from above, so success is judged by the returned post
  // and not by the error.
  const auto post = offMain([&] { return service->getMicroblogDetailSync("ok", &error); });
  ASSERT_TRUE(post);
  EXPECT_EQ(post->microBlogID, "ok");
}

TEST_F(MicroblogConventionServiceTest, EmptyIdsAreRefusedWithoutARequest) {
  // Bound into the last segment, an empty id would address the collection itself (DELETE
  // "microblogs", GET "microblogs", "glances").
  const std::vector<std::pair<const char*, std::function<void(MicroblogFailure)>>> calls = {
      {"delete", [&](MicroblogFailure f) { service->deleteMicroBlog(" ", nullptr, f); }},
      {"read", [&](MicroblogFailure f) { service->getMicroBlogDetail("", nullptr, f); }},
      {"forwards", [&](MicroblogFailure f) { service->getMicroblogRepostList("", true, 0, 20, nullptr, f); }},
      {"report", [&](MicroblogFailure f) { service->reportMicroblog("", 1, "spam", nullptr, f); }},
      {"report reason", [&](MicroblogFailure f) { service->reportMicroblog("p", 1, " ", nullptr, f); }},
      {"view count", [&](MicroblogFailure f) { views.getGlanceInfoWithMicroblogID("", nullptr, f); }},
      {"add view", [&](MicroblogFailure f) { views.addGlanceNumWithMicroblogID("", nullptr, f); }},
  };
  for (const auto& [name, call] : calls) {
    // The success callbacks are nullptr, so a call can only end through its failure. The `int`
    // merely fills the template argument; no value of that type is ever delivered.
    const auto outcome = await<int>([&](auto, auto failure) { call(failure); });
    ASSERT_TRUE(outcome.error) << name;
    // The argument domain shows that the service itself refused the id. An error answered by the
    // server would carry kVXRErrorDomain instead.
    EXPECT_EQ(outcome.error->domain, MicroblogBaseService::kArgumentErrorDomain) << name;
  }
  // Taken after the whole loop, so a single request from any of the calls fails the test.
  EXPECT_EQ(server.requestCount(), 0u);

  server.respond("DELETE", "/v0.1/microblogs/p1", 200, "");
  const auto deleted = await<std::optional<MicroblogInfo>>(
      [&](auto success, auto failure) { service->deleteMicroBlog("p1", success, failure); });
  // Two optionals are nested here: the outer one tells that success was called, the inner one
  // whether the answer held a post. An empty 200 body gives a set outer and an unset inner value.
  ASSERT_TRUE(deleted.result);
  EXPECT_FALSE(*deleted.result);  // no post in the answer
  EXPECT_EQ(onlyRequest().method, "DELETE");
}

TEST_F(MicroblogConventionServiceTest, TheForwardsListAlwaysSendsItsCountAndOnlyAGivenMaxId) {
  server.respond("GET", "/v0.1/timelines/reposts/p1", 200,
                 R"({"count": 1, "items": [{"id": "f1", "mid": 8}], "finished": true})");
  const auto page = await<MicroblogDetailList>([&](auto success, auto failure) {
    // A max id of 0 asks for the first page and is left out of the query; 8 in the later call goes
    // out as max_mid=8. The count flag is sent even when false.
    service->getMicroblogRepostList("p1", false, 0, 20, success, failure);
  });
  ASSERT_TRUE(page.result);
  ASSERT_EQ(page.result->items.size(), 1u);
  EXPECT_EQ(page.result->items[0].microBlogMID, 8u);
  const auto first = onlyRequest();
  EXPECT_EQ(first.param("$count"), "false");
  EXPECT_EQ(first.param("$limit"), "20");
  EXPECT_FALSE(first.params.contains("max_mid"));

  server.clearRequests();
  // The page is ignored, as only the request matters here. After the limit of 20 come the scope
  // numbers, 2 as orgId and 4 as vorgId.
  await<MicroblogDetailList>([&](auto success, auto failure) {
    service->getMicroblogRepostList("p1", true, 8, 20, 2, 4, success, failure);
  });
  const auto second = onlyRequest();
  EXPECT_EQ(second.param("max_mid"), "8");
  EXPECT_EQ(second.param("$count"), "true");
  EXPECT_EQ(second.param("vorgId"), "4");
  EXPECT_EQ(second.param("orgId"), "2");

  // An answer that is no page fails instead of passing nothing on.
  server.respond("GET", "/v0.1/timelines/reposts/p1", 200, R"({"items": [{"mid": "x"}]})");
  const auto broken = await<MicroblogDetailList>([&](auto success, auto failure) {
    service->getMicroblogRepostList("p1", true, 0, 20, success, failure);
  });
  ASSERT_TRUE(broken.error);
  // The status was 200, so the error comes from mapping the answer: the item's "mid" is a text
  // where a number belongs.
  EXPECT_EQ(broken.error->domain, "ModelJSONAdapterErrorDomain");
}

TEST_F(MicroblogConventionServiceTest, BatchReadsAndReportsSendTheirBodies) {
  server.respond("POST", "/v0.1/microblogs/detail", 200, R"({"items": [{"id": "a"}, {"id": "b"}]})");
  const auto posts = await<std::vector<MicroblogInfo>>([&](auto success, auto failure) {
    service->getMicroblogDetailList({"a", "b"}, success, failure);
  });
  ASSERT_TRUE(posts.result);
  ASSERT_EQ(posts.result->size(), 2u);
  EXPECT_EQ((*posts.result)[1].microBlogID, "b");
  // Whole bodies are compared, so an extra member would fail the check as well as a missing one.
  EXPECT_EQ(body(onlyRequest()), json(R"({"object_ids": ["a", "b"]})"));

  server.respond("POST", "/v0.1/microblogs/detail", 200, R"({"count": 0, "items": []})");
  const auto none = await<std::vector<MicroblogInfo>>(
      [&](auto success, auto failure) { service->getMicroblogDetailList({"a"}, success, failure); });
  // An empty "items" list is a valid answer: success is called with an empty vector. The next
  // answer differs only in lacking the list, and it fails.
  ASSERT_TRUE(none.result);
  EXPECT_TRUE(none.result->empty());
  // A page without its list is no page, never "none of them".
  server.respond("POST", "/v0.1/microblogs/detail", 200, R"({"count": 0})");
  const auto noPage = await<std::vector<MicroblogInfo>>(
      [&](auto success, auto failure) { service->getMicroblogDetailList({"a"}, success, failure); });
  EXPECT_FALSE(noPage.result);

  // Three reads of the detail address are on record by now; they must go before onlyRequest can
  // pick out the report.
  server.clearRequests();
  server.respond("POST", "/v0.1/reports", 200, R"({"id": 77, "type": 1, "desc": "spam"})");
  const auto report = await<MicroblogReportInfo>(
      [&](auto success, auto failure) { service->reportMicroblog("p1", 1, "spam", 6, 9, success, failure); });
  ASSERT_TRUE(report.result);
  EXPECT_EQ(report.result->reportID, 77u);
  const auto request = onlyRequest();
  // The scope numbers 6 and 9 must not show up in the body, which the comparison as a whole
  // ensures.
  EXPECT_EQ(body(request), json(R"({"microblog_id": "p1", "type": 1, "desc": "spam"})"));
  EXPECT_EQ(request.param("orgId"), "6");
}

TEST_F(MicroblogConventionServiceTest, HotTopicsAskTheTopicListWithPageSizeAndCount) {
  server.respond(
      "GET", "/v0.1/topics/topiclist", 200,
      R"({"total": 30, "count": null, "items": [{"id": "t", "tid": 3, "name": "考试", "heat": 2.5}]})");
  const auto topics = await<MicroblogTopicList>(
      [&](auto success, auto failure) { service->getHotTopicList(true, 2, 10, success, failure); });
  ASSERT_TRUE(topics.result);
  // The total is the server's own figure and not the length of the list: 30 topics in all, one on
  // this page. The null "count" beside it does not fail the page.
  EXPECT_EQ(topics.result->total, 30u);
  ASSERT_EQ(topics.result->topicList.size(), 1u);
  EXPECT_EQ(topics.result->topicList[0].topicName, "考试");
  EXPECT_DOUBLE_EQ(topics.result->topicList[0].heat, 2.5);
  const auto request = onlyRequest();
  EXPECT_EQ(request.path, "/v0.1/topics/topiclist");
  EXPECT_EQ(request.param("page"), "2");
  EXPECT_EQ(request.param("size"), "10");
  EXPECT_EQ(request.param("$count"), "true");

  // The scoped form: the organisation scope goes out, the circle scope has no place to go.
  server.clearRequests();
  await<MicroblogTopicList>([&](auto success, auto failure) {
    service->getHotTopicListWithIsNeedCount(false, "2", "", 1, 20, 2, 4, success, failure);
  });
  const auto scoped = onlyRequest();
  EXPECT_EQ(scoped.param("vorgId"), "4");
  // The call passed "2" as a scope argument, yet nothing of it may reach the query.
  EXPECT_FALSE(scoped.params.contains("scope_type"));
  EXPECT_EQ(scoped.param("$count"), "false");
}

TEST_F(MicroblogConventionServiceTest, ViewCountsCarryNoScope) {
  server.respond("GET", "/v0.1/glances/p1", 200, R"({"id": "g", "mb_id": "p1", "glance_num": 12})");
  server.respond("POST", "/v0.1/glances/p1", 200, R"({"id": "g", "mb_id": "p1", "glance_num": 13})");
  // The batch answer is a bare array, and its second record has no glance_num. It must still be
  // kept, hence the size of 2 below.
  server.respond("POST", "/v0.1/glances/batch", 200, R"([{"mb_id": "a", "glance_num": 1}, {"mb_id": "b"}])");

  const auto count = await<MircoblogGlanceInfo>(
      [&](auto success, auto failure) { views.getGlanceInfoWithMicroblogID("p1", success, failure); });
  ASSERT_TRUE(count.result);
  EXPECT_EQ(count.result->glanceNumber, 12u);
  const auto raised = await<std::optional<MircoblogGlanceInfo>>(
      [&](auto success, auto failure) { views.addGlanceNumWithMicroblogID("p1", success, failure); });
  // Raising a count may succeed without a record, so both the outer and the inner optional are
  // tested before the double dereference.
  ASSERT_TRUE(raised.result && *raised.result);
  EXPECT_EQ((*raised.result)->glanceNumber, 13u);
  const auto batch = await<std::vector<MircoblogGlanceInfo>>([&](auto success, auto failure) {
    views.addBatchGlanceNumWithMicrobloIDs({"a", "b"}, success, failure);
  });
  ASSERT_TRUE(batch.result);
  EXPECT_EQ(batch.result->size(), 2u);

  // Each await finishes before the next call starts, so the order is fixed: 0 is the read, 1 the
  // raise, 2 the batch.
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(body(requests[1]), json(R"({"id": "p1"})"));
  EXPECT_EQ(body(requests[2]), json(R"({"object_ids": ["a", "b"]})"));
  for (const auto& request : requests) {
    EXPECT_FALSE(request.params.contains("orgId")) << request.target;
    EXPECT_FALSE(request.params.contains("vorgId")) << request.target;
  }
}

}  // namespace
