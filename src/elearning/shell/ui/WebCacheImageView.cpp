#include "elearning/shell/ui/WebCacheImageView.h"

#include <fmt/format.h>
#include <cmath>

#include "appframework/ImageCache.h"

namespace {

constexpr long long kStoredSizeOption = 6;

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
  appfw::ImageCache().loadIntoImageView(view, getChaImageUrl(*view, url, option), placeHolder,
                                        /*retryFailed=*/true);
}
