#pragma once
// An image view's picture by address, through the shared image download cache: the placeholder
// shows at once, the picture replaces it when it arrives (on the main queue), and a new load or a
// cancel drops the answer of the one before, so a reused view never shows a late picture. The
// completion hears every answer that was not dropped, failures included. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "platform/ui/ImageView.h"

namespace plat {

using ImageViewLoadCompleted =
    std::function<void(const Image& image, const Error& error, const std::string& url)>;

// `options` are WebImageManager's (kRetryFailed asks again for an address that failed before).
// An empty address keeps the placeholder and reports a failure.
void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::string& url, const Image& placeholder,
                     unsigned options = 0, ImageViewLoadCompleted completed = nullptr);
void cancelCurrentImageLoad(const ImageView& view);
// The address of the view's last load ("" when none).
std::string imageURL(const ImageView& view);

}  // namespace plat
