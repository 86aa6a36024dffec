// Every forum read fed the broken forms of its own answer: a row without the members its callers
// read (a list of wrappers, an object of another record), or with one of another kind, is no
// record of the forum, whatever else the answer holds.

#include <functional>

#include "social/forum/sdk/ForumFixture.h"
#include "support/BadAnswers.h"

namespace {

class ForumBadRecordsTest : public ForumTest {
 protected:
  void SetUp() override {
    ForumTest::SetUp();
    signIn(10086);
  }

  // A call made once: whether its success block ran (and not its failure block).
  template <class R>
  static std::function<bool()> asks(std::function<void(forum::Success<R>, forum::Failure)> send) {
    return [send] {
      Outcome<R> outcome;
      send(outcome.success(), outcome.failure());
      EXPECT_TRUE(outcome.wait());
      return !outcome.successes.empty();
    };
  }
};

TEST_F(ForumBadRecordsTest, NoReadTakesARowWithoutItsIdentityOrABrokenFormOfItsAnswer) {
  using Posts = std::vector<ForumPostInfo>;
  using Sections = std::optional<std::vector<ForumSectionInfo>>;
  auto posts = manager->postService();
  auto sections = manager->sectionService();
  auto threads = manager->threadService();
  auto follow = manager->followService();
  auto users = manager->userService();
  auto counters = manager->counterService();
  // A post's section and place, and a section's tags and category, may be null or unreadable
  // without failing it: the good records leave them out.
  const std::string post =
      R"({"id": "p1", "pid": 7, "uid": 9, "title": "Exams", "thread_num": 2, "flag": 0})";
  const std::string section = R"({"id": "s1", "fid": 4, "uid": 9, "name": "Study", "member_num": 3})";
  const struct {
    const char* name;
    std::string good;
    std::function<bool()> call;
  } reads[] = {
      {"a post", post,
       asks<ForumPostInfo>([&](auto ok, auto failed) { posts->getPostDetail("p1", ok, failed); })},
      // The post and thread lists take a bare list too, where "[]" is no rows.
      {"a section's posts", "[" + post + "]",
       asks<Posts>([&](auto ok, auto failed) { posts->getSectionPostList("s1", true, 0, 20, ok, failed); })},
      {"the same city's posts", "[" + post + "]", asks<Posts>([&](auto ok, auto failed) {
         posts->getTheSameCityPostList(true, 0, 20, "s1", 420100, ok, failed);
       })},
      {"posts by id", "[" + post + "]", asks<Posts>([&](auto ok, auto failed) {
         posts->getPostDetailList(std::vector<std::string>{"p1"}, ok, failed);
       })},
      {"post counters", R"([{"id": "p1", "thread_num": 2, "glance_num": 5}])",
       asks<std::vector<ForumPostCounter>>([&](auto ok, auto failed) {
         posts->getPostCounterList(std::vector<std::string>{"p1"}, ok, failed);
       })},
      {"a report", R"({"id": 3, "status": 0, "uid": 9, "count": 1})",
       asks<ForumReportInfo>(
           [&](auto ok, auto failed) { posts->reportPost("p1", "", 1, "spam", ok, failed); })},
      {"a section", section,
       asks<ForumSectionInfo>([&](auto ok, auto failed) { sections->getSectionInfo("s1", ok, failed); })},
      {"followed sections", R"({"count": 1, "items": [)" + section + "]}",
       asks<Sections>(
           [&](auto ok, auto failed) { sections->getMyFollowSectionList(true, 0, 20, ok, failed); })},
      {"tags", R"({"items": [{"id": "tag-1", "tid": 1, "heat": 3, "name": "maths"}]})",
       asks<std::optional<std::vector<ForumTagInfo>>>(
           [&](auto ok, auto failed) { sections->getTagList(true, 0, 20, ok, failed); })},
      {"categories", R"({"items": [{"uuid": "c1", "name": "School"}]})",
       asks<std::optional<std::vector<ForumCategoryInfo>>>(
           [&](auto ok, auto failed) { sections->getCategoryList(true, 0, 20, ok, failed); })},
      {"threads by id", R"([{"id": "t1", "thread_id": 3, "post_id": "p1", "floor": 1}])",
       asks<std::vector<ForumThreadInfo>>([&](auto ok, auto failed) {
         threads->getThreadList(std::vector<std::string>{"t1"}, ok, failed);
       })},
      {"a follow", R"({"forum_id": "s1", "uid": 10086, "role": 0})",
       asks<ForumSectionUserInfo>([&](auto ok, auto failed) { follow->followSection("s1", ok, failed); })},
      {"a section's members", R"({"count": 1, "items": [{"forum_id": "s1", "uid": 10086, "role": 0}]})",
       asks<std::vector<ForumSectionUserInfo>>(
           [&](auto ok, auto failed) { follow->getSectionMemberList("s1", true, 0, 20, ok, failed); })},
      {"the picture session", R"({"uid": 10086, "session": "abc", "path": "/forum"})",
       asks<std::shared_ptr<const ForumImageSession>>(
           [&](auto ok, auto failed) { users->reGetSession(ok, failed); })},
      {"the unread counter", R"({"uid": 10086, "thread_num": 3})",
       asks<ForumUnreadCounter>([&](auto ok, auto failed) { counters->getUnreadCounter(ok, failed); })},
  };
  for (const auto& read : reads) {
    SCOPED_TRACE(read.name);
    support::expectOnlyGoodAnswersPass(
        read.good,
        {{"a record of another model", R"({"items": [{"heat": 3, "addition": "x"}], "heat": 3})"},
         {"a total that is no number", R"({"count": "not-a-number", "items": [)" + post + "]}"}},
        [&](const std::string& body) { answerEverything(200, body); }, read.call);
  }
}

}  // namespace
