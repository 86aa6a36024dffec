#pragma once
// The small markup the player's dialogs put into their messages: <font size=N color='#RRGGBB'>
// runs (either attribute may be left out) inside plain text with line breaks. Other tags are
// dropped; a run's text keeps its markup-free form.

#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace VMRichText {

// The text without any tag ("<[^>]*>").
std::string plainText(const std::string& markup);
// The text with the base font and colour, font runs laid over it, every line `lineSpacing`
// apart.
plat::AttributedString attributedText(const std::string& markup, const plat::Font& font,
                                      const plat::Color& color, double lineSpacing);

}  // namespace VMRichText
