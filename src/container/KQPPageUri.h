#pragma once
// A page address as the whole system hands it around: cmp://<component id>/<page>[/<seq>]?k=v
// for component pages, http(s) addresses for web pages, anything else for nobody. The kind of
// inner address is chosen by the text's prefix (case-sensitive): "cmp" component, "http" web,
// else unknown.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

class KQPHtmlUri;

class KQPPageUriFactory {
 public:
  // A new inner address of the chosen kind; nothing for empty or blank text.
  static std::shared_ptr<KQPHtmlUri> pageUriWithUrl(const std::string& url);
};

class KQPPageUri : public plat::Object {
 public:
  enum ProtocolType : int { kProtocolTypeComponent = 0, kProtocolTypeHtml = 1, kProtocolTypeUnknown = -1 };

  // The address, or nothing when the text gives an invalid inner address. Empty or blank text
  // gives an address without an inner address, which is not valid and routes nowhere.
  static std::shared_ptr<KQPPageUri> pageURIWithURL(const std::string& url);
  explicit KQPPageUri(const std::string& url);
  ~KQPPageUri() override;

  std::optional<std::string> url() const;
  // Replaces the inner address when the text differs from the current one.
  void setUrl(const std::string& url);

  // "cmp", "html" (for http and https) or the scheme as written; nothing while invalid.
  std::optional<std::string> getProtocol() const;
  int getProtocolType() const;
  // The host: the component id of a component page.
  std::optional<std::string> getPlugin() const;
  std::optional<std::string> getPageName() const;
  std::optional<std::string> getPageSeq() const;
  // The query parameters (an empty dictionary when there are none); null while invalid.
  plat::Value getParam() const;
  // Replaces the parameters; null empties them.
  void setParam(const plat::Value& params);
  std::optional<std::string> getPageUrl() const;
  std::optional<std::string> getUrlWithoutProtocal() const;
  // What components compare with their page addresses.
  std::optional<std::string> getUrlWithoutParameters() const;
  bool isValid() const;

  std::string description() const override;

  const std::shared_ptr<KQPHtmlUri>& internalUri() const { return internalUri_; }

 private:
  std::shared_ptr<KQPHtmlUri> valid() const;
  std::shared_ptr<KQPHtmlUri> internalUri_;
};
