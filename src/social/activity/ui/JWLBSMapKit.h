#pragma once
// What the activity screens need of a map package and of its place-search service, behind two
// narrow interfaces so that no vendor package is linked or contacted: a map view that tracks the
// user's location on request and reports fixes and failures to its delegate, and a reverse
// geocoder that turns a point into a formatted address with its area code. JWLBSMapKit makes
// them; the default kit's objects are the platform's stand-ins: its map view draws a plain map
// picture with a marker for each annotation (the selected one's callout open) and, asked to show
// the user, reports the platform's position (LocationManager) or fails when there is none; its
// geocoder names a point as the platform's places do. Tests install a kit of fakes they drive.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/ui/View.h"

struct JWLBSCoordinate {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const JWLBSCoordinate&) const = default;
};

struct JWLBSPointAnnotation {
  JWLBSCoordinate coordinate;
  std::string title;
  std::string subtitle;
  // The viewer's own position: drawn in blue, apart from the red pins of places.
  bool isUserPosition = false;
};

class JWLBSMapViewDelegate {
 public:
  virtual ~JWLBSMapViewDelegate() = default;
  virtual void didUpdateUserLocation(const JWLBSCoordinate& /*coordinate*/) {}
  // The same report with the map's flag telling whether the location itself changed; the
  // default passes only changed locations on.
  virtual void didUpdateUserLocation(const JWLBSCoordinate& coordinate, bool updatingLocation) {
    if (updatingLocation) didUpdateUserLocation(coordinate);
  }
  virtual void didFailToLocateUserWithError(const plat::Error& /*error*/) {}
};

// Never shown by the location service; the map page puts one on screen.
class JWLBSMapView : public plat::View {
 public:
  std::string className() const override { return "JWLBSMapView"; }
  void setMapDelegate(std::weak_ptr<JWLBSMapViewDelegate> delegate) { mapDelegate_ = std::move(delegate); }
  std::shared_ptr<JWLBSMapViewDelegate> mapDelegate() const { return mapDelegate_.lock(); }
  bool showsUserLocation() const { return showsUserLocation_; }
  // Switching it on starts locating the user.
  virtual void setShowsUserLocation(bool on) { showsUserLocation_ = on; }
  double zoomLevel() const { return zoomLevel_; }
  void setZoomLevel(double level, bool /*animated*/) {
    zoomLevel_ = level;
    setNeedsLayout();
  }
  const std::optional<JWLBSCoordinate>& centerCoordinate() const { return center_; }
  void setCenterCoordinate(const JWLBSCoordinate& center, bool /*animated*/) {
    center_ = center;
    setNeedsLayout();
  }
  const std::vector<std::shared_ptr<JWLBSPointAnnotation>>& annotations() const { return annotations_; }
  void addAnnotation(std::shared_ptr<JWLBSPointAnnotation> annotation) {
    annotations_.push_back(std::move(annotation));
    setNeedsLayout();
  }
  void removeAnnotation(const std::shared_ptr<JWLBSPointAnnotation>& annotation);
  // The annotation whose callout shows.
  std::shared_ptr<JWLBSPointAnnotation> selectedAnnotation() const { return selected_.lock(); }
  void selectAnnotation(const std::shared_ptr<JWLBSPointAnnotation>& annotation) {
    selected_ = annotation;
    setNeedsLayout();
  }

 private:
  std::weak_ptr<JWLBSMapViewDelegate> mapDelegate_;
  bool showsUserLocation_ = false;
  double zoomLevel_ = 0;
  std::optional<JWLBSCoordinate> center_;
  std::vector<std::shared_ptr<JWLBSPointAnnotation>> annotations_;
  std::weak_ptr<JWLBSPointAnnotation> selected_;
};

struct JWLBSReGeocodeRequest {
  JWLBSCoordinate location;
  std::optional<double> radius;  // metres; the geocoder's own when none
  bool requireExtension = true;
};

struct JWLBSReGeocode {
  std::string formattedAddress;
  std::string adcode;  // digits: province, city, district
};

struct JWLBSReGeocodeResponse {
  std::optional<JWLBSReGeocode> regeocode;
};

class JWLBSSearchDelegate {
 public:
  virtual ~JWLBSSearchDelegate() = default;
  virtual void onReGeocodeSearchDone(const JWLBSReGeocodeRequest& /*request*/,
                                     const JWLBSReGeocodeResponse& /*response*/) {}
  virtual void searchRequestDidFail(const JWLBSReGeocodeRequest& /*request*/, const plat::Error& /*error*/) {}
};

class JWLBSSearch {
 public:
  virtual ~JWLBSSearch() = default;
  void setDelegate(std::weak_ptr<JWLBSSearchDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<JWLBSSearchDelegate> delegate() const { return delegate_.lock(); }
  // Answers later, through the delegate, on the main queue.
  virtual void reGeocodeSearch(const JWLBSReGeocodeRequest& /*request*/) {}

 private:
  std::weak_ptr<JWLBSSearchDelegate> delegate_;
};

class JWLBSMapKit {
 public:
  virtual ~JWLBSMapKit() = default;
  // The platform's stand-in map view and geocoder.
  virtual std::shared_ptr<JWLBSMapView> makeMapView();
  virtual std::shared_ptr<JWLBSSearch> makeSearch();

  // The service key shared by the map and the search packages ("" until set).
  const std::string& apiKey() const { return apiKey_; }
  void setApiKey(std::string key) { apiKey_ = std::move(key); }

  static std::shared_ptr<JWLBSMapKit> shared();
  // Tests install their fakes; nullptr restores the default kit.
  static void setShared(std::shared_ptr<JWLBSMapKit> kit);

 private:
  std::string apiKey_;
};
