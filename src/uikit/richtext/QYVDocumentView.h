#pragma once
// The view that draws a laid-out document: text runs are drawn, faces that animate, inline
// images and links are covered by views its delegate supplies. Every drawing pass queues on the
// main queue the removal of the previous covering views and then the requests for new ones.

#include <memory>

#include "platform/ui/View.h"
#include "uikit/richtext/QYVDocument.h"

class QYVDocumentViewDelegate {
 public:
  virtual ~QYVDocumentViewDelegate() = default;
  virtual bool respondsToViewForElement() const { return true; }
  virtual plat::ViewPtr viewForElement(const QYVElementPtr& /*element*/) { return nullptr; }
};

class QYVDocumentView : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "QYVDocumentView"; }

  const std::shared_ptr<QYVDocument>& document() const { return document_; }
  void setDocument(std::shared_ptr<QYVDocument> document) { document_ = std::move(document); }
  std::shared_ptr<QYVDocumentViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QYVDocumentViewDelegate> delegate) { delegate_ = std::move(delegate); }

  void drawRect(const plat::Rect& rect) override;
  // The text the kept lines show, a line each ("…" included, inline objects left out).
  std::string displayText() const override;

 private:
  std::shared_ptr<QYVDocument> document_;
  std::weak_ptr<QYVDocumentViewDelegate> delegate_;
};

// Content an attributed-text view holds.
class QYVAttributedTextContent {
 public:
  virtual ~QYVAttributedTextContent() = default;
};

// A view that only holds its content and draws nothing itself.
class QYVAttributedTextView : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "QYVAttributedTextView"; }
  std::shared_ptr<QYVAttributedTextContent> content;
};
