/*
 * Holds the process-wide location facts: an atomic status on its own, and the position and the
 * named places together under one mutex. Each setter enters a reset function in the registry
 * before it stores, and the readers hand out copies. Naming a point builds on the rest: it copies
 * the places, measures the distance to each and falls back to printed degrees.
 */
#include "platform/media/LocationManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>

#include "platform/base/ResetRegistry.h"

namespace plat {
namespace {

std::atomic<LocationAuthorizationStatus> status{LocationAuthorizationStatus::NotDetermined};

std::mutex sceneMutex;
std::optional<LocationCoordinate> devicePosition;
std::vector<NamedPlace> knownPlaces;

void resetStatus() {
  status.store(LocationAuthorizationStatus::NotDetermined);
}

void resetScene() {
  std::lock_guard lock(sceneMutex);
  devicePosition.reset();
  knownPlaces.clear();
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

std::optional<LocationCoordinate> LocationManager::position() {
  std::lock_guard lock(sceneMutex);
  return devicePosition;
}

void LocationManager::setPosition(std::optional<LocationCoordinate> value) {
  ResetRegistry::addOnce<&resetScene>();
  std::lock_guard lock(sceneMutex);
  devicePosition = value;
}

// The limits themselves pass, so a pole (90) and the 180 degree meridian are valid.
bool LocationManager::isValid(const LocationCoordinate& c) {
  return std::isfinite(c.latitude) && std::isfinite(c.longitude) && std::abs(c.latitude) <= 90 &&
         std::abs(c.longitude) <= 180;
}

void LocationManager::setPlaces(std::vector<NamedPlace> value) {
  ResetRegistry::addOnce<&resetScene>();
  std::lock_guard lock(sceneMutex);
  knownPlaces = std::move(value);
}

std::vector<NamedPlace> LocationManager::places() {
  std::lock_guard lock(sceneMutex);
  return knownPlaces;
}

std::string LocationManager::addressOf(const LocationCoordinate& c) {
  const NamedPlace* nearest = nullptr;
  // The radius serves as the first best distance, so one comparison both cuts off far places and
  // finds the nearest: 1200 m is passed over, 400 m is taken, and 300 m then replaces it.
  double nearestMetres = kPlaceRadiusMetres;
  // A local copy: `nearest` points into it, and it stays put while another thread calls setPlaces.
  const auto known = places();
  for (const auto& place : known) {
    const double metres =
        distance(c.latitude, c.longitude, place.coordinate.latitude, place.coordinate.longitude);
    // A place exactly on the radius counts, and of two equally near places the later one in the
    // list wins.
    if (metres <= nearestMetres) {
      nearestMetres = metres;
      nearest = &place;
    }
  }
  if (nearest) return nearest->name;
  char text[64];
  std::snprintf(text, sizeof text, "%.5f, %.5f", c.latitude, c.longitude);
  return text;
}

double LocationManager::distance(double latitudeA, double longitudeA, double latitudeB, double longitudeB) {
  const double dLat = radians(latitudeB - latitudeA);
  const double dLon = radians(longitudeB - longitudeA);
  // The squared sines make a crossing of the 180 degree meridian come out right: from 179 to -179
  // the difference is -358 degrees, which gives the same value as 2.
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(radians(latitudeA)) *
                                                                 std::cos(radians(latitudeB)) *
                                                                 std::sin(dLon / 2) * std::sin(dLon / 2);
  // Rounding can lift the root just above 1 for opposite points, where asin would return NaN.
  return 2 * kEarthRadiusMetres * std::asin(std::min(1.0, std::sqrt(a)));
}

}  // namespace plat
