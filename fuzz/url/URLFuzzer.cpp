// Addresses from outside: URLs (parsed, and resolved against a base), their components with the
// query and path split, and page addresses with what routing reads of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "container/KQPPageUri.h"
#include "container/KQPURLComponents.h"
#include "platform/net/URL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto url = plat::URL::parse(text)) (void)url->absoluteString();
  static const auto base = plat::URL::parse("https://campus.test/a/b/c?q=1#f");
  if (base) {
    if (const auto resolved = plat::URL::resolve(text, *base)) (void)resolved->absoluteString();
  }
  if (const auto parts = KQPURLComponents::parse(text)) {
    (void)parts->queryItems();
    (void)parts->pathSegments();
  }
  (void)kqpPercentDecode(text);
  if (const auto page = KQPPageUri::pageURIWithURL(text)) {
    (void)page->getProtocol();
    (void)page->getPlugin();
    (void)page->getPageName();
    (void)page->getParam();
    (void)page->getUrlWithoutParameters();
    (void)page->description();
  }
  return 0;
}
