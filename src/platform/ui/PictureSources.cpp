#include "platform/ui/PictureSources.h"

#include <map>
#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

namespace plat {

namespace {

struct Note {
  std::weak_ptr<const Object> view;
  const void* pixels = nullptr;  // the picture's, which the view holds while it shows it
  PictureSource source;
};

std::map<const View*, Note>& notes() {
  static std::map<const View*, Note> all;
  return all;
}

void note(const View& view, const Image& picture, const std::string& address, bool placeholder) {
  auto& all = notes();
  // Views that went take their notes with them.
  for (auto it = all.begin(); it != all.end();)
    it = it->second.view.expired() ? all.erase(it) : std::next(it);
  if (picture.isEmpty()) {
    all.erase(&view);
    return;
  }
  all[&view] = {view.weak_from_this(), picture.pixels().data(), {address, placeholder}};
}

}  // namespace

namespace PictureSources {

void notePlaceholder(const View& view, const Image& placeholder, const std::string& address) {
  note(view, placeholder, address, true);
}

void noteLoaded(const View& view, const Image& picture, const std::string& address) {
  note(view, picture, address, false);
}

void showPlaceholder(ImageView& view, const Image& placeholder) {
  view.setImage(placeholder);
  note(view, view.image(), "", true);
}

std::optional<PictureSource> of(const View& view, const Image& shown) {
  const auto& all = notes();
  const auto it = all.find(&view);
  if (it == all.end() || shown.isEmpty() || it->second.view.expired() ||
      it->second.view.lock().get() != static_cast<const Object*>(&view) ||
      it->second.pixels != shown.pixels().data())
    return std::nullopt;
  return it->second.source;
}

}  // namespace PictureSources

}  // namespace plat
