#pragma once
// The texts the app may show as they stand: every text of the shipped strings files (formats
// match whatever fills their placeholders) and the development backend's seed, which is the data
// of every screen the tour opens. A text on show that is neither is the app's own, written in its
// code: in English, a developer's message a person should never read.

#include <regex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class KnownTexts {
 public:
  // Reads every ".strings" file under the resources folder, and the seed file.
  KnownTexts(const std::string& resources, const std::string& seed);

  bool isShipped(const std::string& text) const;
  // A shipped text as it stands, no format filled in.
  bool isShippedAsIs(const std::string& text) const { return shipped_.contains(text); }
  bool isData(const std::string& text) const;
  // Several Latin words that no strings file and no data hold.
  bool isDeveloperMessage(const std::string& text) const;
  // Words of a failure ("失败", "不存在", "failed", ...), not from data: a screen that says its
  // request went wrong.
  bool reportsFailure(const std::string& text) const;

 private:
  std::unordered_set<std::string> shipped_;
  std::vector<std::regex> formats_;
  std::string seed_;
};
