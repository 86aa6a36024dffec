#pragma once
// What the post models share when they turn texts into documents: the parse into a new
// document, and the display name of a post's author as it may stand inside post markup.

#include <cstdint>
#include <memory>
#include <string>

class QYVDocument;

class MicroblogPostText {
 public:
  // A new document whose elements are the parsed text (none for an empty text).
  static std::shared_ptr<QYVDocument> document(const std::string& text, bool isLongArticle,
                                               const std::string& scopeType, const std::string& scopeId);
  // The user's display name from the user-name cache, or the uid in decimal when none is known.
  // May wait for the network: never on the main thread.
  static std::string displayName(std::uint64_t uid);
  // The name with the characters the post markup reacts to ("<", ">", "#") replaced by their
  // full-width look-alikes, so a name set into markup stays one name.
  static std::string markupSafeName(const std::string& name);
};
