#pragma once
// The splitting walk of the post-text parsers (forum and microblog): a text with the matches of
// one token kind becomes the elements between and for the matches, and a pass replaces every
// plain text element of an element list by what it splits into. The patterns and the elements
// made for a match are the caller's.
//
//   auto elements = qyv_splitMatches(units, matches, [](std::u16string_view match) { ... });
//   qyv_expandTextElements(*elements, [](const std::string& text) { return pass(text); });

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Text.h"
#include "platform/ui/Geometry.h"
#include "uikit/richtext/QYVElement.h"

using QYVElements = std::vector<std::shared_ptr<QYVElement>>;

// The text between matches becomes plain text elements (QYVWeiboTextElement), each match the
// element `make` gives for it; a match `make` answers with nothing stays text. Matches that
// overlap an earlier one or leave the text are skipped. Nothing for an empty text.
template <class Make>
std::optional<QYVElements> qyv_splitMatches(std::u16string_view units,
                                            const std::vector<plat::Range>& matches, Make make) {
  if (units.empty()) return std::nullopt;
  QYVElements out;
  std::size_t p = 0;
  for (const plat::Range& match : matches) {
    if (match.location < p || match.location + match.length > units.size()) continue;
    std::shared_ptr<QYVElement> element = make(units.substr(match.location, match.length));
    if (!element) continue;
    if (match.location > p)
      out.push_back(
          QYVWeiboTextElement::elementWithText(plat::text::fromUTF16(units.substr(p, match.location - p))));
    out.push_back(std::move(element));
    p = match.location + match.length;
  }
  if (p < units.size())
    out.push_back(QYVWeiboTextElement::elementWithText(plat::text::fromUTF16(units.substr(p))));
  return out;
}

// Replaces every plain text element by the elements `pass` gives for its text, in place, so the
// order of the text stays.
template <class Pass>
void qyv_expandTextElements(QYVElements& elements, Pass pass) {
  QYVElements out;
  for (auto& element : elements) {
    if (element->className() == "QYVWeiboTextElement") {
      if (std::optional<QYVElements> parts = pass(element->text())) {
        for (auto& part : *parts)
          out.push_back(std::move(part));
        continue;
      }
    }
    out.push_back(std::move(element));
  }
  elements = std::move(out);
}
