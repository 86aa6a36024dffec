#pragma once
// The rich-text view of a message-box row: draws a document laid out at a width. The heights it
// answers are the ones it lays out, so a sizing cell and a drawn cell agree.

#include <memory>

#include "uikit/richtext/QYVDocumentView.h"

class MicroblogMsgBoxTextView : public QYVDocumentView {
 public:
  std::string className() const override { return "MicroblogMsgBoxTextView"; }

  // 0 for no document or one without elements. Lays the document out at the width.
  static double getDocumentViewHeightWithDocument(const std::shared_ptr<QYVDocument>& document, double width);
  // Lays the document out at the width and keeps it; the frame's height is the caller's.
  void drawDocumentViewWithDocument(const std::shared_ptr<QYVDocument>& document, double width);
};
