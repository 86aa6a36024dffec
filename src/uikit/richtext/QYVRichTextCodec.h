#pragma once
// Splits a message text, whose smileys are bracket runs of smiley codes ("[group:id]"), into
// text elements and face elements.

#include <optional>
#include <string>
#include <vector>

#include "uikit/richtext/QYVElement.h"

class QYVRichTextCodec {
 public:
  // The side of every face in a split message.
  static constexpr double kFaceSide = 23;

  // Nothing for empty text. A run whose code has no tip in the catalogue stays text.
  static std::optional<std::vector<QYVElementPtr>> separateRichText(const std::string& text);
  static std::optional<std::vector<QYVElementPtr>> separateRichText(const std::string& text,
                                                                    const std::vector<std::string>& keywords);
};
