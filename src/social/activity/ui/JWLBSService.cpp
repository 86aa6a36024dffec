/*
 * Turns a one-shot question into a chain: tracking goes on at the map view, a fix arrives at
 * didUpdateUserLocation, a geocoding request goes out, and its reply empties the waiting slots.
 * The slots share the search delegate's callbacks, which look at what is waiting when a reply
 * arrives. initMap has to run before a question can be located; without a map view a position
 * question ends by its timer.
 */
#include "social/activity/ui/JWLBSService.h"

#include <charconv>
#include <chrono>
#include <mutex>

#include "foundation/ZXULog.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/media/LocationManager.h"
#include "social/activity/ui/ActivityComponentHelper.h"

namespace {

std::mutex instanceMutex;
std::shared_ptr<JWLBSService> instance;

// Reads the leading number only: "4403x" gives 4403. Empty text, text that does not start with a
// number and a number too large for long long all leave 0, as from_chars then does not touch the
// value.
long long adcodeNumber(const std::string& adcode) {
  long long value = 0;
  std::from_chars(adcode.data(), adcode.data() + adcode.size(), value);
  return value;
}

plat::Value addressAnswer(const std::string& address) {
  return plat::Value::dictionary({{"address", address}});
}

}  // namespace

std::shared_ptr<JWLBSService> JWLBSService::sharedInstance() {
  plat::ResetRegistry::addOnce<&JWLBSService::resetShared>();
  std::lock_guard lock(instanceMutex);
  if (!instance) instance = std::make_shared<JWLBSService>();
  return instance;
}

void JWLBSService::resetShared() {
  std::lock_guard lock(instanceMutex);
  instance.reset();
}

void JWLBSService::initLBSService(const std::string& key) {
  if (!key.empty()) JWLBSMapKit::shared()->setApiKey(key);
  initMap();
}

void JWLBSService::initMap() {
  const auto kit = JWLBSMapKit::shared();
  mapView_ = kit->makeMapView();
  // weak_from_this is empty unless a shared_ptr owns the service, as in sharedInstance; otherwise
  // neither object would have a delegate to report to.
  mapView_->setMapDelegate(weak_from_this());
  search_ = kit->makeSearch();
  search_->setDelegate(weak_from_this());
  mapView_->setShowsUserLocation(false);
}

bool JWLBSService::isHasLocationRight() const {
  const auto status = plat::LocationManager::authorizationStatus();
  return status != plat::LocationAuthorizationStatus::Restricted &&
         status != plat::LocationAuthorizationStatus::Denied;
}

void JWLBSService::getCurrentLoacation(DictionaryBlock block) {
  locationBlock_ = std::move(block);
  const std::weak_ptr<JWLBSService> weak = weak_from_this();
  // The timer is set before the locate starts, so a question is covered even when no map view
  // exists. It holds the service weakly and does not prolong its life.
  locationTimeout_ = plat::DispatchQueue::main()->schedule(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kLocationTimeoutSeconds)),
      [weak] {
        if (auto self = weak.lock()) self->answerLocation(positionFailed());
      });
  getCurrentLoacation();
}

void JWLBSService::getCurrentLoacation() {
  if (!mapView_) return;
  // A failed locate leaves tracking on; switching it on again would then ask for nothing, and
  // every later question would wait for its time-out. Each question starts a locate of its own.
  if (mapView_->showsUserLocation()) mapView_->setShowsUserLocation(false);
  mapView_->setShowsUserLocation(true);
}

void JWLBSService::getCurrentAreaCode(AreaCodeBlock block) {
  getCurrentLoacation();
  spBlock_ = std::move(block);
}

double JWLBSService::getDistance(float latA, float lonA, float latB, float lonB) const {
  return plat::LocationManager::distance(latA, lonA, latB, lonB);
}

void JWLBSService::getCurrentAddress(float latitude, float longitude, std::int64_t tag) {
  if (!search_) return;
  search_->reGeocodeSearch({{latitude, longitude}, static_cast<double>(tag), true});
}

void JWLBSService::getCurrentAddress(float latitude, float longitude, std::int64_t /*tag*/,
                                     DictionaryBlock block) {
  // The slot is filled before the search is asked, so the block is in place however soon the reply
  // comes.
  addressLocationBlock_ = std::move(block);
  if (!search_) return;
  search_->reGeocodeSearch({{latitude, longitude}, std::nullopt, true});
}

std::shared_ptr<JWLBSMapView> JWLBSService::getMap(const plat::Rect& frame) {
  if (mapView_) mapView_->setFrame(frame);
  return mapView_;
}

void JWLBSService::setZoom(float zoom) {
  if (mapView_) mapView_->setZoomLevel(zoom, true);
}

void JWLBSService::addAnnotaion(float latitude, float longitude, const std::string& title,
                                const std::string& subTitle) {
  if (!mapView_) return;
  auto annotation = std::make_shared<JWLBSPointAnnotation>();
  annotation->coordinate = {latitude, longitude};
  annotation->title = title;
  annotation->subtitle = subTitle;
  mapView_->addAnnotation(std::move(annotation));
}

// Only detaches the delegates. The map view, the search object and the waiting blocks stay, so a
// pending position question can still be answered by its timer.
void JWLBSService::clearLBSService() {
  if (mapView_) mapView_->setMapDelegate({});
  if (search_) search_->setDelegate({});
}

std::string JWLBSService::getProvinceAdcode(const std::string& adcode) {
  return std::to_string(adcodeNumber(adcode) / 1000 * 1000);
}

std::string JWLBSService::getCityAdcode(const std::string& adcode) {
  // Integer division drops the last two digits and the product puts zeros there: "440305" becomes
  // 4403, then "440300". Text without a number gives "0".
  return std::to_string(adcodeNumber(adcode) / 100 * 100);
}

plat::Value JWLBSService::positionFailed() {
  return plat::Value::dictionary({{"latitude", "0"}, {"longitude", "0"}, {"address", ""}, {"error", true}});
}

void JWLBSService::didUpdateUserLocation(const JWLBSCoordinate& coordinate) {
  const float latitude = static_cast<float>(coordinate.latitude);
  const float longitude = static_cast<float>(coordinate.longitude);
  if (auto delegate = delegate_.lock(); delegate && delegate->answersCurrentLocation())
    delegate->currentLoaction(latitude, longitude);
  // The radius travels as an integer tag, 101, and becomes a double again in the request. Each
  // waiting slot sends its own request.
  if (spBlock_) getCurrentAddress(latitude, longitude, static_cast<std::int64_t>(kFixRadius));
  if (locationBlock_) getCurrentAddress(latitude, longitude, static_cast<std::int64_t>(kFixRadius));
  if (mapView_) mapView_->setShowsUserLocation(false);
}

void JWLBSService::didFailToLocateUserWithError(const plat::Error& error) {
  ZXU_LOG_DEBUG("error hehe {}", error.localizedDescription());
  if (locationBlock_) answerLocation(positionFailed());
}

void JWLBSService::onReGeocodeSearchDone(const JWLBSReGeocodeRequest& request,
                                         const JWLBSReGeocodeResponse& response) {
  if (!response.regeocode) {
    // A point without a result cannot be placed: fail the questions instead of leaving them.
    if (locationBlock_) answerLocation(positionFailed());
    if (addressLocationBlock_)
      answerAddress(addressAnswer(ActivityComponentHelper::localizedString(kUnknownAddressKey)));
    return;
  }
  // The delegate hears only of replies that carry a result, and before the waiting blocks run.
  if (auto delegate = delegate_.lock(); delegate && delegate->answersReGeocode())
    delegate->onReGeocodeSearchDone(request, response);
  const auto& result = *response.regeocode;
  if (spBlock_) {
    // The block leaves its slot before it runs, so a block that asks again from inside fills an
    // empty slot and its new question is not wiped afterwards.
    auto block = std::move(spBlock_);
    spBlock_ = nullptr;
    block({getProvinceAdcode(result.adcode), getCityAdcode(result.adcode), result.adcode});
  }
  // Reports the point that was asked about, as the response carries none. Passing through float
  // limits its precision: between 16 and 32 degrees neighbouring values lie about 0.000002 apart.
  if (locationBlock_)
    answerLocation(plat::Value::dictionary(
        {{"latitude", static_cast<double>(static_cast<float>(request.location.latitude))},
         {"longitude", static_cast<double>(static_cast<float>(request.location.longitude))},
         {"address", result.formattedAddress},
         {"error", false}}));
  if (addressLocationBlock_) answerAddress(addressAnswer(result.formattedAddress));
}

void JWLBSService::searchRequestDidFail(const JWLBSReGeocodeRequest& /*request*/, const plat::Error& error) {
  ZXU_LOG_DEBUG("error {} {}", error.code, error.localizedDescription());
  // A position that was found but could not be geocoded also counts as failed: the caller gets "0"
  // for both coordinates, not the fix.
  if (locationBlock_) answerLocation(positionFailed());
  if (addressLocationBlock_)
    answerAddress(addressAnswer(ActivityComponentHelper::localizedString(kUnknownAddressKey)));
}

void JWLBSService::answerLocation(const plat::Value& answer) {
  if (!locationBlock_) return;
  // Cancelled before the block runs: if the block asks a new question, that question sets a new
  // timer in this same handle, which a later cancel would stop.
  locationTimeout_.cancel();
  auto block = std::move(locationBlock_);
  // A moved-from std::function has an unspecified value, so the slot is emptied explicitly;
  // isWaitingForLocation and the checks before each answer rely on that.
  locationBlock_ = nullptr;
  block(answer);
}

void JWLBSService::answerAddress(const plat::Value& answer) {
  if (!addressLocationBlock_) return;
  auto block = std::move(addressLocationBlock_);
  addressLocationBlock_ = nullptr;
  block(answer);
}
