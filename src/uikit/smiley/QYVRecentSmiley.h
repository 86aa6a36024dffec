#pragma once
// A recent entry: one smiley the user picked, as stored in the recent lists, and the smiley
// kinds that entries, panel pages and preview messages carry.

#include <string>

#include "platform/base/Value.h"

// System smiley: shown in drafts as [tip], sent as [group:id].
inline constexpr const char* kQYVSmileyTypeTextPic = "TEXT_PIC";
// Emoji: shown and sent as the emoji characters themselves.
inline constexpr const char* kQYVSmileyTypeEmoji = "EMOJI";
// Picture smiley of the ext or cos group: sent at once as a message of its own.
inline constexpr const char* kQYVSmileyTypePic = "PIC";
// The recent tab's pages only; never stored in an entry.
inline constexpr const char* kQYVSmileyTypeRecent = "RECENT";

struct QYVRecentSmiley {
  // The smiley code for "TEXT_PIC" and "PIC"; "0" for "EMOJI".
  std::string smileyId;
  // The emoji for "EMOJI"; empty for the other kinds.
  std::string emoji;
  std::string smileyType;

  static QYVRecentSmiley textPic(std::string code) { return {std::move(code), "", kQYVSmileyTypeTextPic}; }
  static QYVRecentSmiley pic(std::string code) { return {std::move(code), "", kQYVSmileyTypePic}; }
  static QYVRecentSmiley emojiEntry(std::string emoji) {
    return {"0", std::move(emoji), kQYVSmileyTypeEmoji};
  }

  // The stored form: {"smileyId", "emoji", "smileyType"}.
  plat::Value toValue() const;
  // Members that are absent or not text read as "".
  static QYVRecentSmiley fromValue(const plat::Value& value);

  friend bool operator==(const QYVRecentSmiley&, const QYVRecentSmiley&) = default;
};
