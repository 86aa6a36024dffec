/*
 * Answers each request from a main-queue block that holds the search object weakly and reads its
 * delegate only when it runs, so no reply arrives inside the caller's own call.
 */
#include "social/activity/ui/JWLBSDeviceSearch.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/media/LocationManager.h"

void JWLBSDeviceSearch::reGeocodeSearch(const JWLBSReGeocodeRequest& request) {
  const std::weak_ptr<JWLBSDeviceSearch> weak = shared_from_this();
  plat::DispatchQueue::main()->async([weak, request] {
    auto self = weak.lock();
    if (!self) return;
    auto delegate = self->delegate();
    if (!delegate) return;
    const plat::LocationCoordinate point{request.location.latitude, request.location.longitude};
    if (!plat::LocationManager::isValid(point)) {
      delegate->searchRequestDidFail(request, plat::Error("AMapSearchErrorDomain", 1));
      return;
    }
    JWLBSReGeocodeResponse response;
    // With an empty area code, JWLBSService reports "0" for province and city.
    response.regeocode = JWLBSReGeocode{plat::LocationManager::addressOf(point), ""};
    delegate->onReGeocodeSearchDone(request, response);
  });
}
