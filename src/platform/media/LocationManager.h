#pragma once
// The platform's location facts: whether the user allowed the app to use the device's position,
// where the device is, what the stand-in geocoder calls a point, and the distance between two
// points. The authorisation status is a process-wide value the device (or a test) sets; the app
// never asks for it here.
//
// Position: a machine has no receiver, so the position is an injected source, as the camera is:
// none until the deployment (or a test, or the screen page moving the device) sets one. Places:
// the named points the stand-in geocoder knows; a point is called after the nearest of them
// within kPlaceRadiusMetres, else by its degrees. Any thread.
//
// Distance: the great-circle distance on a sphere of radius kEarthRadiusMetres (haversine), so
// callers and tests compute the same metres from the same degrees.

#include <optional>
#include <string>
#include <vector>

namespace plat {

struct LocationCoordinate {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const LocationCoordinate&) const = default;
};

struct NamedPlace {
  std::string name;
  LocationCoordinate coordinate;
};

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
  static constexpr double kPlaceRadiusMetres = 1000;

  static LocationAuthorizationStatus authorizationStatus();
  static void setAuthorizationStatus(LocationAuthorizationStatus status);
  // The device's position; none while no source gives one. Reset by the reset registry.
  static std::optional<LocationCoordinate> position();
  static void setPosition(std::optional<LocationCoordinate> position);
  // Valid degrees: latitude within ±90, longitude within ±180, both finite.
  static bool isValid(const LocationCoordinate& coordinate);
  static void setPlaces(std::vector<NamedPlace> places);
  static std::vector<NamedPlace> places();
  // The name of the nearest place within kPlaceRadiusMetres, else "lat, lon" with 5 decimals.
  static std::string addressOf(const LocationCoordinate& coordinate);
  // Metres between (latitudeA, longitudeA) and (latitudeB, longitudeB), in degrees.
  static double distance(double latitudeA, double longitudeA, double latitudeB, double longitudeB);
};

}  // namespace plat
