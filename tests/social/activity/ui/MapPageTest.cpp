#include <memory>
#include <vector>

#include "platform/notify/Reachability.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityMapViewController.h"
#include "social/activity/ui/AddressInfoView.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"

namespace {

class FakeSearch : public JWLBSSearch {
 public:
  void reGeocodeSearch(const JWLBSReGeocodeRequest& request) override { requests.push_back(request); }
  void answer(std::size_t index, const std::string& address) {
    delegate()->onReGeocodeSearchDone(requests.at(index), {JWLBSReGeocode{address, "1"}});
  }
  std::vector<JWLBSReGeocodeRequest> requests;
};

class FakeKit : public JWLBSMapKit {
 public:
  std::shared_ptr<JWLBSSearch> makeSearch() override { return search = std::make_shared<FakeSearch>(); }
  std::shared_ptr<FakeSearch> search;
};

class MapPageTest : public ScreenTest {
 protected:
  void SetUp() override {
    JWLBSMapKit::setShared(kit);
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  }
  void TearDown() override { JWLBSMapKit::setShared(nullptr); }
  static std::string text(const std::string& key) { return ActivityComponentHelper::localizedString(key); }

  TempSandbox sandbox;
  std::shared_ptr<FakeKit> kit = std::make_shared<FakeKit>();
};

TEST_F(MapPageTest, EachAnswerPlacesOrReplacesOnlyItsOwnPin) {
  auto page = ActivityMapViewController::initWithCoordinate({30.5, 120.25});
  ui.showInNavigation(page);
  ui.settle();
  ui.runAnimations();
  ASSERT_TRUE(kit->search);
  ASSERT_EQ(kit->search->requests.size(), 1u);
  EXPECT_EQ(kit->search->requests[0].radius, 101.0);
  EXPECT_EQ(page->mapView()->centerCoordinate(), (JWLBSCoordinate{30.5, 120.25}));
  EXPECT_EQ(page->mapView()->zoomLevel(), 13);
  kit->search->answer(0, "Hall 1");
  ASSERT_TRUE(page->targetAnno());
  EXPECT_EQ(page->targetAnno()->title, text("actMap_act_place"));
  EXPECT_EQ(page->targetAnno()->subtitle, "Hall 1");
  EXPECT_EQ(page->mapView()->selectedAnnotation(), page->targetAnno());

  ASSERT_TRUE(ui.tap(page->locationBtn())) << ui.lastFailure();
  EXPECT_TRUE(page->mapView()->showsUserLocation());
  page->mapView()->mapDelegate()->didUpdateUserLocation({31, 121}, false);  // not a move: ignored
  EXPECT_EQ(kit->search->requests.size(), 1u);
  page->mapView()->mapDelegate()->didUpdateUserLocation({31, 121}, true);
  EXPECT_FALSE(page->mapView()->showsUserLocation());
  ASSERT_EQ(kit->search->requests.size(), 2u);
  EXPECT_EQ(kit->search->requests[1].radius, 100.0);
  kit->search->answer(1, "Gate 3");
  ASSERT_TRUE(page->currentAnno());
  EXPECT_EQ(page->currentAnno()->title, text("actMap_i_in_here"));
  EXPECT_EQ(page->mapView()->annotations().size(), 2u);

  kit->search->answer(0, "Hall 2");  // a later place answer replaces the place pin alone
  EXPECT_EQ(page->mapView()->annotations().size(), 2u);
  EXPECT_EQ(page->targetAnno()->subtitle, "Hall 2");
  EXPECT_EQ(page->currentAnno()->subtitle, "Gate 3");
}

TEST_F(MapPageTest, WithTheMapFeaturesOffThereAreNoPins) {
  ACSingleton::shareInstance()->isCloseMap = true;
  auto page = ActivityMapViewController::initWithCoordinate({30.5, 120.25});
  ui.showInNavigation(page);
  EXPECT_FALSE(page->search());
  EXPECT_FALSE(kit->search);
  page->mapView()->mapDelegate()->didUpdateUserLocation({31, 121}, true);
  EXPECT_TRUE(page->mapView()->annotations().empty());
}

TEST(AddressInfoViewLayout, TheTitleReachesUnderTheArrow) {
  for (double x : {0.0, 5.0}) {
    auto row = AddressInfoView::initWithFrame({{x, 0}, {300, 31}});
    EXPECT_EQ(row->arrowImg()->frame().x(), x + 300 - 23);
    EXPECT_EQ(row->title()->frame().x(), 36);
    EXPECT_EQ(row->title()->frame().width(), row->arrowImg()->frame().x() - 31);
  }
}

}  // namespace
