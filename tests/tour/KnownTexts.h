#pragma once
// The texts the app may show as they stand: every text of the shipped strings files (a format
// matches what its placeholders can be filled with) and data, which is what the development
// backend's seed holds and what the app was answered or given while it ran (the bodies of the
// HTTP answers it received, a code held before its camera, a text typed). A text on show that is
// neither is the app's own, written in its code: in English, a developer's message a person
// should never read, or English on a Chinese screen.

#include <mutex>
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
  // What the app was answered or given: its texts are data from now on. A JSON answer gives its
  // strings, a page its text without the markup. Any thread.
  void hear(std::string_view answer);
  // Two Latin words or more that no strings file and no data hold. A text joined of parts
  // (a sender's name and the message, "Carol: ...") is judged part by part.
  bool isDeveloperMessage(const std::string& text) const;
  // Words of a failure ("失败", "不存在", "failed", ...), not from data: a screen that says its
  // request went wrong.
  bool reportsFailure(const std::string& text) const;

 private:
  struct Format {
    std::regex pattern;
    bool lettered;  // has letters of its own besides its placeholders
  };
  bool isKnownPart(const std::string& part) const;

  std::unordered_set<std::string> shipped_;
  std::vector<Format> formats_;
  std::string seed_;
  mutable std::mutex mutex_;
  std::string answers_;  // what was heard, each text after a separator no text holds
};
