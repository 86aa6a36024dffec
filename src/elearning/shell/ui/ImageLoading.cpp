/*
 * Collects the bytes from a file or a blocking request, then passes both through the same bounded
 * decoder.
 */
#include "elearning/shell/ui/ImageLoading.h"

#include <fstream>
#include <iterator>

#include "net/ZXUSynchronousTask.h"
#include "platform/net/URL.h"
#include "platform/net/URLSession.h"
#include "platform/webimage/FileURL.h"

namespace elearning_ui {

plat::Image readImageAtURL(const std::string& url, double scale) {
  plat::Data bytes;
  if (const auto path = plat::filePathFromURL(url)) {
    std::ifstream in(*path, std::ios::binary);
    if (!in) return {};
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    // An address that does not parse ends here, before any request is made.
    if (!plat::URL::parse(url)) return {};
    plat::Error error;
    std::optional<plat::HTTPURLResponse> response;
    auto data = zxu_sendSynchronousDataTaskWithURL(*plat::URLSession::shared(), url, &response, &error);
    // Where there is a response, only status 200 counts: a 404 page with a body is still a
    // failure.
    if (!data || (response && response->statusCode != 200)) return {};
    bytes = std::move(*data);
  }
  if (bytes.empty()) return {};
  return plat::Image::decodeBounded(bytes, plat::Image::kMaxPixels, scale);
}

}  // namespace elearning_ui
