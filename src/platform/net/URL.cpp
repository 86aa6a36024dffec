/*
 * Turns URL text into immutable, shared Parts by way of libcurl's URL parser. parse and resolve
 * first look in a small cache of their thread and, on a miss, load the text into a parser handle,
 * from which fromHandle reads the components. withHost takes the same way without the cache. The
 * remaining methods work on the stored parts alone and never parse again.
 */
#include "platform/net/URL.h"

#include <curl/curl.h>

#include <array>
#include <memory>
#include <utility>

namespace plat {
namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Lets the parser accept schemes that libcurl itself cannot load; by default it refuses them.
constexpr unsigned kParseFlags = CURLU_NON_SUPPORT_SCHEME;

// libcurl allocates the text and the caller must release it with curl_free, hence the copy. A
// missing component and a failed read both give an empty string.
std::string part(CURLU* u, CURLUPart which, unsigned flags = 0) {
  char* out = nullptr;
  if (curl_url_get(u, which, &out, flags) != CURLUE_OK || out == nullptr) return {};
  std::string text(out);
  curl_free(out);
  return text;
}

int defaultPort(const std::string& scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return -1;
}

}  // namespace

std::optional<URL> URL::fromHandle(void* handle, std::string_view original) {
  auto* u = static_cast<CURLU*>(handle);
  auto url = std::make_shared<Parts>();
  url->text = part(u, CURLUPART_URL);
  if (url->text.empty()) return std::nullopt;
  url->original = std::string(original);
  url->scheme = part(u, CURLUPART_SCHEME);
  url->host = part(u, CURLUPART_HOST);
  // The parser hands IPv6 hosts out in brackets: "[::1]" is stored as "::1" with ipv6 set, and
  // authority() puts the brackets back.
  if (url->host.size() >= 2 && url->host.front() == '[' && url->host.back() == ']') {
    url->host = url->host.substr(1, url->host.size() - 2);
    url->ipv6 = true;
  }
  const std::string port = part(u, CURLUPART_PORT);
  // No default-port flag is passed, so the parser reports a port only if the URL names one. It has
  // already checked the number, so stoi can read it.
  url->port = port.empty() ? -1 : std::stoi(port);
  url->path = part(u, CURLUPART_PATH);
  url->query = part(u, CURLUPART_QUERY);
  url->fragment = part(u, CURLUPART_FRAGMENT);
  return URL(std::move(url));
}

namespace {

// The last few answers of parse and resolve on this thread. A request's address is read again
// and again on its way out (resolved against the base, checked by the serializer, by the URL
// protocols, by the engine), and the parser's answer depends on the text alone.
template <class Key>
class RecentURLs {
 public:
  // The probe may be a view, so a lookup need not build a Key. The pointer returned is good only
  // until remember() reuses that slot.
  template <class Probe>
  const std::optional<URL>* find(const Probe& key) const {
    for (const auto& entry : entries_) {
      // Refused texts are remembered as well: a pointer to an empty optional means "known to be no
      // URL", while a null pointer means "not seen".
      if (entry && same(entry->first, key)) return &entry->second;
    }
    return nullptr;
  }
  const std::optional<URL>& remember(Key key, std::optional<URL> url) {
    auto& slot = entries_[next_];
    // The slots are filled in a ring, 0, 1, 2, 3 and then 0 again, so the fifth answer replaces
    // the first, however often that one was read.
    next_ = (next_ + 1) % entries_.size();
    slot.emplace(std::move(key), std::move(url));
    return slot->second;
  }

 private:
  static bool same(std::string_view a, std::string_view b) { return a == b; }
  template <class A, class B>
  static bool same(const std::pair<A, A>& a, const std::pair<B, B>& b) {
    return same(a.first, b.first) && same(a.second, b.second);
  }

  std::array<std::optional<std::pair<Key, std::optional<URL>>>, 4> entries_;
  std::size_t next_ = 0;
};

}  // namespace

std::optional<URL> URL::parse(std::string_view text) {
  // One cache per thread needs no lock.
  thread_local RecentURLs<std::string> recent;
  if (const auto* known = recent.find(text)) return *known;
  return recent.remember(std::string(text), parseText(text));
}

std::optional<URL> URL::resolve(std::string_view reference, const URL& base) {
  thread_local RecentURLs<std::pair<std::string, std::string>> recent;
  // The probe only views the caller's strings, which is enough for the search; the key stored
  // after a miss owns copies.
  const std::pair<std::string_view, std::string_view> probe(reference, base.absoluteString());
  if (const auto* known = recent.find(probe)) return *known;
  return recent.remember({std::string(reference), base.absoluteString()}, resolveText(reference, base));
}

std::optional<URL> URL::parseText(std::string_view text) {
  UrlHandle u(curl_url());
  if (!u) return std::nullopt;
  const std::string copy(text);
  if (curl_url_set(u.get(), CURLUPART_URL, copy.c_str(), kParseFlags) != CURLUE_OK) return std::nullopt;
  return fromHandle(u.get(), text);
}

std::optional<URL> URL::resolveText(std::string_view reference, const URL& base) {
  UrlHandle u(curl_url());
  if (!u) return std::nullopt;
  if (curl_url_set(u.get(), CURLUPART_URL, base.absoluteString().c_str(), kParseFlags) != CURLUE_OK)
    return std::nullopt;
  const std::string copy(reference);
  if (curl_url_set(u.get(), CURLUPART_URL, copy.c_str(), kParseFlags) != CURLUE_OK) return std::nullopt;
  const std::string resolved = part(u.get(), CURLUPART_URL);
  // The resolved text is passed as the original, so rawScheme() of a resolved URL shows the
  // parser's spelling, not that of the reference.
  return fromHandle(u.get(), resolved);
}

std::string URL::rawScheme() const {
  const std::string& original = parts_->original;
  const auto colon = original.find(':');
  return colon == std::string::npos ? scheme() : original.substr(0, colon);
}

int URL::effectivePort() const {
  return port() >= 0 ? port() : defaultPort(scheme());
}

std::string URL::authority() const {
  std::string text = isIPv6Literal() ? "[" + host() + "]" : host();
  // "https" with port 443 gives the bare host, with 8443 "host:8443". A scheme without a known
  // default compares with -1, so its written port is kept.
  if (port() >= 0 && port() != defaultPort(scheme())) text += ":" + std::to_string(port());
  return text;
}

std::optional<URL> URL::withHost(std::string_view host) const {
  UrlHandle u(curl_url());
  if (!u) return std::nullopt;
  if (curl_url_set(u.get(), CURLUPART_URL, absoluteString().c_str(), kParseFlags) != CURLUE_OK)
    return std::nullopt;
  const std::string copy(host);
  if (copy.empty() || curl_url_set(u.get(), CURLUPART_HOST, copy.c_str(), 0) != CURLUE_OK)
    return std::nullopt;
  const std::string text = part(u.get(), CURLUPART_URL);
  return fromHandle(u.get(), text);
}

}  // namespace plat
