#include "elearning/shell/ui/WebCacheImageView.h"

#include <fmt/format.h>
#include <cmath>

#include "appframework/ImageCache.h"
#include "platform/base/Text.h"
#include "platform/net/URL.h"
#include "platform/ui/PictureSources.h"

namespace {

constexpr long long kStoredSizeOption = 6;

bool isPictureAddress(const std::string& url) {
  const auto parsed = plat::URL::parse(url);
  if (!parsed) return false;
  const std::string scheme = plat::text::lowercase(parsed->scheme());
  return ((scheme == "http" || scheme == "https") && !parsed->host().empty()) || scheme == "file";
}

}  // namespace

std::string getChaImageUrl(const plat::ImageView& view, const std::string& url, long long option) {
  if (option == kStoredSizeOption) return url;
  const auto bounds = view.bounds();
  const long long width = static_cast<long long>(std::trunc(bounds.size.width)) * 3;
  const long long height = static_cast<long long>(std::trunc(bounds.size.height)) * 3;
  return url + fmt::format("!f{}x{}.jpg", width, height);
}

void GET(const std::shared_ptr<plat::ImageView>& view, const std::string& url, long long option) {
  GET(view, url, plat::Image(), option);
}

void GET(const std::shared_ptr<plat::ImageView>& view, const std::string& url, const plat::Image& placeHolder,
         long long option) {
  if (!view) return;
  // A row without a picture names none (no address, or the "1" several rows pass for one): its
  // placeholder is its face, and nothing is asked for an address the size would only spoil.
  if (!isPictureAddress(url)) {
    view->setImage(placeHolder);
    plat::PictureSources::notePlaceholder(*view, placeHolder, "");
    return;
  }
  appfw::ImageCache().loadIntoImageView(view, getChaImageUrl(*view, url, option), placeHolder,
                                        /*retryFailed=*/true);
}
