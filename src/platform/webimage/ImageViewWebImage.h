#pragma once
// Loading a picture by address into an image view (the platform's web-image category on image
// views): the placeholder shows at once, the picture replaces it when it arrives. A view shows
// only the picture of the address it was given last: a new call cancels the view's earlier load,
// so a reused cell never ends up with the picture of a row it no longer shows. A failed load
// leaves the placeholder in place. Main thread only; the completion runs on the main queue.
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "platform/webimage/WebImageManager.h"

namespace plat {

class ImageView;

using ImageViewLoadCompleted =
    std::function<void(const Image& image, const Error& error, const std::string& url)>;

// Without an address only the placeholder is shown (and the completion is not called).
// `options` are WebImageManager::Options (kRetryFailed to try an address that failed before).
void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::optional<std::string>& url,
                     const Image& placeholder, unsigned options = 0,
                     ImageViewLoadCompleted completed = nullptr);
// Cancels the view's load, if any.
void cancelCurrentImageLoad(const ImageView& view);
// The address of the view's last load ("" for none).
std::string imageURLOf(const ImageView& view);

}  // namespace plat
