#include "elearning/qa/views/QATextPage.h"

#include "elearning/qa/views/AnswerTextPage.h"

std::string QATextPage::pageText(std::string_view text) {
  return AnswerTextPage::escapeHtml(text);
}

void QATextPage::loadPage(std::string html) {
  html_ = std::move(html);
  loadHTMLString(html_, "");
}

void QATextPage::loadRequest(const plat::URLRequest&) {
  // The page shows its own text only.
}
