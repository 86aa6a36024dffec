/*
 * Builds the map page in a factory and then drives it by callbacks. An address lookup goes out
 * through getCurrentAddress and its answer comes back in onReGeocodeSearchDone, which puts up or
 * renews a pin. The first lookup, for the activity's point, starts while the page is being made;
 * later ones follow a tap on the button, which turns the location display on until one position
 * has arrived. The request itself carries the tag that says which pin is meant, so no pending
 * state is kept between question and answer.
 */
#include "social/activity/ui/ActivityMapViewController.h"

#include "container/KQPSkin.h"
#include "foundation/ZXULog.h"
#include "platform/ui/Layer.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityViews.h"
#include "uikit/QYVNavigationExtensions.h"

std::shared_ptr<ActivityMapViewController> ActivityMapViewController::initWithCoordinate(
    const JWLBSCoordinate& coordinate) {
  auto page = std::make_shared<ActivityMapViewController>();
  // The map and the search take the page as a shared_ptr delegate, which a constructor could not
  // supply; that is why the set-up happens here, after make_shared.
  const auto self = std::static_pointer_cast<ActivityMapViewController>(page);
  const auto frame = page->view()->frame();
  const auto kit = JWLBSMapKit::shared();
  page->mapView_ = kit->makeMapView();
  page->mapView_->setFrame(activity_views::rect(0, 0, frame.maxX(), frame.maxY()));
  page->mapView_->setMapDelegate(std::static_pointer_cast<JWLBSMapViewDelegate>(self));
  page->mapView_->setZoomLevel(kZoomLevel, false);
  page->view()->addSubview(page->mapView_);
  if (!ACSingleton::shareInstance()->isCloseMap) {
    // The kit keeps the key it already has when getMapAppkey yields none. The key is set before
    // the search object is made.
    kit->setApiKey(ACSingleton::getMapAppkey().value_or(kit->apiKey()));
    page->search_ = kit->makeSearch();
    page->search_->setDelegate(std::static_pointer_cast<JWLBSSearchDelegate>(self));
  }
  page->mapView_->setShowsUserLocation(false);
  page->mapView_->setCenterCoordinate(coordinate, true);
  // Comes last because getCurrentAddress needs search_ and its delegate in place. The pin later
  // uses the coordinates of this request, which are narrowed to float: between 64 and 128 degrees
  // neighbouring floats lie about 0.0000076 degree apart, so the pin is off by less than half a
  // metre.
  page->getCurrentAddress(static_cast<float>(coordinate.latitude), static_cast<float>(coordinate.longitude),
                          kPlaceTag);
  return page;
}

unsigned ActivityMapViewController::supportedInterfaceOrientations() const {
  return plat::kOrientationPortrait;
}

void ActivityMapViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  setTitle(ActivityComponentHelper::localizedString("actMap_nav_title"));
  qyv_setLeftBarButtonItemWithImage(*this, KQPSkin::imageNamed("navigationbar_backitem_image.png"),
                                    plat::Image());
  locationBtn_ = std::make_shared<plat::Button>(plat::Rect{}, plat::Button::Type::Custom);
  locationBtn_->layer().setBorderColor(plat::Color::white(0.5));
  locationBtn_->layer().setBorderWidth(1);
  // Half of the 30-point side given in viewDidAppear, which makes the button a circle; change both
  // together.
  locationBtn_->layer().setCornerRadius(15);
  locationBtn_->setClipsToBounds(true);
  locationBtn_->setBackgroundImage(ActivityComponentHelper::imageNamed("icon_list_addr.png"),
                                   plat::kStateNormal);
  // The page owns the button and the button owns its handler, so a shared_ptr captured here would
  // form a cycle and keep the page alive.
  const std::weak_ptr<ActivityMapViewController> weak =
      std::static_pointer_cast<ActivityMapViewController>(shared_from_this());
  locationBtn_->addTarget(
      [weak](plat::Control&) {
        if (auto page = weak.lock()) page->clickLocationBtn();
      },
      plat::kTouchUpInside);
  view()->addSubview(locationBtn_);
  ACSingleton::isNetworkAvaible(true);
}

void ActivityMapViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  const auto map = mapView_->frame();
  // The button is created with an empty frame and placed here, measured from the map's frame. With
  // a map 480 high its top is at 420 and its bottom at 450, 30 above the map's lower edge.
  locationBtn_->setFrame(activity_views::rect(map.x() + 30, map.maxY() - 60, 30, 30));
  // The factory adds the map as a subview of its own, so without this the map could cover the
  // button.
  view()->bringSubviewToFront(locationBtn_);
}

void ActivityMapViewController::clickLocationBtn() {
  // Only turns the display on; centring and the address lookup wait for didUpdateUserLocation.
  mapView_->setShowsUserLocation(true);
}

void ActivityMapViewController::getCurrentAddress(float latitude, float longitude, std::int64_t tag) {
  // Without a search object the call does nothing, so callers need not check.
  if (!search_) return;
  search_->reGeocodeSearch({{latitude, longitude}, static_cast<double>(tag), true});
}

void ActivityMapViewController::didUpdateUserLocation(const JWLBSCoordinate& coordinate,
                                                      bool updatingLocation) {
  // Calls that bring no new position are ignored and leave the display on, still waiting for one.
  if (!updatingLocation) return;
  mapView_->setCenterCoordinate(coordinate, true);
  // One position per tap is enough. Left on, each further update would pull the map back to the
  // user and send another lookup.
  mapView_->setShowsUserLocation(false);
  getCurrentAddress(static_cast<float>(coordinate.latitude), static_cast<float>(coordinate.longitude),
                    kUserTag);
}

void ActivityMapViewController::didFailToLocateUserWithError(const plat::Error& error) {
  // The display is not turned off here, so a position that arrives after an error is still used.
  ZXU_LOG_DEBUG("error {}", error.localizedDescription());
}

void ActivityMapViewController::onReGeocodeSearchDone(const JWLBSReGeocodeRequest& request,
                                                      const JWLBSReGeocodeResponse& response) {
  // An answer without an address leaves the earlier pin as it was.
  if (!response.regeocode) return;
  // The tag was sent as a double; 100 and 101 are exact in that type, so comparing with == is
  // reliable. An absent radius counts as the activity's place.
  const bool user = request.radius && *request.radius == kUserTag;
  // A reference to the member, so the annotation made below is stored in the page and found again
  // by the next answer.
  auto& annotation = user ? currentAnno_ : targetAnno_;
  // The old pin leaves the map before its fields change and is added again afterwards, so there is
  // at most one pin of each kind.
  if (annotation) mapView_->removeAnnotation(annotation);
  if (!annotation) annotation = std::make_shared<JWLBSPointAnnotation>();
  annotation->coordinate = request.location;
  annotation->title =
      ActivityComponentHelper::localizedString(user ? "actMap_i_in_here" : "actMap_act_place");
  annotation->subtitle = response.regeocode->formattedAddress;
  annotation->isUserPosition = user;
  mapView_->addAnnotation(annotation);
  // The activity's place keeps its label when one locates oneself: the own pin, blue, opens its
  // label when tapped.
  if (!user || !targetAnno_) mapView_->selectAnnotation(annotation);
}
