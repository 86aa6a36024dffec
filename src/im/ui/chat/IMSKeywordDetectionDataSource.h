#pragma once
// The process-wide table of keyword links (words of message texts shown as links to pages of
// other components, present only when the app has the component) and of message effects (a
// text holding one of an entry's keywords, while the entry is in force, starts the falling
// images). The effect entries come from the IM skin's "msg_check" property list. Built once and
// never changed afterwards, so every thread may read it; the entries' dates are parsed at
// creation, so lookups share no formatter.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"

class IMSKeywordDetectionDataSource {
 public:
  static constexpr const char* kEffectFile = "zad.av.uvariz.ed_skin.bundle/msg_check";

  // The one instance, built by the first caller (also when several call at once).
  static std::shared_ptr<IMSKeywordDetectionDataSource> sharedDataSource();
  // Forgets the instance, so the next call reads the container and the skin again.
  static void resetSharedDataSource();

  IMSKeywordDetectionDataSource();

  const std::vector<std::string>& keywords() const { return keywords_; }
  const std::map<std::string, std::string>& keywordsDictionary() const { return keywordsDictionary_; }
  // Whether the text is exactly a keyword.
  bool isKeyword(const std::string& text) const;
  std::optional<std::string> getKeyWordLinkURL(const std::string& text) const;
  // The last entry of the file that is in force now and has a keyword inside the text (case
  // ignored); a copy of its dictionary.
  std::optional<plat::Value> isEffective(const std::string& text) const;

 private:
  struct Effect {
    plat::Value entry;
    // Start of the first day and of the end day in device time, when both texts are set.
    std::optional<double> begin;
    std::optional<double> end;
    std::vector<std::string> lowercaseKeywords;
  };

  std::map<std::string, std::string> keywordsDictionary_;
  std::vector<std::string> keywords_;
  std::optional<std::vector<Effect>> effectArray_;
};
