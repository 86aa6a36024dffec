#pragma once
// A display-only web page holding one learner-written text.
//
// The text is HTML-escaped ("&", "<", ">", '"', "'") before it is placed in the page, and each
// line end becomes "<br/>", so nothing in it becomes markup: no element, script, style, image or
// link. The page is loaded without a base address and its document has no script of its own.
//
// Its fitting height (sizeThatFits) follows the page's layout: the text in the body's font size
// (17), cut at any character (word-break: break-all) at the div's width, plus 8 points of margin
// above and below. The div is as wide as the page less its inset (288 on a 303-point page), so
// the text uses the width of the screen. The fitting width is the page's current width.

#include <string>
#include <string_view>

#include "platform/web/WebView.h"

class AnswerTextPage : public plat::WebView {
 public:
  static constexpr double kFontSize = 17;
  static constexpr double kTextWidth = 288;
  // The page's width beyond its text's: its margins and the scroll bar's room.
  static constexpr double kPageInset = 15;
  static constexpr double kMargin = 8;

  explicit AnswerTextPage(plat::Rect frame = {}) : plat::WebView(frame) { javaScriptEnabled = false; }

  // The page document for the text.
  static std::string pageHtml(std::string_view text, double textWidth = kTextWidth);
  // The width the text is cut at: the page's less its inset.
  double textWidth() const;
  static std::string escapeHtml(std::string_view text);

  // Loads the page for the text (no base address).
  void loadText(const std::string& text);
  const std::string& text() const { return text_; }

  plat::Size sizeThatFits(plat::Size size) const override;

 private:
  std::string text_;
};
