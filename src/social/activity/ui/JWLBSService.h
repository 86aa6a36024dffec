#pragma once
// The activity screens' location service, one for the process: may the app use the position,
// where is the device and what address lies there, and how far apart two points are. Positions
// come from a map view that is never shown (tracking on for one fix), addresses from reverse
// geocoding. Each kind of question waits in one slot: a new question replaces a waiting one
// (which is never answered) and a slot empties when answered.
//
// Answers (plat::Value dictionaries): position found {"latitude", "longitude" (numbers, the
// geocoded point), "address", "error": false}; position failed {"latitude": "0", "longitude":
// "0", "address": "", "error": true}; address {"address"} (the text of "actMap_unknown_address"
// when the point cannot be geocoded); area codes [province, city, district].
//
// A position question that no fix or geocoding answers within kLocationTimeout answers
// "position failed", and a geocoding answer without a result fails the position and address
// questions, so a sign-in never waits for ever. Everything runs on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/dispatch/TimerHandle.h"
#include "social/activity/ui/JWLBSMapKit.h"

class JWLBSServiceDelegate {
 public:
  virtual ~JWLBSServiceDelegate() = default;
  virtual bool answersCurrentLocation() const { return false; }
  virtual void currentLoaction(float /*latitude*/, float /*longitude*/) {}
  virtual bool answersReGeocode() const { return false; }
  virtual void onReGeocodeSearchDone(const JWLBSReGeocodeRequest& /*request*/,
                                     const JWLBSReGeocodeResponse& /*response*/) {}
};

class JWLBSService : public JWLBSMapViewDelegate,
                     public JWLBSSearchDelegate,
                     public std::enable_shared_from_this<JWLBSService> {
 public:
  using DictionaryBlock = std::function<void(const plat::Value& answer)>;
  using AreaCodeBlock = std::function<void(const std::vector<std::string>& codes)>;
  static constexpr double kLocationTimeoutSeconds = 15;
  static constexpr double kFixRadius = 101;
  static constexpr const char* kUnknownAddressKey = "actMap_unknown_address";
  static constexpr const char* kPinReuseIdentifier = "pointReuseIndetifier";

  static std::shared_ptr<JWLBSService> sharedInstance();
  static void resetShared();

  // A non-empty key becomes the map kit's key; then initMap.
  void initLBSService(const std::string& key);
  // A new map view and search object, tracking off.
  void initMap();
  // False only for restricted or denied; not determined counts as permitted.
  bool isHasLocationRight() const;
  void getCurrentLoacation(DictionaryBlock block);
  void getCurrentLoacation();
  void getCurrentAreaCode(AreaCodeBlock block);
  double getDistance(float latA, float lonA, float latB, float lonB) const;
  // Search radius `tag` metres, extended result; answers go to the waiting slots.
  void getCurrentAddress(float latitude, float longitude, std::int64_t tag);
  // The geocoder's own radius; the tag is not used.
  void getCurrentAddress(float latitude, float longitude, std::int64_t tag, DictionaryBlock block);
  std::shared_ptr<JWLBSMapView> getMap() const { return mapView_; }
  std::shared_ptr<JWLBSMapView> getMap(const plat::Rect& frame);
  void setZoom(float zoom);
  void addAnnotaion(float latitude, float longitude, const std::string& title, const std::string& subTitle);
  void clearLBSService();
  void setJWLBSDelegate(std::weak_ptr<JWLBSServiceDelegate> delegate) { delegate_ = std::move(delegate); }

  static std::string getProvinceAdcode(const std::string& adcode);
  static std::string getCityAdcode(const std::string& adcode);

  // The map view's and the search service's reports.
  void didUpdateUserLocation(const JWLBSCoordinate& coordinate) override;
  void didFailToLocateUserWithError(const plat::Error& error) override;
  void onReGeocodeSearchDone(const JWLBSReGeocodeRequest& request,
                             const JWLBSReGeocodeResponse& response) override;
  void searchRequestDidFail(const JWLBSReGeocodeRequest& request, const plat::Error& error) override;

  const std::shared_ptr<JWLBSSearch>& search() const { return search_; }
  bool isWaitingForLocation() const { return static_cast<bool>(locationBlock_); }

  static plat::Value positionFailed();

 private:
  void answerLocation(const plat::Value& answer);
  void answerAddress(const plat::Value& answer);

  std::shared_ptr<JWLBSMapView> mapView_;
  std::shared_ptr<JWLBSSearch> search_;
  DictionaryBlock locationBlock_;
  DictionaryBlock addressLocationBlock_;
  AreaCodeBlock spBlock_;
  std::weak_ptr<JWLBSServiceDelegate> delegate_;
  plat::TimerHandle locationTimeout_;
};
