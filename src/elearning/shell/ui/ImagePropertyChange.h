#pragma once
// Picture helpers of the e-learning views: scaling, downloading (also at a given size), a
// coloured separator bar, and filling an image view from an address in the background.
// The downloads block: background queues only.

#include <memory>
#include <optional>
#include <string>

#include "appframework/ImageCache.h"
#include "platform/image/Image.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"

// The image drawn into a new one of that size, one pixel per point.
plat::Image scaleToSize(const plat::Image& image, plat::Size size);

// As JWImgServer::ImageFromUrl.
plat::Image ImageFromUrl(const std::optional<std::string>& url, const appfw::ImageCache* cache);

// The downloaded picture; through a cache it is scaled to the size before it is stored (a
// cached one is answered only for an address that parses as a URL). An address that does not
// parse is tried again percent-escaped.
plat::Image ImageFromUrlSBySize(const std::optional<std::string>& url, const appfw::ImageCache* cache,
                                plat::Size size);

// A transparent canvas as wide as `canvasSize` and as high as both heights together, with a bar
// of `barSize` at (14, 0) in RGB (64, 149, 209).
plat::Image ImgSeparatorStyle(plat::Size barSize, plat::Size canvasSize);

// Fills the view in the background with the picture of the address, or with the fallback when
// none came (an empty fallback clears the picture). Returns at once.
void GetImg(const std::shared_ptr<plat::ImageView>& view, const std::optional<std::string>& url,
            const plat::Image& defaultImage, bool useCache);
