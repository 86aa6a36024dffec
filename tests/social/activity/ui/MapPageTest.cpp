/*
 * Checks the activity's map page twice over: with a fake search that answers on demand, and on the
 * platform's own map with simulated places and a simulated position. Opening the page asks for the
 * address of the activity's place, and the location button starts tracking, whose first real move
 * asks for the person's address. Each answer becomes a pin, and the tests read pins, labels and
 * selection back from the page. DeviceMapPageTest builds on MapPageTest's setup and then takes the
 * fake kit away. The layout test of AddressInfoView needs none of this.
 */
#include <memory>
#include <vector>

#include "platform/media/LocationManager.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Label.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityMapViewController.h"
#include "social/activity/ui/AddressInfoView.h"
#include "social/activity/ui/JWLBSDeviceMapView.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"

namespace {

class FakeSearch : public JWLBSSearch {
 public:
  void reGeocodeSearch(const JWLBSReGeocodeRequest& request) override { requests.push_back(request); }
  void answer(std::size_t index, const std::string& address) {
    // A stored request can be answered more than once, which is how a test delivers a second,
    // later address for the same place.
    delegate()->onReGeocodeSearchDone(requests.at(index), {JWLBSReGeocode{address, "1"}});
  }
  std::vector<JWLBSReGeocodeRequest> requests;
};

class FakeKit : public JWLBSMapKit {
 public:
  // Only the search is replaced; the map view comes from the base class. The assignment keeps a
  // handle for the test, and `search` stays null until the page asks for one.
  std::shared_ptr<JWLBSSearch> makeSearch() override { return search = std::make_shared<FakeSearch>(); }
  std::shared_ptr<FakeSearch> search;
};

class MapPageTest : public ScreenTest {
 protected:
  void SetUp() override {
    JWLBSMapKit::setShared(kit);
    plat::Reachability::shared()->startMonitoring();
    // The status is set by hand, so the page finds a network whatever connection the machine
    // running the test has.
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
  // Opening the page sends exactly one request, for the place; the person's position is not asked
  // for until the button is tapped.
  ASSERT_EQ(kit->search->requests.size(), 1u);
  EXPECT_EQ(kit->search->requests[0].radius, 101.0);
  EXPECT_EQ(page->mapView()->centerCoordinate(), (JWLBSCoordinate{30.5, 120.25}));
  EXPECT_EQ(page->mapView()->zoomLevel(), 13);
  kit->search->answer(0, "Hall 1");
  ASSERT_TRUE(page->targetAnno());
  EXPECT_EQ(page->targetAnno()->title, text("actMap_act_place"));
  EXPECT_EQ(page->targetAnno()->subtitle, "Hall 1");
  // The place pin is selected as soon as it is added, so its label is open without a tap.
  EXPECT_EQ(page->mapView()->selectedAnnotation(), page->targetAnno());

  ASSERT_TRUE(ui.tap(page->locationBtn())) << ui.lastFailure();
  EXPECT_TRUE(page->mapView()->showsUserLocation());
  page->mapView()->mapDelegate()->didUpdateUserLocation({31, 121}, false);  // not a move: ignored
  EXPECT_EQ(kit->search->requests.size(), 1u);
  page->mapView()->mapDelegate()->didUpdateUserLocation({31, 121}, true);
  // The first real move is enough: tracking stops and the second request goes out.
  EXPECT_FALSE(page->mapView()->showsUserLocation());
  ASSERT_EQ(kit->search->requests.size(), 2u);
  // The person's request uses a radius of 100, where the place's uses 101.
  EXPECT_EQ(kit->search->requests[1].radius, 100.0);
  kit->search->answer(1, "Gate 3");
  ASSERT_TRUE(page->currentAnno());
  EXPECT_EQ(page->currentAnno()->title, text("actMap_i_in_here"));
  EXPECT_EQ(page->mapView()->annotations().size(), 2u);

  kit->search->answer(0, "Hall 2");  // a later place answer replaces the place pin alone
  // The old place pin is removed when its replacement arrives; if it stayed, there would be three.
  EXPECT_EQ(page->mapView()->annotations().size(), 2u);
  EXPECT_EQ(page->targetAnno()->subtitle, "Hall 2");
  EXPECT_EQ(page->currentAnno()->subtitle, "Gate 3");
}

TEST_F(MapPageTest, WithTheMapFeaturesOffThereAreNoPins) {
  // The flag sits on the shared singleton and is set before the page is made, and the page then
  // never asks the kit for a search.
  ACSingleton::shareInstance()->isCloseMap = true;
  auto page = ActivityMapViewController::initWithCoordinate({30.5, 120.25});
  ui.showInNavigation(page);
  EXPECT_FALSE(page->search());
  EXPECT_FALSE(kit->search);
  // Even a real move delivered straight to the delegate adds no pin while the features are off.
  page->mapView()->mapDelegate()->didUpdateUserLocation({31, 121}, true);
  EXPECT_TRUE(page->mapView()->annotations().empty());
}

TEST(AddressInfoViewLayout, TheTitleReachesUnderTheArrow) {
  // The row's own x shifts the arrow. At x 0 the arrow is at 277 and the title, 246 wide from 36,
  // ends at 282; at x 5 they are 282, 251 and 287. Both times the title runs 5 points under the
  // arrow.
  for (double x : {0.0, 5.0}) {
    auto row = AddressInfoView::initWithFrame({{x, 0}, {300, 31}});
    EXPECT_EQ(row->arrowImg()->frame().x(), x + 300 - 23);
    EXPECT_EQ(row->title()->frame().x(), 36);
    EXPECT_EQ(row->title()->frame().width(), row->arrowImg()->frame().x() - 31);
  }
}

}  // namespace

namespace {

// On the platform's own map: the place's marker and callout with its address show at once, and
// the person's own position once located.
class DeviceMapPageTest : public MapPageTest {
 protected:
  void SetUp() override {
    MapPageTest::SetUp();
    // Has to follow the base SetUp, which shares the fake kit; with none shared the page gets the
    // platform's own map.
    JWLBSMapKit::setShared(nullptr);
    // The simulated world is fixed before a page opens: one known place at the activity's
    // coordinate, and the person 0.01 degrees of longitude east of it.
    plat::LocationManager::setPlaces({{"Main hall", {30.5, 120.25}}});
    plat::LocationManager::setPosition(plat::LocationCoordinate{30.5, 120.26});
  }
  // Collects the texts of the labels directly inside the callout, in subview order, so the title
  // comes before the address. Other views are skipped, and a map without an open callout gives an
  // empty list.
  static std::vector<std::string> calloutTexts(JWLBSDeviceMapView& map) {
    std::vector<std::string> texts;
    if (!map.callout()) return texts;
    for (const auto& view : map.callout()->subviews())
      if (auto label = std::dynamic_pointer_cast<plat::Label>(view)) texts.push_back(label->text());
    return texts;
  }
};

TEST_F(DeviceMapPageTest, ThePlaceIsDrawnWithItsAddressAndThePersonOnceLocated) {
  auto page = ActivityMapViewController::initWithCoordinate({30.5, 120.25});
  ui.showInNavigation(page);
  // The cast fails if the page was given another kind of map, and the checks below need this type
  // for its callout and its points.
  auto map = std::dynamic_pointer_cast<JWLBSDeviceMapView>(page->mapView());
  ASSERT_TRUE(map);
  // The address is looked up asynchronously, so the main loop runs until the place pin exists.
  ASSERT_TRUE(support::runMainUntil([&] { return page->targetAnno() != nullptr; }));
  ui.settle();
  EXPECT_EQ(calloutTexts(*map), (std::vector<std::string>{text("actMap_act_place"), "Main hall"}));
  const plat::Point place = map->pointOf({30.5, 120.25});
  // The map is centred on the place, so its point lies in the middle of the width, within half a
  // point.
  EXPECT_NEAR(place.x, map->bounds().width() / 2, 0.5);
  EXPECT_TRUE(map->bounds().contains(map->callout()->frame().origin));

  ASSERT_TRUE(ui.tap(page->locationBtn())) << ui.lastFailure();
  ASSERT_TRUE(support::runMainUntil([&] { return page->currentAnno() != nullptr; }));
  ui.settle();
  // Once the person is located the map moves its centre from the place to them.
  EXPECT_EQ(page->mapView()->centerCoordinate(), (JWLBSCoordinate{30.5, 120.26}));
  EXPECT_EQ(page->mapView()->annotations().size(), 2u);
  // Locating oneself leaves the activity's label open.
  EXPECT_EQ(map->selectedAnnotation(), page->targetAnno());
  EXPECT_EQ(calloutTexts(*map), (std::vector<std::string>{text("actMap_act_place"), "Main hall"}));

  // The pins are told apart by their colour, and a tap on either opens its own label.
  const auto pinAt = [&](const JWLBSCoordinate& where) {
    // The point is worked out on each call, because the map has moved since the page opened. The
    // test touches half a marker side plus 8 points above the coordinate's own point, where the
    // pin is drawn.
    const plat::Point foot = map->pointOf(where);
    return map->hitTest({foot.x, foot.y - JWLBSDeviceMapView::kMarkerSide / 2 - 8});
  };
  const auto placePin = pinAt({30.5, 120.25});
  const auto ownPin = pinAt({30.5, 120.26});
  // A miss could return nothing or the map itself, so both cases are ruled out before the two pins
  // are compared.
  ASSERT_TRUE(placePin && ownPin && placePin != ownPin && placePin.get() != map.get());
  // Takes the pin's own background colour if it has one, and otherwise that of its last subview. A
  // pin with neither gives an empty result, which is why both are checked before they are
  // dereferenced.
  const auto inkOf = [](const plat::ViewPtr& pin) {
    return pin->backgroundColor() || pin->subviews().empty() ? pin->backgroundColor()
                                                             : pin->subviews().back()->backgroundColor();
  };
  ASSERT_TRUE(inkOf(placePin) && inkOf(ownPin));
  EXPECT_NE(*inkOf(placePin), *inkOf(ownPin));
  ASSERT_TRUE(ui.tap(ownPin)) << ui.lastFailure();
  ui.settle();
  EXPECT_EQ(map->selectedAnnotation(), page->currentAnno());
  // About 960 m east: still called after the hall, the nearest place the device knows.
  EXPECT_EQ(calloutTexts(*map), (std::vector<std::string>{text("actMap_i_in_here"), "Main hall"}));
  ASSERT_TRUE(ui.tap(pinAt({30.5, 120.25}))) << ui.lastFailure();
  ui.settle();
  EXPECT_EQ(map->selectedAnnotation(), page->targetAnno());
}

}  // namespace
