/*
 * Serves bundle images through one shared manager, made on first use, whose memory cache is keyed
 * by bundle path. A request tries the cache, then the platform loader, and stores what was loaded.
 * One mutex guards making and dropping the manager.
 */
#include "uikit/smiley/Smiley_AppearanceManager.h"

#include <mutex>

#include "platform/app/Application.h"
#include "platform/base/ResetRegistry.h"
#include "platform/image/ImageObject.h"
#include "platform/notify/NotificationCenter.h"
#include "uikit/smiley/QYVSmileyUnit.h"

namespace {
std::mutex instanceMutex;
std::shared_ptr<Smiley_AppearanceManager> sharedInstance;
}  // namespace

Smiley_AppearanceManager::Smiley_AppearanceManager() = default;

// The memory-warning observation ends with the manager (the centre holds it weakly); the shared
// one may outlive the centre at exit, so it does not reach for the centre then.
Smiley_AppearanceManager::~Smiley_AppearanceManager() = default;

std::shared_ptr<Smiley_AppearanceManager> Smiley_AppearanceManager::instance() {
  std::lock_guard lock(instanceMutex);
  if (!sharedInstance) {
    sharedInstance = std::make_shared<Smiley_AppearanceManager>();
    // The handler captures a weak pointer; a shared one would keep the manager alive after a reset
    // for as long as the handler exists.
    std::weak_ptr<Smiley_AppearanceManager> weak = sharedInstance;
    plat::NotificationCenter::defaultCenter()->addObserver(
        sharedInstance, plat::kApplicationDidReceiveMemoryWarningNotification,
        [weak](const plat::Notification&) {
          if (const auto self = weak.lock()) self->imageCache().removeAllObjects();
        });
  }
  plat::ResetRegistry::addOnce<&Smiley_AppearanceManager::resetInstance>();
  return sharedInstance;
}

// Drops only the shared reference: a caller still holding the pointer keeps its manager, and the
// next instance() makes a new one with an empty cache.
void Smiley_AppearanceManager::resetInstance() {
  std::lock_guard lock(instanceMutex);
  sharedInstance.reset();
}

plat::Image Smiley_AppearanceManager::imageNamed(const std::string& name) {
  if (name.empty()) return {};
  const std::string path = std::string(QYVSmileyUnit::kBundleFolder) + "/" + name;
  auto& cache = instance()->imageCache();
  if (const auto cached = cache.objectForKey(path)) {
    if (auto image = plat::ImageObject::imageFrom(*cached)) return *image;
  }
  auto image = plat::Image::named(path);
  // A failed load is not stored, so a later call for the same name tries the loader again.
  if (image) cache.setObject(path, plat::ImageObject::value(image));
  return image;
}
