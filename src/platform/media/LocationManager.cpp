#include "platform/media/LocationManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "platform/base/ResetRegistry.h"

namespace plat {
namespace {

std::atomic<LocationAuthorizationStatus> status{LocationAuthorizationStatus::NotDetermined};

void resetStatus() {
  status.store(LocationAuthorizationStatus::NotDetermined);
}

double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

}  // namespace

LocationAuthorizationStatus LocationManager::authorizationStatus() {
  return status.load();
}

void LocationManager::setAuthorizationStatus(LocationAuthorizationStatus value) {
  ResetRegistry::addOnce<&resetStatus>();
  status.store(value);
}

double LocationManager::distance(double latitudeA, double longitudeA, double latitudeB, double longitudeB) {
  const double dLat = radians(latitudeB - latitudeA);
  const double dLon = radians(longitudeB - longitudeA);
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(radians(latitudeA)) *
                                                                 std::cos(radians(latitudeB)) *
                                                                 std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * kEarthRadiusMetres * std::asin(std::min(1.0, std::sqrt(a)));
}

}  // namespace plat
