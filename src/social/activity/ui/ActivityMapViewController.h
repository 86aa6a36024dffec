#pragma once
// Where an activity takes place: a map centred on the activity's point with a pin whose callout
// gives the address found there, and a button that locates the user and pins the user's own
// position. Reverse-geocoding answers are told apart by their request's radius: 100 is the
// user's position, anything else (101) the activity's place. With the map features switched off
// there is no search object and no pin is ever placed.

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "social/activity/ui/JWLBSMapKit.h"

class ActivityMapViewController : public plat::ViewController,
                                  public JWLBSMapViewDelegate,
                                  public JWLBSSearchDelegate {
 public:
  static constexpr double kZoomLevel = 13;
  static constexpr std::int64_t kUserTag = 100;
  static constexpr std::int64_t kPlaceTag = 101;

  static std::shared_ptr<ActivityMapViewController> initWithCoordinate(const JWLBSCoordinate& coordinate);
  std::string className() const override { return "ActivityMapViewController"; }

  void clickLocationBtn();
  void getCurrentAddress(float latitude, float longitude, std::int64_t tag);

  const std::shared_ptr<JWLBSMapView>& mapView() const { return mapView_; }
  const std::shared_ptr<JWLBSSearch>& search() const { return search_; }
  const std::shared_ptr<plat::Button>& locationBtn() const { return locationBtn_; }
  const std::shared_ptr<JWLBSPointAnnotation>& targetAnno() const { return targetAnno_; }
  const std::shared_ptr<JWLBSPointAnnotation>& currentAnno() const { return currentAnno_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override;

  void didUpdateUserLocation(const JWLBSCoordinate& coordinate, bool updatingLocation) override;
  void didFailToLocateUserWithError(const plat::Error& error) override;
  void onReGeocodeSearchDone(const JWLBSReGeocodeRequest& request,
                             const JWLBSReGeocodeResponse& response) override;

 private:
  std::shared_ptr<JWLBSMapView> mapView_;
  std::shared_ptr<JWLBSSearch> search_;
  std::shared_ptr<plat::Button> locationBtn_;
  std::shared_ptr<JWLBSPointAnnotation> targetAnno_;
  std::shared_ptr<JWLBSPointAnnotation> currentAnno_;
};
