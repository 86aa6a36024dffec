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

constexpr unsigned kParseFlags = CURLU_NON_SUPPORT_SCHEME;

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
  URL url;
  url.text_ = part(u, CURLUPART_URL);
  if (url.text_.empty()) return std::nullopt;
  url.original_ = std::string(original);
  url.scheme_ = part(u, CURLUPART_SCHEME);
  url.host_ = part(u, CURLUPART_HOST);
  if (url.host_.size() >= 2 && url.host_.front() == '[' && url.host_.back() == ']') {
    url.host_ = url.host_.substr(1, url.host_.size() - 2);
    url.ipv6_ = true;
  }
  const std::string port = part(u, CURLUPART_PORT);
  url.port_ = port.empty() ? -1 : std::stoi(port);
  url.path_ = part(u, CURLUPART_PATH);
  url.query_ = part(u, CURLUPART_QUERY);
  url.fragment_ = part(u, CURLUPART_FRAGMENT);
  return url;
}

namespace {

// The last few answers of parse and resolve on this thread. A request's address is read again
// and again on its way out (resolved against the base, checked by the serializer, by the URL
// protocols, by the engine), and the parser's answer depends on the text alone.
template <class Key>
class RecentURLs {
 public:
  template <class Probe>
  const std::optional<URL>* find(const Probe& key) const {
    for (const auto& entry : entries_) {
      if (entry && entry->first == key) return &entry->second;
    }
    return nullptr;
  }
  const std::optional<URL>& remember(Key key, std::optional<URL> url) {
    auto& slot = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    slot.emplace(std::move(key), std::move(url));
    return slot->second;
  }

 private:
  std::array<std::optional<std::pair<Key, std::optional<URL>>>, 4> entries_;
  std::size_t next_ = 0;
};

}  // namespace

std::optional<URL> URL::parse(std::string_view text) {
  thread_local RecentURLs<std::string> recent;
  if (const auto* known = recent.find(text)) return *known;
  return recent.remember(std::string(text), parseText(text));
}

std::optional<URL> URL::resolve(std::string_view reference, const URL& base) {
  thread_local RecentURLs<std::pair<std::string, std::string>> recent;
  std::pair<std::string, std::string> key(std::string(reference), base.text_);
  if (const auto* known = recent.find(key)) return *known;
  return recent.remember(std::move(key), resolveText(reference, base));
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
  if (curl_url_set(u.get(), CURLUPART_URL, base.text_.c_str(), kParseFlags) != CURLUE_OK) return std::nullopt;
  const std::string copy(reference);
  if (curl_url_set(u.get(), CURLUPART_URL, copy.c_str(), kParseFlags) != CURLUE_OK) return std::nullopt;
  const std::string resolved = part(u.get(), CURLUPART_URL);
  return fromHandle(u.get(), resolved);
}

std::string URL::rawScheme() const {
  const auto colon = original_.find(':');
  return colon == std::string::npos ? scheme_ : original_.substr(0, colon);
}

int URL::effectivePort() const {
  return port_ >= 0 ? port_ : defaultPort(scheme_);
}

std::string URL::authority() const {
  std::string text = ipv6_ ? "[" + host_ + "]" : host_;
  if (port_ >= 0 && port_ != defaultPort(scheme_)) text += ":" + std::to_string(port_);
  return text;
}

std::optional<URL> URL::withHost(std::string_view host) const {
  UrlHandle u(curl_url());
  if (!u) return std::nullopt;
  if (curl_url_set(u.get(), CURLUPART_URL, text_.c_str(), kParseFlags) != CURLUE_OK) return std::nullopt;
  const std::string copy(host);
  if (copy.empty() || curl_url_set(u.get(), CURLUPART_HOST, copy.c_str(), 0) != CURLUE_OK)
    return std::nullopt;
  const std::string text = part(u.get(), CURLUPART_URL);
  return fromHandle(u.get(), text);
}

}  // namespace plat
