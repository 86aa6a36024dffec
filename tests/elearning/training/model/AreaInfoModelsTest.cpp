/*
 * Checks how the area lists and their version number are fetched, stored and read back, and how
 * the two models together decide whether a download is needed. The lists are stored once for the
 * device, the version once per account. placeTap plays the caller's part: it reads the stored
 * version, asks the server for the current one, and reuses the stored lists if both agree and
 * there are provinces. Each request has to be settled before its result is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "elearning/training/model/AreaInfoArrayListModel.h"
#include "elearning/training/model/AreaInfoVersionModel.h"
#include "elearning/training/model/TrainingModelFixture.h"

namespace {

using appfw::MessageState;

// Ids come both as numbers and as text. Province 420000 is the one left out when the lists are
// built, while its city 420100 and district 420101 stay.
constexpr const char* kAreas = R"({
    "prov": [{"id": 110000, "text": "北京市"}, {"id": "420000", "text": "省直属"}, {"id": 440000, "text": "广东省"}],
    "city": [{"id": 110100, "text": "市辖区"}, {"id": 420100, "text": "直属市"}],
    "dist": [{"id": 110101, "text": "东城区"}, {"id": 420101, "text": "直属区"}]})";

class AreaInfoModelsTest : public TrainingModelTest {
 protected:
  template <class T>
  static std::vector<std::string> names(const std::vector<std::shared_ptr<T>>& list) {
    std::vector<std::string> out;
    for (const auto& entry : list)
      out.push_back(entry->Text());
    return out;
  }
  void answerVersion(const std::string& version) {
    server.respond("POST", "/main/v5/area/GetAreaInfoVersion", 200, R"({"version": ")" + version + R"("})");
  }
  // The enrolment form's order of calls on a place tap; whether the lists came from the store.
  bool placeTap(AreaInfoVersionModel& version, AreaInfoArrayListModel& areas) {
    // The stored version has to be read and copied before the request, because the answer
    // overwrites version(); afterwards there would be nothing to compare with.
    version.loadCache();
    const auto old = version.version();
    version.getAreaInfoVersion();
    EXPECT_TRUE(settleAll());
    if (old && old == version.version()) {
      areas.loadCache();
      // Equal versions are not enough: an empty province list falls through to the download.
      if (!areas.provArray().empty()) return true;
    }
    areas.getAreaInfoArrayList();
    EXPECT_TRUE(settleAll());
    return false;
  }
};

TEST_F(AreaInfoModelsTest, TheListsAreBuiltWithoutTheDirectProvinceAndStoredForEveryAccount) {
  server.respond("POST", "/main/v5/area/getareainfoarray", 200, kAreas);
  auto model = make<AreaInfoArrayListModel>();
  model->getAreaInfoArrayList();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(names(model->provArray()), (std::vector<std::string>{"北京市", "广东省"}));
  EXPECT_EQ(names(model->cityArray()), (std::vector<std::string>{"市辖区", "直属市"}));
  EXPECT_EQ(names(model->distArray()), (std::vector<std::string>{"东城区", "直属区"}));
  // Integer division leaves the province part of the code: 420100 / 10000 is 42, so the city can
  // still be traced to the province that is not listed.
  EXPECT_EQ(model->cityArray()[1]->code() / 10000, 42);
  // The key holds no account name, which is why bob can read these lists below. Ids are stored as
  // text even where they arrived as numbers.
  EXPECT_EQ(stored("AREAINFOPROVARRAYLIST_AREAINFOARRAYLISTMODEL"),
            R"([{"Id":"110000","Text":"北京市"},{"Id":"440000","Text":"广东省"}])");

  setAccount("bob");
  auto again = make<AreaInfoArrayListModel>();
  // A new model starts empty; the store is read when loadCache is called.
  EXPECT_TRUE(again->provArray().empty());
  again->loadCache();
  EXPECT_EQ(names(again->provArray()), (std::vector<std::string>{"北京市", "广东省"}));
  EXPECT_EQ(again->distArray()[0]->code(), 110101);
  again->clearCache();
  EXPECT_TRUE(again->cityArray().empty());

  // A list missing from the answer is stored empty; a failure changes nothing.
  server.respond("POST", "/main/v5/area/getareainfoarray", 200, R"({"prov": [{"id": 1, "text": "A"}]})");
  model->getAreaInfoArrayList();
  ASSERT_TRUE(settleAll());
  server.respond("POST", "/main/v5/area/getareainfoarray", 500, "{}");
  model->getAreaInfoArrayList();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(screen->states.back(), MessageState::Failed);
  EXPECT_EQ(names(model->provArray()), (std::vector<std::string>{"A"}));
  // Reads through a second model, which shows that the failed call left the store alone as well as
  // the lists in memory.
  again->loadCache();
  EXPECT_EQ(names(again->provArray()), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(again->distArray().empty());
}

TEST_F(AreaInfoModelsTest, TheVersionIsStoredPerAccountUnderItsTransformedName) {
  setAccount("ab.c-d");
  answerVersion("v1");
  auto model = make<AreaInfoVersionModel>();
  model->loadCache();
  EXPECT_FALSE(model->version());
  model->getAreaInfoVersion();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(model->version(), "v1");
  // The account is upper-cased and its dot and hyphen become underscores, so "ab.c-d" gives
  // AB_C_D.
  EXPECT_EQ(stored("AREAINFOVERSION2_AB_C_D,AREAINFOVERSIONMODEL"), "v1");
  auto again = make<AreaInfoVersionModel>();
  again->loadCache();
  EXPECT_EQ(again->version(), "v1");

  setAccount("bob");
  // The model still holds v1 from the other account; loading for an account without a stored
  // version must drop it.
  again->loadCache();
  EXPECT_FALSE(again->version());
}

TEST_F(AreaInfoModelsTest, APlaceTapDownloadsOnlyWhenTheVersionChangedOrNothingUsableIsStored) {
  server.respond("POST", "/main/v5/area/getareainfoarray", 200, kAreas);
  answerVersion("v1");
  auto version = make<AreaInfoVersionModel>();
  auto areas = make<AreaInfoArrayListModel>();
  // The first tap finds no old version and downloads. The second finds v1 on both sides and stored
  // provinces, so it returns true.
  EXPECT_FALSE(placeTap(*version, *areas));
  EXPECT_TRUE(placeTap(*version, *areas));

  // Another account on the device has no version yet and downloads again.
  setAccount("bob");
  EXPECT_FALSE(placeTap(*version, *areas));

  // A new version whose list download fails: the old lists are gone, so the next tap retries.
  answerVersion("v2");
  server.respond("POST", "/main/v5/area/getareainfoarray", 500, "{}");
  EXPECT_FALSE(placeTap(*version, *areas));
  EXPECT_EQ(stored("AREAINFOVERSION2_BOB,AREAINFOVERSIONMODEL"), "v2");
  server.respond("POST", "/main/v5/area/getareainfoarray", 200, R"({"prov": [{"id": 1, "text": "New"}]})");
  // The stored and the fetched version are both v2 by now, so it is the empty province list alone
  // that causes this download.
  EXPECT_FALSE(placeTap(*version, *areas));
  EXPECT_EQ(names(areas->provArray()), (std::vector<std::string>{"New"}));
  EXPECT_TRUE(placeTap(*version, *areas));

  // A failed version call keeps the version.
  server.respond("POST", "/main/v5/area/GetAreaInfoVersion", 500, "{}");
  version->getAreaInfoVersion();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(version->version(), "v2");
}

}  // namespace
