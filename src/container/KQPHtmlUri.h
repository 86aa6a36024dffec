#pragma once
// The inner addresses behind a KQPPageUri: the web kind (KQPHtmlUri, also the base), the
// component kind (cmp://<component id>/<page>[/<seq>]) and the unknown kind (any other text with
// one or two path segments). Setting the text parses it once; text that does not parse or that
// fails its kind's check leaves the address invalid and is logged.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "container/KQPURLComponents.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class KQPHtmlUri : public plat::Object {
 public:
  explicit KQPHtmlUri(const std::string& url);
  ~KQPHtmlUri() override = default;

  // Replaces the text (see the header comment); nothing happens when it equals the current text.
  void setUrl(const std::string& url);
  // The accepted text; nothing while invalid.
  std::optional<std::string> url() const;
  bool invalid() const { return invalid_; }

  // Query parameters, text to text (an empty dictionary when there are none).
  const plat::Value& params() const { return params_; }
  // Replaces the parameters; null empties them.
  void setParam(const plat::Value& params);

  const std::optional<KQPURLComponents>& urlComponents() const { return urlComponents_; }
  const std::vector<std::string>& paths() const { return paths_; }

  // The kind's rules.
  virtual bool isValidURL();
  virtual std::optional<std::string> parsePageName() const { return std::nullopt; }
  virtual std::optional<std::string> parsePageSeq() const { return std::nullopt; }

  // Name to value of the query items that have both; the last of a name wins. Nothing when the
  // query gives no pair.
  std::optional<plat::Value> parseParam() const;
  // Whether the platform's URL components offer query items (system version 8 and later); older
  // systems split the query by hand.
  static bool platformOffersQueryItems();
  // The text between the first and the second "//"; nothing when there is no "//".
  std::optional<std::string> parseUrlWithoutProtocol() const;
  // The text before the first "?".
  std::optional<std::string> parseUrlWithoutParameters() const;

 protected:
  KQPHtmlUri() = default;
  // Splits the path into segments, drops them when there are not 1 or 2, stores them.
  bool keepOneOrTwoSegments();
  std::vector<std::string> paths_;
  std::optional<KQPURLComponents> urlComponents_;

 private:
  std::optional<plat::Value> parseParamLocked() const;
  mutable std::mutex mutex_;
  bool invalid_ = true;
  std::optional<std::string> url_;
  std::optional<std::string> text_;  // the last text set
  plat::Value params_ = plat::Value::dictionary();
};

class KQPComponentUri : public KQPHtmlUri {
 public:
  explicit KQPComponentUri(const std::string& url);
  bool isValidURL() override;
  std::optional<std::string> parsePageName() const override;
  std::optional<std::string> parsePageSeq() const override;
};

class KQPUnknownUri : public KQPHtmlUri {
 public:
  explicit KQPUnknownUri(const std::string& url);
  bool isValidURL() override;
  std::optional<std::string> parsePageName() const override;
  std::optional<std::string> parsePageSeq() const override;
};
