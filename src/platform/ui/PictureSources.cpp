/*
 * Writes and reads a note kept on the view itself: the address of the picture's pixel data, where
 * it came from, and whether it is a placeholder. Reading compares that pixel address with the
 * picture now shown, so a note goes stale by itself when another picture is set.
 */
#include "platform/ui/PictureSources.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

namespace plat {

struct PictureNoteSlot {
  static PictureNote& of(const View& view) { return view.pictureNote_; }
};

namespace {

void note(const View& view, const Image& picture, const std::string& address, bool placeholder) {
  auto& note = PictureNoteSlot::of(view);
  // The pointer serves as an identity to compare and is not read through. An empty picture stores
  // null, which of() reports as no note.
  note.pixels = picture.isEmpty() ? nullptr : picture.pixels().data();
  if (note.pixels)
    note.address.assign(address);  // a reused view keeps the room of its last address
  else
    note.address.clear();
  note.placeholder = placeholder;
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
  // The picture is read back from the view after setImage(), so the note matches the pixels the
  // view actually holds.
  note(view, view.image(), "", true);
}

std::optional<PictureSource> of(const View& view, const Image& shown) {
  const auto& note = PictureNoteSlot::of(view);
  if (!note.pixels || shown.isEmpty() || note.pixels != shown.pixels().data()) return std::nullopt;
  return PictureSource{note.address, note.placeholder};
}

}  // namespace PictureSources

}  // namespace plat
