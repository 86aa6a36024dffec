#pragma once
// The platform's stand-in geocoder: a point's formatted address is the name the platform gives
// it (LocationManager::addressOf: the nearest known place, else its degrees), answered on the
// main queue; a point outside valid degrees fails. There are no area codes.

#include "social/activity/ui/JWLBSMapKit.h"

class JWLBSDeviceSearch : public JWLBSSearch, public std::enable_shared_from_this<JWLBSDeviceSearch> {
 public:
  void reGeocodeSearch(const JWLBSReGeocodeRequest& request) override;
};
