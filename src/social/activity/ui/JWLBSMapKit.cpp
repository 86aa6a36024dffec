/*
 * Keeps the process-wide kit behind a mutex, built on first request, and makes the default map
 * view and search objects. Code that already holds a kit keeps it when the slot is replaced or
 * reset.
 */
#include "social/activity/ui/JWLBSMapKit.h"

#include <algorithm>
#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "social/activity/ui/JWLBSDeviceMapView.h"
#include "social/activity/ui/JWLBSDeviceSearch.h"

namespace {

std::mutex kitMutex;
std::shared_ptr<JWLBSMapKit> kit;

void resetKit() {
  std::lock_guard lock(kitMutex);
  kit.reset();
}

}  // namespace

void JWLBSMapView::removeAnnotation(const std::shared_ptr<JWLBSPointAnnotation>& annotation) {
  // Compares pointers, so another annotation with equal contents stays.
  std::erase(annotations_, annotation);
  setNeedsLayout();
}

std::shared_ptr<JWLBSMapView> JWLBSMapKit::makeMapView() {
  return std::make_shared<JWLBSDeviceMapView>();
}

std::shared_ptr<JWLBSSearch> JWLBSMapKit::makeSearch() {
  return std::make_shared<JWLBSDeviceSearch>();
}

std::shared_ptr<JWLBSMapKit> JWLBSMapKit::shared() {
  plat::ResetRegistry::addOnce<&resetKit>();
  std::lock_guard lock(kitMutex);
  if (!kit) kit = std::make_shared<JWLBSMapKit>();
  return kit;
}

void JWLBSMapKit::setShared(std::shared_ptr<JWLBSMapKit> value) {
  plat::ResetRegistry::addOnce<&resetKit>();
  std::lock_guard lock(kitMutex);
  // After a null value the next shared() builds a kit with an empty key.
  kit = std::move(value);
}
