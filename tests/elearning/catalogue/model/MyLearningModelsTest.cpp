/*
 * Checks the models behind a learner's own studies: the overview with its entries, the paged
 * groups, and the withdrawal from a train. A screen object records the reports of the models and a
 * scripted server records their requests, so a test compares what was sent, what was told and what
 * the model holds afterwards. The group a page belongs to travels as the model's mark, which must
 * be set before asking and comes back in the reports. Hours and status words are checked directly
 * on entries built from dictionaries, with no request at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appframework/TextDigest.h"
#include "elearning/catalogue/model/CatalogueModelFixture.h"
#include "elearning/catalogue/model/CatalogueValues.h"
#include "elearning/catalogue/model/DeleteTrainModel.h"
#include "elearning/catalogue/model/IndexEntity.h"
#include "elearning/catalogue/model/MyStudyCourseModel.h"
#include "elearning/catalogue/model/MyStudyMainInfoModel.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/Reachability.h"

namespace {

using appfw::MessageState;

// The base constructor runs before this one, so the source set to null here is what the tests of
// this class work with.
class MyLearningModelsTest : public CatalogueModelTest {
 protected:
  // The entries name their statuses in the shipped words, as the app shows them.
  MyLearningModelsTest() { CatalogueServices::setLocalStringSource(nullptr); }
};

TEST(CatalogueHoursTest, WholeWithinAThousandthElseTwoDecimals) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"12", "12"},
      {"12.0004", "12"},
      {"2.0004", "2"},
      {"2.5", "2.50"},
      {"2.9999", "3.00"},
      {"", "0"},
      {"abc", "0"},
      {"0.001", "0.00"},
      {"-1.5", "-1.50"},
      {" 7.25x", "7.25"},
      {"3000000000", "3000000000"},
      {"3.0000001", "3"},
  };
  for (const auto& [text, shown] : cases)
    EXPECT_EQ(catalogue::normalisedHours(text), shown) << text;
}

TEST_F(MyLearningModelsTest, HoursGettersKeepTheShownTextAndStatusesHaveTheirWords) {
  auto entry = appfw::ActiveObject::fromDictionaryAs<MyStudyMainInfoZem>(
      plat::Value::fromJSON(R"({"user_hour": "2.0004", "pass_hour": 2.5, "status": "6"})"));
  // The getter writes the shown text back into the entry, so value() returns "2" and not "2.0004"
  // afterwards. The second call shows that normalising "2" again changes nothing.
  EXPECT_EQ(entry->user_hour(), "2");
  EXPECT_EQ(entry->value("user_hour"), plat::Value("2"));
  EXPECT_EQ(entry->user_hour(), "2");
  // Sent as the JSON number 2.5 and not as text; both forms come out as shown text.
  EXPECT_EQ(entry->pass_hour(), "2.50");
  EXPECT_EQ(entry->getStatusString(), "待审核");

  // An entry without the field shows "0", the same as one with empty text.
  auto course = appfw::ActiveObject::fromDictionaryAs<IndexCourseEntity>(plat::Value::fromJSON("{}"));
  EXPECT_EQ(course->user_hour(), "0");

  // A null status stands for an entry that has no such field. "0" and "9" have no word, and the
  // result is then empty text and not the number.
  const std::vector<std::pair<const char*, std::string>> statuses = {
      {"1", "已结束"}, {"5", "学习中"}, {"8", "待支付"}, {"0", ""}, {"9", ""}, {nullptr, ""},
  };
  for (const auto& [status, text] : statuses) {
    auto row = appfw::ActiveObject::fromDictionaryAs<MyStudyMainInfoZem>(
        status ? plat::Value::dictionary({{"status", status}}) : plat::Value::dictionary());
    // Streaming a null char pointer is not allowed, so the message needs a substitute for the
    // entry without a status.
    EXPECT_EQ(row->getStatusString(), text) << (status ? status : "none");
  }
}

TEST_F(MyLearningModelsTest, TheOverviewCopiesEveryFieldAndCachesTheEntries) {
  server.respond("GET", "/job/v1/P1/learning", 200,
                 R"({"learnings": [{"id": 57, "channel": "train", "status": "5", "title": "Safety",
                                    "last_learn_course": {"id": 2, "title": "Fire",
                                                          "last_learn_resource": {"id": 8, "type": "1", "title": "v"}}}],
                     "checking_count": "2", "to_pay_count": 1,
                     "mine": {"value_type": "minute", "value": "90", "days": "3", "course_count_finished": "1",
                              "rank_position": "12"}})");
  auto overview = model<MyStudyMainInfoModel>();
  EXPECT_EQ(overview->getCacheKey(), appfw::md5Upper("MyStudyMainInfoModel&ann&P1"));
  overview->firstPage();
  ASSERT_TRUE(settle());
  // The overview asks for ten entries, and app_id is appended after the model's own query.
  EXPECT_EQ(server.requests().at(0).target, "/job/v1/P1/learning?page_size=10&app_id=P1");
  ASSERT_EQ(overview->learnings()->size(), 1u);
  const auto& row = (*overview->learnings())[0];
  EXPECT_EQ(row->last_learn_course()->last_learn_resource()->id(), plat::Value(8));
  // The answer sends one count as text and the other as a number; the model holds both as text.
  EXPECT_EQ(overview->checking_count(), "2");
  EXPECT_EQ(overview->to_pay_count(), "1");
  ASSERT_TRUE(overview->mine());
  EXPECT_EQ(overview->mine()->value(), "90");
  EXPECT_EQ(overview->mine()->value_type(), "minute");

  auto reader = model<MyStudyMainInfoModel>();
  reader->loadCache();
  ASSERT_TRUE(reader->learnings());
  EXPECT_EQ((*reader->learnings())[0]->last_learn_course()->title(), "Fire");

  // Fields the answer lacks become nothing; the stored entries stay.
  server.respond("GET", "/job/v1/P1/learning", 200, R"({"checking_count": "0"})");
  overview->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(overview->learnings());
  // A count that is absent is null, which differs from the "0" that checking_count has in this
  // same answer.
  EXPECT_FALSE(overview->to_pay_count());
  EXPECT_FALSE(overview->mine());
  reader->loadCache();
  // The model now has no entries while the store keeps the earlier ones, because an answer without
  // "learnings" does not overwrite them. Only after clearCache() does a load bring null.
  EXPECT_TRUE(reader->learnings());
  reader->clearCache();
  reader->loadCache();
  EXPECT_FALSE(reader->learnings());
}

TEST_F(MyLearningModelsTest, GroupPagesNameTheLastRowAndTheGroupAndCarryTheMark) {
  server.respond("GET", "/job/v1/P1/learning/search", 200, R"({"items": [{"id": 57, "channel": "train"}]})");
  auto learning = model<MyStudyCourseModel>();
  learning->setMarkType(100);
  learning->firstPage();
  ASSERT_TRUE(settle());
  // The double "&" is expected. The query has a slot for the last row between page_size and group,
  // and a first page leaves that slot empty.
  EXPECT_EQ(server.requests().at(0).target, "/job/v1/P1/learning/search?page_size=10&&group=1&app_id=P1");
  // -1 stands for "no last row", which is how a first page is told from a later one.
  EXPECT_EQ(learning->lastId(), -1);
  EXPECT_EQ(screen->reports.back().markType, 100);
  ASSERT_EQ(learning->learnings()->size(), 1u);

  // Marks 100 to 103 become groups 1 to 4, and the channel picks the name of the last row's
  // parameter. With mark 101, id 3 and "job" the query holds last_job_id=3&group=2. The channel
  // "course" has no parameter, so its slot stays empty although lastId() is still 5. Mark 7
  // belongs to no group, so its query ends in "&" and app_id follows after a second one.
  const struct {
    unsigned long long mark;
    std::int64_t id;
    const char* channel;
    const char* query;
  } pages[] = {
      {100, 57, "train", "page_size=10&last_train_id=57&group=1"},
      {101, 3, "job", "page_size=10&last_job_id=3&group=2"},
      {102, 4, "other", "page_size=10&last_single_course_id=4&group=3"},
      {103, 5, "course", "page_size=10&&group=4"},
      {7, 6, "train", "page_size=10&last_train_id=6&"},
  };
  for (const auto& page : pages) {
    learning->setMarkType(page.mark);
    learning->getData(page.id, page.channel);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests().back().target,
              std::string("/job/v1/P1/learning/search?") + page.query + "&app_id=P1");
    EXPECT_EQ(learning->lastId(), page.id);
    // The mark is unsigned in the table and signed in the report; the cast avoids comparing the
    // two kinds.
    EXPECT_EQ(screen->reports.back().markType, static_cast<long long>(page.mark));
  }
}

// Two models with different marks still share one place in the queue: asking for the finished
// group cancels the learning group's page.
TEST_F(MyLearningModelsTest, APageOfOneGroupCancelsAPendingPageOfAnother) {
  respondHoldingFirst("/job/v1/P1/learning/search", R"({"items": []})");
  auto learning = model<MyStudyCourseModel>();
  learning->setMarkType(100);
  auto finished = model<MyStudyCourseModel>();
  finished->setMarkType(103);
  learning->firstPage();
  // The first page is at the server, held there, when the second is asked for.
  ASSERT_TRUE(settle([&] { return !screen->reports.empty() && server.requestCount() == 1; }));
  finished->firstPage();
  // Four reports are complete while the first answer is still held: the start and the cancelling
  // of mark 100, then the start and the success of mark 103. Releasing the held answer afterwards
  // must add no fifth.
  ASSERT_TRUE(settle([&] { return screen->reports.size() >= 4; }));
  releaseHeld();
  ASSERT_TRUE(settle());
  ASSERT_EQ(screen->reports.size(), 4u);
  EXPECT_EQ(screen->reports[1].state, MessageState::Cancelled);
  EXPECT_EQ(screen->reports[1].markType, 100);
  EXPECT_EQ(screen->reports[3].state, MessageState::Succeed);
  EXPECT_EQ(screen->reports[3].markType, 103);
  // The late answer carries an empty list. Had it been taken in, this would be an empty list and
  // not null.
  EXPECT_FALSE(learning->learnings());
  EXPECT_TRUE(finished->learnings());
  // A page cancelled for another is no failure: the list has not loaded, nothing more.
  EXPECT_EQ(learning->firstPageLoad().state(), FirstPageLoad::State::NeverLoaded);
  EXPECT_TRUE(finished->firstPageLoad().loaded());
}

// A list model's first page stands where its answers leave it, whichever screen shows it: failed
// with its words (offline here), asked again as it was when the network returns, loaded once it
// came; a later page that fails leaves the list loaded, and a failure online waits for no return.
TEST_F(MyLearningModelsTest, AFirstPageThatFailedIsToldAsFailedAndAskedAgainWhenTheNetworkReturns) {
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  auto learning = model<MyStudyCourseModel>();
  learning->setMarkType(100);
  EXPECT_EQ(learning->firstPageLoad().state(), FirstPageLoad::State::NeverLoaded);

  // Both settings are needed: the policy stops the request and the status marks the network as
  // gone, so that setting it to WiFi later counts as a return.
  plat::NetworkPolicy::setNetworkOff(true);
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  learning->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(learning->firstPageLoad().failed());
  EXPECT_TRUE(learning->firstPageLoad().offline());
  EXPECT_FALSE(learning->firstPageLoad().reason().empty());
  EXPECT_FALSE(learning->learnings());

  // Scripted while still offline, so that the repeat finds its answer however soon it is sent.
  server.respond("GET", "/job/v1/P1/learning/search", 200, R"({"items": [{"id": 57, "channel": "train"}]})");
  plat::NetworkPolicy::setNetworkOff(false);
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ASSERT_TRUE(settle([&] { return server.requestCount() == 1 && appfw::Message::queuedMessages().empty(); }));
  // The same query as a first page asked for by hand: the slot for the last row is empty and the
  // group is still 1.
  EXPECT_EQ(server.requests().at(0).target, "/job/v1/P1/learning/search?page_size=10&&group=1&app_id=P1");
  EXPECT_TRUE(learning->firstPageLoad().loaded());
  ASSERT_TRUE(learning->learnings());
  EXPECT_EQ(learning->learnings()->size(), 1u);
  EXPECT_EQ(screen->reports.back().state, MessageState::Succeed);
  // The repeat keeps its mark, so a screen showing several groups can tell which one the report
  // belongs to.
  EXPECT_EQ(screen->reports.back().markType, 100);

  // The failure is in the page after row 57, so the loaded rows remain valid and the first page
  // keeps its state.
  server.respond("GET", "/job/v1/P1/learning/search", 500, "{}");
  learning->getData(57, "train");
  ASSERT_TRUE(settle());
  EXPECT_TRUE(learning->firstPageLoad().loaded());

  // Now the first page itself fails, with the network on. It turns a loaded list into a failed
  // one, but not an offline one.
  learning->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(learning->firstPageLoad().failed());
  EXPECT_FALSE(learning->firstPageLoad().offline());
  // Another notice that the network is there is no return of it: nothing is asked again.
  reachability->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 4u);
  EXPECT_TRUE(learning->firstPageLoad().failed());
  // The status is shared with the tests that follow, so it goes back to WiFi.
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
}

TEST_F(MyLearningModelsTest, CancellingAnEnrolmentSucceedsOnTheServicesObjectAndSendsOnlyDecimalIds) {
  // The answer is not read, but only an object is the service's word that it is done.
  server.respond("DELETE", "/job/v1/P1/trains/57/enroll", 200, "not even json");
  auto withdraw = model<DeleteTrainModel>();
  EXPECT_TRUE(withdraw->deleteTrainById("57"));
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Failed}));
  server.respond("DELETE", "/job/v1/P1/trains/57/enroll", 200, R"({"result": 1})");
  EXPECT_TRUE(withdraw->deleteTrainById("57"));
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requests().at(1).method, "DELETE");
  EXPECT_EQ(screen->states().back(), MessageState::Succeed);

  // The id becomes part of a DELETE path, so signs, slashes, queries, full-width digits and a
  // number above the signed 64-bit maximum are all refused before sending.
  for (const char* id : {"", "1/../../jobs/7/mine", "57?x=1", "-3", "12345678901234567890", "５７"})
    EXPECT_FALSE(withdraw->deleteTrainById(id)) << id;
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 2u);
  // Two reports for each of the two requests that were sent, a start and an end. The refused ids
  // add none and are told only by the false that came back.
  EXPECT_EQ(screen->reports.size(), 4u);
}

// The statuses' words as the learner reads them: an entry that ended is called ended, and no
// status word speaks of a withdrawal that nobody made.
class MyLearningStatusTexts : public MyLearningModelsTest {};

// Adds "3" and "4", passed and not passed, which the table of the earlier status test does not
// have. The words are compared exactly, so changing a text in the app means changing it here as
// well.
TEST_F(MyLearningStatusTexts, EachStatusIsNamedForWhatItIs) {
  const std::vector<std::pair<const char*, const char*>> statuses = {
      {"1", "已结束"}, {"3", "已通过"}, {"4", "未通过"}, {"6", "待审核"}, {"8", "待支付"},
  };
  for (const auto& [status, word] : statuses) {
    const auto entry = appfw::ActiveObject::fromDictionaryAs<MyStudyMainInfoZem>(
        plat::Value::dictionary({{"status", status}}));
    EXPECT_EQ(entry->getStatusString(), word) << status;
  }
}

}  // namespace
