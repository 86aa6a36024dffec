#include "platform/webimageview/ImageViewLoading.h"

#include <map>

#include "platform/ui/PictureSources.h"
#include "platform/webimage/WebImageManager.h"

namespace plat {
namespace {

struct Load {
  std::weak_ptr<ImageView> view;
  std::shared_ptr<WebImageOperation> operation;
  std::string url;
};

// Loads by view; entries of views that are gone are dropped as new loads come.
std::map<const ImageView*, Load>& loads() {
  static std::map<const ImageView*, Load> table;
  return table;
}

// Swept once the table has doubled since the last sweep, so a long list of faces loading costs
// each of them the same rather than the length of the list.
void sweep() {
  static std::size_t swept = 0;
  auto& table = loads();
  if (table.size() < 2 * swept + 64) return;
  for (auto it = table.begin(); it != table.end();)
    it = it->second.view.expired() ? table.erase(it) : std::next(it);
  swept = table.size();
}

// The view's load, not one left by a view that went from the same place.
Load* loadOf(const ImageView& view) {
  const auto it = loads().find(&view);
  if (it == loads().end() || it->second.view.lock().get() != &view) return nullptr;
  return &it->second;
}

}  // namespace

void cancelCurrentImageLoad(const ImageView& view) {
  Load* load = loadOf(view);
  if (!load) return;
  if (load->operation) load->operation->cancel();
  load->operation.reset();
}

std::string imageURL(const ImageView& view) {
  const Load* load = loadOf(view);
  return load ? load->url : std::string();
}

void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::string& url, const Image& placeholder,
                     unsigned options, ImageViewLoadCompleted completed) {
  if (!view) return;
  sweep();
  cancelCurrentImageLoad(*view);
  view->setImage(placeholder);
  PictureSources::notePlaceholder(*view, placeholder, url);
  auto& entry = loads()[view.get()];
  entry.view = view;
  entry.url = url;
  if (url.empty()) {
    if (completed) completed(Image(), Error(WebImageManager::kErrorDomain, -1), url);
    return;
  }
  std::weak_ptr<ImageView> weak = view;
  entry.operation = WebImageManager::sharedManager()->downloadImageWithURL(
      url, options, nullptr,
      [weak, completed, url](const Image& image, const Error& error, WebImageManager::CacheType,
                             const std::string& address) {
        const auto shown = weak.lock();
        if (!shown) return;
        if (!error && !image.isEmpty()) {
          shown->setImage(image);
          PictureSources::noteLoaded(*shown, image, url);
        }
        if (completed) completed(image, error, address);
      });
}

}  // namespace plat
