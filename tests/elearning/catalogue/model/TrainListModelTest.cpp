/*
 * Checks the list of trains: loading it from the main service, storing it per account, and finding
 * rows by id or by end time. A load replaces contentArray() before observers hear of the success,
 * and the save follows after them, so changes an observer makes to a row are stored too. The
 * lookup test needs no server: it sets rows by hand and moves the test clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "appframework/ObjectStore.h"
#include "elearning/catalogue/model/CatalogueModelFixture.h"
#include "elearning/catalogue/model/TrainListModel.h"

namespace {

using appfw::MessageState;

class TrainListModelTest : public CatalogueModelTest {
 protected:
  // Builds a row from JSON whose keys are already in the capitalised form ("TargetId", "EndTime")
  // that the entity reads.
  static std::shared_ptr<EntityTrainList2> train(const std::string& json) {
    return appfw::ActiveObject::fromDictionaryAs<EntityTrainList2>(plat::Value::fromJSON(json));
  }
  // Gives the current time as an end time text, so that a row can end at exactly the moment of the
  // test.
  static std::string nowText() { return utc().stringFromDate(plat::Date::now()); }
};

TEST_F(TrainListModelTest, TheMainServiceListIsRecasedKeptInOrderAndStoredPerAccount) {
  server.respond("POST", "/main/v1/P1/train/list", 200,
                 R"([{"name": "Safety", "status": 1, "end_time": "2030-01-01T00:00:00+08:00", "id": 4,
                      "target_id": 40, "train_hour": 12, "user_hour": 3.5},
                     {"name": "Fire", "status": 0, "id": 5, "target_id": 50}])");
  auto trains = model<TrainListModel>();
  EXPECT_TRUE(trains->contentArray().empty());
  // This key is readable text made of account and class name. The project is not part of it, so an
  // account has one entry for its trains.
  EXPECT_EQ(trains->getCacheKey(), "ann,TrainListModel");
  // An observer reads the new list when it hears of the success.
  std::size_t seen = 0;
  // Reads the list from inside the report: seeing two rows there proves that it was filled before
  // the observers were told.
  screen->onReport = [&](appfw::Message& message) {
    if (message.succeed()) seen = trains->contentArray().size();
  };
  trains->getTrainData();
  ASSERT_TRUE(settle());
  EXPECT_EQ(seen, 2u);
  const auto sent = server.requests().at(0);
  EXPECT_EQ(sent.method, "POST");
  ASSERT_EQ(sent.parts.size(), 1u);  // the routine's own "app_id" and nothing of the model's
  EXPECT_EQ(sent.parts[0].name, "app_id");
  EXPECT_EQ(sent.parts[0].content, "P1");
  ASSERT_EQ(trains->contentArray().size(), 2u);
  // A reference into the live list, to be used only until the next load replaces the rows.
  const auto& safety = trains->contentArray()[0];
  // The server's "name" and "end_time" are read back as Name and EndTime, so the keys were recased
  // before the entities were filled.
  EXPECT_EQ(safety->Name(), "Safety");
  EXPECT_EQ(safety->EndTime(), "2030-01-01T00:00:00+08:00");
  EXPECT_EQ(safety->TargetId(), plat::Value(40));
  EXPECT_EQ(safety->UserHour(), plat::Value(3.5));
  ASSERT_TRUE(trains->dataLevel1());
  EXPECT_EQ(trains->dataLevel1()->Data()->size(), 2u);

  // A row mark set by an observer is stored with the list (the framework saves after them).
  screen->onReport = [&](appfw::Message& message) {
    if (message.succeed()) trains->contentArray()[1]->setCellType("tip");
  };
  trains->getTrainData();
  ASSERT_TRUE(settle());
  // Created without an observer, since reading the cache needs no screen.
  auto reader = appfw::Model::create<TrainListModel>();
  reader->loadCache();
  ASSERT_EQ(reader->contentArray().size(), 2u);
  EXPECT_EQ(reader->contentArray()[1]->Name(), "Fire");
  EXPECT_EQ(reader->contentArray()[1]->cellType(), "tip");

  // Another account reads its own entry; one without an account shares the key ",TrainListModel".
  setAccount("bob");
  reader->loadCache();
  // The reader held ann's two rows until now; with no entry for bob, loading empties the list.
  EXPECT_TRUE(reader->contentArray().empty());
  EXPECT_TRUE(plat::UserDefaults::standard()->removeObject(BaseModel::kLastLoginAccountKey));
  EXPECT_EQ(reader->getCacheKey(), ",TrainListModel");
}

TEST_F(TrainListModelTest, AFailureKeepsTheListAndAnEmptyAnswerEmptiesTheStoredOne) {
  server.respond("POST", "/main/v1/P1/train/list", 200, R"([{"name": "Safety", "target_id": 40}])");
  auto trains = model<TrainListModel>();
  trains->getTrainData();
  ASSERT_TRUE(settle());
  server.respond("POST", "/main/v1/P1/train/list", 500, R"({"message": "down"})");
  trains->getTrainData();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->reports.back().state, MessageState::Failed);
  ASSERT_EQ(trains->contentArray().size(), 1u);

  server.respond("POST", "/main/v1/P1/train/list", 200, "[]");
  trains->getTrainData();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->reports.back().state, MessageState::Succeed);
  EXPECT_TRUE(trains->contentArray().empty());
  // The entry exists and has no rows, so a later start shows no trains instead of the old "Safety"
  // row.
  ASSERT_TRUE(appfw::ObjectStore::readList<EntityTrainList2>("ann,TrainListModel"));
  EXPECT_TRUE(appfw::ObjectStore::readList<EntityTrainList2>("ann,TrainListModel")->empty());

  // contentArray() hands out the list itself, so the pushed row is what saveCache stores.
  // clearCache must then empty the list in memory and remove the entry, which reads as null and
  // not as an empty list.
  trains->contentArray().push_back(train(R"({"Name": "x"})"));
  trains->saveCache();
  trains->clearCache();
  EXPECT_TRUE(trains->contentArray().empty());
  EXPECT_FALSE(appfw::ObjectStore::readList<EntityTrainList2>("ann,TrainListModel"));
}

TEST_F(TrainListModelTest, LookupsByIdAndByEndTime) {
  auto trains = appfw::Model::create<TrainListModel>();
  trains->setContentArray({
      train(R"({"Name": "no id"})"),
      train(R"({"Name": "ended", "TargetId": 7, "EndTime": "2001-05-01T08:00:00+08:00"})"),
      train(R"({"Name": "ended twin", "TargetId": 7, "EndTime": "2001-05-01 08:00:00"})"),
      train(R"({"Name": "unreadable", "TargetId": 8, "EndTime": "soon"})"),
      train(R"({"Name": "now", "TargetId": 9, "EndTime": ")" + nowText() + R"("})"),
  });
  // A null id finds nothing, even though the first row has no id either; two missing ids do not
  // count as a match.
  EXPECT_FALSE(trains->getTrain(plat::Value()));
  EXPECT_FALSE(trains->getTrain(plat::Value(3)));
  ASSERT_TRUE(trains->getTrain(plat::Value(7)));
  // Two rows share id 7 and the earlier one in the list wins.
  EXPECT_EQ(trains->getTrain(plat::Value(7))->Name(), "ended");
  // Ids are compared by number and not by type: 7.0 finds the row stored with 7, and the unsigned
  // 9 finds the one stored with 9.
  EXPECT_EQ(trains->getTrain(plat::Value(7.0))->Name(), "ended");
  EXPECT_EQ(trains->getTrain(plat::Value(9ULL))->Name(), "now");

  // Missing and unreadable end times count as running, as does an end equal to now.
  EXPECT_EQ(trains->getNotEndtTrainCount(), 3u);
  // The two ended rows are the twins of 2001; one writes its time with "T" and an offset, the
  // other with a space and none, and both are understood. The remaining three count as running.
  EXPECT_EQ(trains->getEndtTrainCount(), 2u);
  EXPECT_EQ(trains->getFirstNotEndtTrain()->Name(), "no id");
  trains->contentArray().erase(trains->contentArray().begin());
  // With the row without an id gone, the search passes over both ended twins and stops at the one
  // whose time cannot be read.
  EXPECT_EQ(trains->getFirstNotEndtTrain()->Name(), "unreadable");
  // One second is enough to move "now" past its end, because a row has ended only once its end
  // time lies before the current time. The ended rows go from two to three.
  time.advance(std::chrono::seconds(1));
  EXPECT_TRUE(trains->getTrain(plat::Value(9))->isTrainEnd());
  EXPECT_EQ(trains->getEndtTrainCount(), 3u);

  trains->setContentArray({});
  EXPECT_EQ(trains->getEndtTrainCount(), 0u);
  // With no rows there is no running train to return, so the result is null.
  EXPECT_FALSE(trains->getFirstNotEndtTrain());
}

}  // namespace
