#pragma once
// A display-only web page holding one learner-written text (a question or a reply) inside the
// page document its owner builds. The owner puts the text in with pageText, which HTML-escapes
// it ("&", "<", ">", '"', "'") before each line end becomes "<br/>", so no part of the text
// becomes markup: no element, script, style, image or link. The page is loaded once, without a
// base address, runs no script and goes nowhere after: every other load (a link, a redirect, a reload by
// address) is refused. No native object is attached to it.

#include <string>
#include <string_view>

#include "platform/web/WebView.h"

class QATextPage : public plat::WebView {
 public:
  explicit QATextPage(plat::Rect frame = {}) : plat::WebView(frame) { javaScriptEnabled = false; }
  std::string className() const override { return "QATextPage"; }

  // The text as it stands in the page.
  static std::string pageText(std::string_view text);

  // Shows the document (no base address).
  void loadPage(std::string html);
  // The document last shown.
  const std::string& html() const { return html_; }

  void loadRequest(const plat::URLRequest& request) override;

 private:
  std::string html_;
};
