// What the section service sends and how it reads the answers, over the loopback forum base.

#include <functional>

#include "social/forum/sdk/ForumFixture.h"
#include "social/forum/sdk/ForumSectionService.h"
#include "support/LogCapture.h"

namespace {

using Sections = std::optional<std::vector<ForumSectionInfo>>;

struct Operation {
  const char* name;
  std::string line;  // method, path and query as sent
  std::function<void(ForumSectionProtocol&, std::function<void()> done)> send;
};

template <class R>
std::pair<forum::Success<R>, forum::Failure> blocks(std::function<void()> done) {
  return {[done](const R&) { done(); }, [done](const plat::Error&) { done(); }};
}

std::vector<Operation> operations() {
  return {
      {"create", "POST forums",
       [](ForumSectionProtocol& s, auto done) {
         auto [ok, failed] = blocks<ForumSectionInfo>(done);
         s.createSection(ForumSectionInfo{}, ok, failed);
       }},
      {"edit", "PUT forums/s1",
       [](ForumSectionProtocol& s, auto done) {
         auto [ok, failed] = blocks<ForumSectionInfo>(done);
         s.editSectionInfo("s1", ForumSectionInfo{}, ok, failed);
       }},
      {"info", "GET forums/s1",
       [](ForumSectionProtocol& s, auto done) {
         auto [ok, failed] = blocks<ForumSectionInfo>(done);
         s.getSectionInfo("s1", ok, failed);
       }},
      {"tags", "GET forums/tag_list?%24count=true&page=0&size=12",
       [](ForumSectionProtocol& s, auto done) {
         auto [ok, failed] = blocks<std::optional<std::vector<ForumTagInfo>>>(done);
         s.getTagList(true, 0, 12, ok, failed);
       }},
      {"followed", "GET forums/subscribed/12345?%24count=false&page=0&size=20",
       [](ForumSectionProtocol& s, auto done) {
         auto [ok, failed] = blocks<Sections>(done);
         s.getMyFollowSectionList(false, 0, 20, ok, failed);
       }},
      {"managed", "GET forums/managed/12345?%24count=true&page=1&size=20",
       [](ForumSectionProtocol& s, auto done) {
         auto [ok, failed] = blocks<Sections>(done);
         s.getMyManageSectionList(true, 1, 20, ok, failed);
       }},
      {"hot, plain", "GET forums/hot?%24count=false&page=2&size=20",
       [](ForumSectionProtocol& s, auto done) {
         auto [ok, failed] = blocks<Sections>(done);
         s.getHotSectionList(false, 2, 20, ok, failed);
       }},
      {"search", "POST forums/search?%24count=false&page=0&size=20",
       [](ForumSectionProtocol& s, auto done) {
         auto [ok, failed] = blocks<Sections>(done);
         s.searchSectionList("", "abc", 0, 20, false, ok, failed);
       }},
      {"categories", "GET forums/category_list?%24count=true&page=0&size=20",
       [](ForumSectionProtocol& s, auto done) {
         auto [ok, failed] = blocks<std::optional<std::vector<ForumCategoryInfo>>>(done);
         s.getCategoryList(true, 0, 20, ok, failed);
       }},
      {"by category", "GET forums/category/c9?%24count=false&page=0&size=0",
       [](ForumSectionProtocol& s, auto done) {
         auto [ok, failed] = blocks<Sections>(done);
         s.getSectionListByCategoryId("c9", false, 0, 0, ok, failed);
       }},
  };
}

class ForumSectionServiceTest : public ForumTest {
 protected:
  void SetUp() override {
    ForumTest::SetUp();
    signIn(12345);
  }
  ForumSectionProtocol& sections() { return *manager->sectionService(); }
};

TEST_F(ForumSectionServiceTest, EveryOperationSendsItsRequestLine) {
  for (const auto& op : operations()) {
    server.clearRequests();
    bool done = false;
    op.send(sections(), [&] { done = true; });
    ASSERT_TRUE(support::runMainUntil([&] { return done; })) << op.name;
    EXPECT_EQ(lastLine(), op.line) << op.name;
  }
  server.clearRequests();
  offMain([&] { return sections().createSectionSync(ForumSectionInfo{}, nullptr); });
  EXPECT_EQ(lastLine(), "POST forums");
  offMain([&] { return sections().getSectionInfoAsyc("s1", nullptr); });
  EXPECT_EQ(lastLine(), "GET forums/s1");
}

TEST_F(ForumSectionServiceTest, EditingSendsTheSetFieldsOfTheSevenAndTheSearchItsTwoTexts) {
  ForumSectionInfo section;
  section.uuid = "s1";
  section.fid = 77;
  section.imageID = "img";
  section.name = "Chess";
  section.intro = "Openings";
  section.tagList = "a,b";
  section.category = "c9";
  section.memberNum = 300;
  section.role = ForumSectionRoleOwner;
  section.check = 1;
  Outcome<ForumSectionInfo> edited;
  sections().editSectionInfo("s1", section, edited.success(), edited.failure());
  ASSERT_TRUE(edited.wait());
  EXPECT_EQ(lastLine(), "PUT forums/s1");
  EXPECT_EQ(lastBody(), plat::Value::fromJSON(R"({"image_id": "img", "name": "Chess", "intro": "Openings",
      "tag_list": "a,b", "category": "c9", "chk": 1})"));

  // Only what the edit sets goes out: an unset name must not clear the section's.
  ForumSectionInfo avatarOnly;
  avatarOnly.imageID = "img2";
  sections().editSectionInfo("s1", avatarOnly, edited.success(), edited.failure());
  ASSERT_TRUE(edited.wait(2));
  EXPECT_EQ(lastBody(), plat::Value::fromJSON(R"({"image_id": "img2", "chk": 0})"));

  Outcome<Sections> found;
  sections().searchSectionList("", "abc", 0, 20, false, found.success(), found.failure());
  ASSERT_TRUE(found.wait());
  EXPECT_EQ(lastBody(), plat::Value::fromJSON(R"({"tag_name": "", "name": "abc"})"));
}

TEST_F(ForumSectionServiceTest, ListsHandOnTheRowsOfAPageAndFailAnAnswerThatIsNotOne) {
  server.respond(
      "GET", "/v0.2/forums/subscribed/12345", 200,
      R"({"total": 9, "count": 2, "items": [{"id": "s1", "name": "A", "role": 4}, {"id": "s2"}]})");
  Outcome<Sections> followed;
  sections().getMyFollowSectionList(true, 0, 20, followed.success(), followed.failure());
  ASSERT_TRUE(followed.wait());
  ASSERT_EQ(followed.successes.size(), 1u);
  ASSERT_TRUE(followed.successes[0]);
  ASSERT_EQ(followed.successes[0]->size(), 2u);
  EXPECT_EQ(followed.successes[0]->at(0).role, ForumSectionRoleWaiting);

  server.respond(
      "GET", "/v0.2/forums/category_list", 200,
      R"({"items": [{"uuid": "c1", "name": "Sport", "children": [{"uuid": "c2", "name": "Ball"}]}]})");
  Outcome<std::optional<std::vector<ForumCategoryInfo>>> categories;
  sections().getCategoryList(false, 0, 20, categories.success(), categories.failure());
  ASSERT_TRUE(categories.wait());
  ASSERT_TRUE(categories.successes.at(0));
  EXPECT_EQ(categories.successes[0]->at(0).forumCategoryList.at(0).categoryName, "Ball");

  // A bare array, or a row of the wrong kind: a failure, never "no sections".
  for (const char* answer : {R"([{"id": "s1"}])", R"({"items": [{"id": 5}]})"}) {
    server.respond("GET", "/v0.2/forums/hot", 200, answer);
    Outcome<Sections> hot;
    sections().getHotSectionList(false, 1, 20, hot.success(), hot.failure());
    ASSERT_TRUE(hot.wait()) << answer;
    EXPECT_TRUE(hot.successes.empty()) << answer;
    EXPECT_EQ(hot.failures.size(), 1u) << answer;
  }
}

TEST_F(ForumSectionServiceTest, FailuresReachTheBlocksAndTheSynchronousCreationLogsItsFailure) {
  LogCapture log;
  answerEverything(403, R"({"code": "FORUM/OUT_OF_SERVICE", "message": "closed"})");
  Outcome<ForumSectionInfo> created;
  sections().createSection(ForumSectionInfo{}, created.success(), created.failure());
  ASSERT_TRUE(created.wait());
  EXPECT_EQ(created.failures.size(), 1u);

  plat::Error error;
  EXPECT_FALSE(offMain([&] { return sections().createSectionSync(ForumSectionInfo{}, &error); }));
  ASSERT_TRUE(error);
  EXPECT_NE(log.all().find("论坛SDK-创建版块失败，错误信息 = " + error.localizedDescription()),
            std::string::npos)
      << log.all();
  plat::Error readError;
  EXPECT_FALSE(offMain([&] { return sections().getSectionInfoAsyc("s1", &readError); }));
  EXPECT_TRUE(readError);
  EXPECT_EQ(log.all().find("获取版块信息失败"), std::string::npos);
}

// A request that failed leaves the table of requests on their way: the same request asked again
// goes out again instead of waiting for an answer that already came.
TEST_F(ForumSectionServiceTest, AFailedReadIsSentAgainWhenAskedAgain) {
  answerEverything(500, R"({"code": "FORUM/INTERNAL", "message": "down"})");
  Outcome<ForumSectionInfo> first;
  sections().getSectionInfo("s1", first.success(), first.failure());
  ASSERT_TRUE(first.wait());
  EXPECT_EQ(first.failures.size(), 1u);
  answerEverything(200, R"({"id": "s1", "name": "One"})");
  Outcome<ForumSectionInfo> second;
  sections().getSectionInfo("s1", second.success(), second.failure());
  ASSERT_TRUE(second.wait());
  EXPECT_EQ(second.successes.size(), 1u);
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(ForumSectionServiceTest, AnEmptySectionOrCategoryIdFailsWithoutARequest) {
  Outcome<ForumSectionInfo> one;
  sections().getSectionInfo("", one.success(), one.failure());
  sections().editSectionInfo("..", ForumSectionInfo{}, one.success(), one.failure());
  Outcome<Sections> list;
  sections().getSectionListByCategoryId("", false, 0, 20, list.success(), list.failure());
  ASSERT_TRUE(one.wait(2));
  ASSERT_TRUE(list.wait());
  EXPECT_EQ(one.failures.size(), 2u);
  EXPECT_EQ(list.failures.at(0).code, ForumBaseService::kErrorInvalidArgument);
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return sections().getSectionInfoAsyc("", &error); }));
  EXPECT_EQ(error.domain, ForumBaseService::kErrorDomain);
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
