/*
 * Ties each image view to the one load it is waiting for, in a table keyed by the view's address.
 * Starting a load cancels and drops the view's earlier entry, shows the placeholder, and files a
 * new entry under a fresh serial. The answer is shown only if that serial is still the one filed.
 * The table has no lock, so its users must stay on the main thread.
 */
#include "platform/webimage/ImageViewWebImage.h"

#include <map>
#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "platform/ui/ImageView.h"

namespace plat {

namespace {

struct Load {
  std::weak_ptr<ImageView> view;
  std::string url;
  std::shared_ptr<WebImageOperation> operation;
  std::uint64_t serial = 0;
};

// Loads by view; entries of views that are gone are dropped as new loads start.
std::map<const ImageView*, Load>& loads() {
  static std::map<const ImageView*, Load> table;
  return table;
}

void forgetLoads() {
  for (auto& [view, load] : loads())
    if (load.operation) load.operation->cancel();
  loads().clear();
}

std::uint64_t nextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

// The keys are bare pointers, and a new view may be created where a dead one was. Dropping dead
// entries first keeps it from inheriting a stranger's load.
void prune() {
  std::erase_if(loads(), [](const auto& entry) { return entry.second.view.expired(); });
}

}  // namespace

void cancelCurrentImageLoad(const ImageView& view) {
  const auto found = loads().find(&view);
  if (found == loads().end()) return;
  if (found->second.operation) found->second.operation->cancel();
  loads().erase(found);
}

std::string imageURLOf(const ImageView& view) {
  const auto found = loads().find(&view);
  return found == loads().end() ? std::string() : found->second.url;
}

void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::optional<std::string>& url,
                     const Image& placeholder, unsigned options, ImageViewLoadCompleted completed) {
  if (!view) return;
  ResetRegistry::addOnce<&forgetLoads>();
  prune();
  cancelCurrentImageLoad(*view);
  // Set before the address is checked, so a reused view loses its old picture even without a new
  // address.
  view->setImage(placeholder);
  if (!url || url->empty()) return;
  const std::uint64_t serial = nextSerial();
  loads()[view.get()] = Load{view, *url, nullptr, serial};
  const std::weak_ptr<ImageView> weak = view;
  auto operation = WebImageManager::sharedManager()->downloadImageWithURL(
      *url, options, nullptr,
      [weak, serial, completed](const Image& image, const Error& error, WebImageManager::CacheType,
                                const std::string& address) {
        // The callback holds the view weakly, so a load doesn't keep it alive. If the view is
        // gone, the completion still runs.
        const auto target = weak.lock();
        if (target) {
          const auto found = loads().find(target.get());
          // A later load of the view has taken over: this answer is for a row no longer shown.
          if (found == loads().end() || found->second.serial != serial) return;
          loads().erase(found);
          if (!image.isEmpty()) target->setImage(image);
        }
        if (completed) completed(image, error, address);
      });
  // Looked up again by serial, so the operation is never filed under another load's entry.
  const auto found = loads().find(view.get());
  if (found != loads().end() && found->second.serial == serial)
    found->second.operation = std::move(operation);
}

}  // namespace plat
