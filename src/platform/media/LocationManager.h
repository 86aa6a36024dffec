#pragma once
// The platform's location facts that need no position source: whether the user allowed the app
// to use the device's position, and the distance between two points. The authorisation status
// is a process-wide value the device (or a test) sets; the app never asks for it here.
//
// Distance: the great-circle distance on a sphere of radius kEarthRadiusMetres (haversine), so
// callers and tests compute the same metres from the same degrees.

namespace plat {

enum class LocationAuthorizationStatus {
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  AuthorizedAlways = 3,
  AuthorizedWhenInUse = 4,
};

class LocationManager {
 public:
  static constexpr double kEarthRadiusMetres = 6371008.8;

  static LocationAuthorizationStatus authorizationStatus();
  static void setAuthorizationStatus(LocationAuthorizationStatus status);
  // Metres between (latitudeA, longitudeA) and (latitudeB, longitudeB), in degrees.
  static double distance(double latitudeA, double longitudeA, double latitudeB, double longitudeB);
};

}  // namespace plat
