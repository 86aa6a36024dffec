#include "social/microblog/messageboxui/MicroblogMsgBoxTextView.h"

namespace {

constexpr double kLayoutHeight = 5000;

}  // namespace

double MicroblogMsgBoxTextView::getDocumentViewHeightWithDocument(
    const std::shared_ptr<QYVDocument>& document, double width) {
  if (!document || !document->childElements || document->childElements->empty()) return 0;
  // A document shared by a sizing cell and a drawn cell is laid out at the width each asks.
  document->builder =
      std::make_shared<QYVAttributedStringBuilder>(document, plat::Size{width, kLayoutHeight});
  document->build();
  return document->size().height;
}

void MicroblogMsgBoxTextView::drawDocumentViewWithDocument(const std::shared_ptr<QYVDocument>& document,
                                                           double width) {
  getDocumentViewHeightWithDocument(document, width);
  setDocument(document);
  setNeedsDisplay();
}
