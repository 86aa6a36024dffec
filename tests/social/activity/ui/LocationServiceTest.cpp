/*
 * Drives the shared JWLBSService through fake map objects, so that fixes, locate failures and
 * geocoding answers arrive exactly when a test wants them. A position question turns tracking on
 * at the map view; fix() plays the position report, the service then sends a geocoding request,
 * and FakeSearch::answer() delivers the result that completes the waiting block. The kit has to be
 * shared before initLBSService, which takes its map and search from it. The service is a
 * singleton, while the kit and its objects are new for each test. One test drops the fakes for the
 * platform's own map, and the last checks distances alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/media/LocationManager.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/JWLBSService.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"

using namespace std::chrono_literals;

namespace {

class FakeSearch : public JWLBSSearch {
 public:
  // Requests are only stored, so nothing is answered until a test calls answer(), which lets it
  // inspect each request and choose the order of the answers.
  void reGeocodeSearch(const JWLBSReGeocodeRequest& request) override { requests.push_back(request); }
  // Answers the request at `index` as the search service does.
  void answer(std::size_t index, std::optional<JWLBSReGeocode> result) {
    // The stored request itself goes back with the result, so the receiver can match the answer to
    // its question. An index that was never asked makes at() throw.
    delegate()->onReGeocodeSearchDone(requests.at(index), {std::move(result)});
  }
  std::vector<JWLBSReGeocodeRequest> requests;
};

class FakeKit : public JWLBSMapKit {
 public:
  std::shared_ptr<JWLBSMapView> makeMapView() override {
    // Each object made is kept, so the size of the vector tells how often the service built its
    // map, and back() is the newest one.
    maps.push_back(std::make_shared<JWLBSMapView>());
    return maps.back();
  }
  std::shared_ptr<JWLBSSearch> makeSearch() override {
    searches.push_back(std::make_shared<FakeSearch>());
    return searches.back();
  }
  std::vector<std::shared_ptr<JWLBSMapView>> maps;
  std::vector<std::shared_ptr<FakeSearch>> searches;
};

class LocationServiceTest : public ScreenTest {
 protected:
  void SetUp() override {
    JWLBSMapKit::setShared(kit);
    // Comes after setShared because it asks the kit for a map and a search; map() and search()
    // call back() on those vectors and need them filled.
    service->initLBSService("key-1");
  }
  void TearDown() override { JWLBSMapKit::setShared(nullptr); }
  std::shared_ptr<JWLBSMapView> map() const { return kit->maps.back(); }
  std::shared_ptr<FakeSearch> search() const { return kit->searches.back(); }
  void fix(double latitude, double longitude) {
    // Goes through the delegate the service set on its newest map, so one call stands for one
    // position report.
    map()->mapDelegate()->didUpdateUserLocation({latitude, longitude});
  }

  TempSandbox sandbox;
  std::shared_ptr<FakeKit> kit = std::make_shared<FakeKit>();
  std::shared_ptr<JWLBSService> service = JWLBSService::sharedInstance();
};

TEST_F(LocationServiceTest, APositionQuestionTracksForOneFixAndOnlyTheLatestBlockIsAnswered) {
  std::vector<std::string> answers;
  service->getCurrentLoacation([&](const plat::Value&) { answers.push_back("first"); });
  plat::Value got;
  service->getCurrentLoacation([&](const plat::Value& answer) {
    answers.push_back("second");
    got = answer;
  });
  // Asking is enough to turn tracking on, and the single fix below turns it off again.
  EXPECT_TRUE(map()->showsUserLocation());
  fix(30.25, 120.125);
  EXPECT_FALSE(map()->showsUserLocation());
  ASSERT_EQ(search()->requests.size(), 1u);
  EXPECT_EQ(search()->requests[0].radius, 101.0);
  EXPECT_TRUE(search()->requests[0].requireExtension);
  search()->answer(0, JWLBSReGeocode{"West Lake Road 1", "330106"});
  // Position questions share one slot: the second block replaced the first before the fix came, so
  // "first" is never pushed.
  EXPECT_EQ(answers, std::vector<std::string>{"second"});
  EXPECT_FALSE(got["error"].boolValue());
  EXPECT_EQ(got["latitude"].doubleValue(), 30.25);
  EXPECT_EQ(got["longitude"].doubleValue(), 120.125);
  EXPECT_EQ(got["address"].stringValue(), "West Lake Road 1");
}

TEST_F(LocationServiceTest, OneFixServesTheAreaAndPositionSlotsFromTheFirstAnswer) {
  std::vector<std::string> codes;
  int positions = 0;
  service->getCurrentAreaCode([&](const std::vector<std::string>& c) { codes = c; });
  service->getCurrentLoacation([&](const plat::Value&) { ++positions; });
  fix(30, 120);
  // One fix with an area question and a position question waiting sends two requests.
  ASSERT_EQ(search()->requests.size(), 2u);
  search()->answer(0, JWLBSReGeocode{"somewhere", "330106"});
  search()->answer(1, JWLBSReGeocode{"elsewhere", "110101"});
  // The area is built from the first answer: 330106 gives 330000, 330100 and then itself. Had the
  // second answer, 110101, still been delivered, the codes would begin with 11 and the position
  // count would be 2.
  EXPECT_EQ(codes, (std::vector<std::string>{"330000", "330100", "330106"}));
  EXPECT_EQ(positions, 1);
}

TEST_F(LocationServiceTest, AnEmptyKeyKeepsTheKeyAndStillMakesNewMapObjects) {
  EXPECT_EQ(kit->apiKey(), "key-1");
  service->initLBSService("");
  EXPECT_EQ(kit->apiKey(), "key-1");
  // SetUp made the first map and search and the call with the empty key made the second, hence two
  // of each.
  EXPECT_EQ(kit->maps.size(), 2u);
  EXPECT_EQ(kit->searches.size(), 2u);
}

TEST_F(LocationServiceTest, OnlyRestrictedOrDeniedRefusesThePosition) {
  using S = plat::LocationAuthorizationStatus;
  // NotDetermined counts as allowed, because the person has not refused yet.
  for (auto [status, allowed] : std::vector<std::pair<S, bool>>{{S::NotDetermined, true},
                                                                {S::Restricted, false},
                                                                {S::Denied, false},
                                                                {S::AuthorizedWhenInUse, true}}) {
    plat::LocationManager::setAuthorizationStatus(status);
    EXPECT_EQ(service->isHasLocationRight(), allowed) << static_cast<int>(status);
  }
}

TEST_F(LocationServiceTest, ALocationFailureAnswersFailedAndLeavesTrackingOn) {
  plat::Value got;
  service->getCurrentLoacation([&](const plat::Value& answer) { got = answer; });
  map()->mapDelegate()->didFailToLocateUserWithError(plat::Error("kCLErrorDomain", 0));
  EXPECT_TRUE(got["error"].boolValue());
  // A failed answer still carries a latitude, which reads as "0", so the error flag is what tells
  // it from a real position.
  EXPECT_EQ(got["latitude"].stringValue(), "0");
  // Unlike a fix, a failure does not end tracking, so the next question starts with tracking
  // already on.
  EXPECT_TRUE(map()->showsUserLocation());
  // A later question is still answered by a later fix.
  got = plat::Value();
  service->getCurrentLoacation([&](const plat::Value& answer) { got = answer; });
  fix(1, 2);
  // The failed locate sent no geocoding request, so the request made by the later fix is number 0.
  search()->answer(0, JWLBSReGeocode{"here", "1"});
  EXPECT_FALSE(got["error"].boolValue());
}

TEST_F(LocationServiceTest, QuestionsNeverWaitForEver) {
  int failed = 0;
  // The flag adds 0 or 1, so the counter holds the number of failed answers this block received.
  service->getCurrentLoacation([&](const plat::Value& answer) { failed += answer["error"].boolValue(); });
  // Nothing has happened after 14 seconds and the failure is there after 15, so the limit lies
  // between the two. settle() lets the work that has come due run before each check.
  time.advance(14s);
  ui.settle();
  EXPECT_EQ(failed, 0);
  time.advance(1s);
  ui.settle();
  EXPECT_EQ(failed, 1);

  // A geocoding answer without a result fails the position and the address questions.
  plat::Value position, address;
  service->getCurrentLoacation([&](const plat::Value& answer) { position = answer; });
  service->getCurrentAddress(1, 2, 101, [&](const plat::Value& answer) { address = answer; });
  // An address question needs no fix, so its request is out already. It carries no radius although
  // 101 was passed, while a position request does carry 101.
  EXPECT_FALSE(search()->requests.back().radius.has_value());
  fix(1, 2);
  // The last request is the one the fix just sent for the position. Its answer without a result
  // fails both waiting questions, the address one included.
  search()->answer(search()->requests.size() - 1, std::nullopt);
  EXPECT_TRUE(position["error"].boolValue());
  EXPECT_EQ(address["address"].stringValue(),
            ActivityComponentHelper::localizedString("actMap_unknown_address"));
  time.advance(20s);
  ui.settle();
  // Another 20 seconds pass and the first block is not called a second time.
  EXPECT_EQ(failed, 1);
}

// The device's own map view locates when tracking starts: after a locate that failed, a
// question asked once the position is back still locates.
TEST_F(LocationServiceTest, ASecondQuestionAfterAFailedLocateLocatesAgain) {
  JWLBSMapKit::setShared(nullptr);
  // The service keeps the objects it was given, so it is set up again after the kit is removed;
  // otherwise it would go on using the fake map.
  service->initLBSService("key-1");
  plat::LocationManager::setPosition(std::nullopt);
  std::vector<plat::Value> answers;
  const auto ask = [&] {
    service->getCurrentLoacation([&](const plat::Value& answer) { answers.push_back(answer); });
    // Locating on the platform's map finishes later on the main loop, so the loop is run until the
    // block has been called.
    ASSERT_TRUE(support::runMainUntil([&] { return !answers.empty(); }));
  };
  ask();
  EXPECT_TRUE(answers.back()["error"].boolValue());

  plat::LocationManager::setPosition(plat::LocationCoordinate{39.9918, 116.3135});
  // The first round follows the failed locate and the second follows a successful one; they are
  // reported as questions 2 and 3.
  for (int again = 0; again < 2; ++again) {
    answers.clear();
    ask();
    EXPECT_FALSE(answers.back()["error"].boolValue()) << "question " << again + 2;
    EXPECT_NEAR(answers.back()["latitude"].doubleValue(), 39.9918, 1e-4);
  }
  // The simulated position belongs to the whole process, so it is cleared again for the tests that
  // follow.
  plat::LocationManager::setPosition(std::nullopt);
}

TEST(LocationDistance, IsTheGreatCircleDistance) {
  // One degree of latitude on the sphere.
  EXPECT_NEAR(plat::LocationManager::distance(0, 0, 1, 0), 111195.08, 0.01);
  // The same point twice must give zero and not a small rounding remainder.
  EXPECT_DOUBLE_EQ(plat::LocationManager::distance(30, 120, 30, 120), 0);
}

}  // namespace
