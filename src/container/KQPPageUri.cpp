/*
 * Holds one inner address object and answers questions about a page address by asking it. The
 * factory picks the inner kind from the text, and the get methods reach it through valid(), so an
 * absent or invalid inner address gives an empty answer. url(), setParam() and description() skip
 * that check and work on whatever inner address is there.
 */
#include "container/KQPPageUri.h"

#include <cstdio>

#include "container/KQPHtmlUri.h"
#include "container/KQPProtocolUtils.h"

std::shared_ptr<KQPHtmlUri> KQPPageUriFactory::pageUriWithUrl(const std::string& url) {
  if (kqpStringIsEmpty(url)) return nullptr;
  if (url.rfind("cmp", 0) == 0) return std::make_shared<KQPComponentUri>(url);
  if (url.rfind("http", 0) == 0) return std::make_shared<KQPHtmlUri>(url);
  return std::make_shared<KQPUnknownUri>(url);
}

std::shared_ptr<KQPPageUri> KQPPageUri::pageURIWithURL(const std::string& url) {
  auto uri = std::make_shared<KQPPageUri>(url);
  // Blank text leaves no inner address to ask, so it passes here and the caller gets an object
  // whose isValid() is false.
  if (uri->internalUri_ && uri->internalUri_->invalid()) return nullptr;
  return uri;
}

KQPPageUri::KQPPageUri(const std::string& url) : internalUri_(KQPPageUriFactory::pageUriWithUrl(url)) {}

KQPPageUri::~KQPPageUri() = default;

std::optional<std::string> KQPPageUri::url() const {
  return internalUri_ ? internalUri_->url() : std::nullopt;
}

void KQPPageUri::setUrl(const std::string& url) {
  // An empty optional never equals a string, so an address without an inner one is always rebuilt.
  // Equal text keeps the present inner object. Unlike pageURIWithURL(), an invalid new text is
  // stored, not refused.
  if (this->url() == url) return;
  internalUri_ = KQPPageUriFactory::pageUriWithUrl(url);
}

std::shared_ptr<KQPHtmlUri> KQPPageUri::valid() const {
  return internalUri_ && !internalUri_->invalid() ? internalUri_ : nullptr;
}

bool KQPPageUri::isValid() const {
  return valid() != nullptr;
}

std::optional<std::string> KQPPageUri::getProtocol() const {
  const auto inner = valid();
  if (!inner || !inner->urlComponents()) return std::nullopt;
  const auto& scheme = inner->urlComponents()->scheme;
  if (!scheme) return std::nullopt;
  if (*scheme == "cmp") return std::string("cmp");
  if (*scheme == "http" || *scheme == "https") return std::string("html");
  return scheme;
}

int KQPPageUri::getProtocolType() const {
  // While the address is invalid the optional is empty and matches neither text, which leads to
  // kProtocolTypeUnknown.
  const auto protocol = getProtocol();
  if (protocol == "cmp") return kProtocolTypeComponent;
  if (protocol == "html") return kProtocolTypeHtml;
  return kProtocolTypeUnknown;
}

std::optional<std::string> KQPPageUri::getPlugin() const {
  const auto inner = valid();
  if (!inner || !inner->urlComponents()) return std::nullopt;
  return inner->urlComponents()->host;
}

std::optional<std::string> KQPPageUri::getPageName() const {
  const auto inner = valid();
  return inner ? inner->parsePageName() : std::nullopt;
}

std::optional<std::string> KQPPageUri::getPageSeq() const {
  const auto inner = valid();
  return inner ? inner->parsePageSeq() : std::nullopt;
}

plat::Value KQPPageUri::getParam() const {
  const auto inner = valid();
  return inner ? inner->params() : plat::Value();
}

void KQPPageUri::setParam(const plat::Value& params) {
  // Without an inner address the parameters are dropped silently.
  if (internalUri_) internalUri_->setParam(params);
}

std::optional<std::string> KQPPageUri::getPageUrl() const {
  const auto inner = valid();
  return inner ? inner->url() : std::nullopt;
}

std::optional<std::string> KQPPageUri::getUrlWithoutProtocal() const {
  const auto inner = valid();
  return inner ? inner->parseUrlWithoutProtocol() : std::nullopt;
}

std::optional<std::string> KQPPageUri::getUrlWithoutParameters() const {
  const auto inner = valid();
  return inner ? inner->parseUrlWithoutParameters() : std::nullopt;
}

std::string KQPPageUri::description() const {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
  return "<" + className() + ": " + address + "> " + url().value_or("(null)");
}
