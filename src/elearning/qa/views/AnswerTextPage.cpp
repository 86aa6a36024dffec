/*
 * Wraps plain text in a small HTML page and measures the same text natively, so the height is
 * known without asking the page. loadText has to come before sizeThatFits, which measures the copy
 * it stores; both cut lines at textWidth.
 */
#include "elearning/qa/views/AnswerTextPage.h"

#include <cmath>

#include "platform/base/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"

std::string AnswerTextPage::escapeHtml(std::string_view text) {
  std::string out = plat::text::escapeHTML(text);
  // Follows the escaping: in the other order the "<" and ">" of the inserted breaks would be
  // escaped too and show as text.
  plat::text::replaceAll(out, "\n", "<br/>");
  return out;
}

std::string AnswerTextPage::pageHtml(std::string_view text, double textWidth) {
  return "<html><head><meta charset=\"utf-8\"></head>"
         "<body style=\"font-size:17px;color:#000000;\">"
         "<div style=\"word-wrap:break-word;word-break:break-all;width:" +
         std::to_string(static_cast<long long>(textWidth)) + "px;\">" + escapeHtml(text) +
         "</div></body></html>";
}

// A page no wider than the inset, such as one made with the default empty frame, falls back to
// 288. Otherwise the width is rounded down, 303.5 - 15 giving 288, since pageHtml writes whole
// pixels.
double AnswerTextPage::textWidth() const {
  return frame().size.width > kPageInset ? std::floor(frame().size.width - kPageInset) : kTextWidth;
}

void AnswerTextPage::loadText(const std::string& text) {
  text_ = text;
  loadHTMLString(pageHtml(text, textWidth()), "");
}

plat::Size AnswerTextPage::sizeThatFits(plat::Size) const {
  const plat::Size textSize = plat::TextMetrics::boundingSize(text_, plat::Font::systemFont(kFontSize),
                                                              textWidth(), 0, plat::LineBreakMode::CharWrap);
  return {frame().size.width, textSize.height + 2 * kMargin};
}
