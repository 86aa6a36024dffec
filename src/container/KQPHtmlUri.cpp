#include "container/KQPHtmlUri.h"

#include <cstdlib>

#include "container/KQPLog.h"
#include "platform/app/Device.h"

KQPHtmlUri::KQPHtmlUri(const std::string& url) {
  setUrl(url);
}

void KQPHtmlUri::setUrl(const std::string& url) {
  {
    std::lock_guard lock(mutex_);
    if (text_ && *text_ == url && !invalid_) return;
    text_ = url;
  }
  urlComponents_ = KQPURLComponents::parse(url);
  const bool valid = isValidURL();
  std::lock_guard lock(mutex_);
  invalid_ = !valid;
  if (invalid_) {
    url_.reset();
    params_ = plat::Value::dictionary();
    kqplog::error("URL【" + url + "】不合法，请检查是否符合标准");
    return;
  }
  url_ = url;
  params_ = parseParamLocked().value_or(plat::Value::dictionary());
}

std::optional<std::string> KQPHtmlUri::url() const {
  std::lock_guard lock(mutex_);
  return url_;
}

void KQPHtmlUri::setParam(const plat::Value& params) {
  std::lock_guard lock(mutex_);
  params_ = params.isDictionary() ? params : plat::Value::dictionary();
}

bool KQPHtmlUri::isValidURL() {
  paths_.clear();
  if (!urlComponents_ || !urlComponents_->scheme) return false;
  const auto& scheme = *urlComponents_->scheme;
  if (scheme != "http" && scheme != "https") return false;
  paths_ = urlComponents_->pathSegments();
  return true;
}

bool KQPHtmlUri::keepOneOrTwoSegments() {
  paths_.clear();
  auto segments = urlComponents_->pathSegments();
  if (segments.empty() || segments.size() > 2) return false;
  paths_ = std::move(segments);
  return true;
}

bool KQPHtmlUri::platformOffersQueryItems() {
  return std::strtod(plat::Device::current(&plat::DeviceFacts::systemVersion).c_str(), nullptr) >= 8;
}

std::optional<plat::Value> KQPHtmlUri::parseParam() const {
  std::lock_guard lock(mutex_);
  return parseParamLocked();
}

std::optional<plat::Value> KQPHtmlUri::parseParamLocked() const {
  if (!urlComponents_ || !urlComponents_->query) return std::nullopt;
  plat::Value result = plat::Value::dictionary();
  if (platformOffersQueryItems()) {
    for (const auto& [name, value] : urlComponents_->queryItems()) {
      if (!value || name.empty()) continue;
      result.set(name, *value);
    }
  } else {
    // The older platforms' way: the key as written, the value up to a second "=" decoded.
    std::string_view rest = *urlComponents_->query;
    while (true) {
      const auto amp = rest.find('&');
      const auto piece = rest.substr(0, amp);
      if (const auto eq = piece.find('='); eq != std::string_view::npos && eq > 0) {
        const auto value = piece.substr(eq + 1, piece.find('=', eq + 1) - eq - 1);
        if (auto decoded = kqpPercentDecode(value)) result.set(std::string(piece.substr(0, eq)), *decoded);
      }
      if (amp == std::string_view::npos) break;
      rest = rest.substr(amp + 1);
    }
  }
  if (result.empty()) return std::nullopt;
  return result;
}

std::optional<std::string> KQPHtmlUri::parseUrlWithoutProtocol() const {
  const auto text = url();
  if (!text) return std::nullopt;
  const auto first = text->find("//");
  if (first == std::string::npos) return std::nullopt;
  const auto second = text->find("//", first + 2);
  return text->substr(first + 2, second == std::string::npos ? std::string::npos : second - first - 2);
}

std::optional<std::string> KQPHtmlUri::parseUrlWithoutParameters() const {
  const auto text = url();
  if (!text) return std::nullopt;
  return text->substr(0, text->find('?'));
}

KQPComponentUri::KQPComponentUri(const std::string& url) {
  setUrl(url);
}

bool KQPComponentUri::isValidURL() {
  paths_.clear();
  if (!urlComponents_ || !urlComponents_->scheme || urlComponents_->scheme->rfind("cmp", 0) != 0)
    return false;
  return keepOneOrTwoSegments();
}

std::optional<std::string> KQPComponentUri::parsePageName() const {
  if (paths_.empty() || paths_.size() > 2) return std::nullopt;
  return paths_[0];
}

std::optional<std::string> KQPComponentUri::parsePageSeq() const {
  if (paths_.size() != 2) return std::nullopt;
  return paths_[1];
}

KQPUnknownUri::KQPUnknownUri(const std::string& url) {
  setUrl(url);
}

bool KQPUnknownUri::isValidURL() {
  paths_.clear();
  if (!urlComponents_) return false;
  return keepOneOrTwoSegments();
}

std::optional<std::string> KQPUnknownUri::parsePageName() const {
  if (paths_.empty() || paths_.size() > 2) return std::nullopt;
  return paths_[0];
}

std::optional<std::string> KQPUnknownUri::parsePageSeq() const {
  if (paths_.size() != 2) return std::nullopt;
  return paths_[1];
}
