#pragma once
// Where the picture a view shows came from, as the code that set it said: the loaders note the
// placeholder they show while (or instead of) the picture at an address, and the picture that
// came from it. The screen reads it as it draws the view's picture, so a placeholder is known as
// one wherever it is drawn, whatever its name. A note holds only while the view shows that very
// picture (the same pixels): a picture set afterwards by other means is not the placeholder.
// Main thread only.

#include <optional>
#include <string>

#include "platform/image/Image.h"

namespace plat {

class ImageView;
class View;

struct PictureSource {
  std::string address;  // the address asked ("" when the code had none)
  bool placeholder = false;
};

namespace PictureSources {

// The view is given `placeholder` to show while the picture at `address` comes (an empty address:
// instead of it).
void notePlaceholder(const View& view, const Image& placeholder, const std::string& address);
// The view is given the picture that came from `address`.
void noteLoaded(const View& view, const Image& picture, const std::string& address);
// The image view is set to show `placeholder` as a plain picture where the code has no address to
// load (a default face, a default banner): noted as a placeholder with none.
void showPlaceholder(ImageView& view, const Image& placeholder);
// What was noted of `shown`, the picture the view draws now.
std::optional<PictureSource> of(const View& view, const Image& shown);

}  // namespace PictureSources

}  // namespace plat
