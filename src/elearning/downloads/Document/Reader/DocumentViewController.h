#pragma once
// The PDF reading screen: a downloaded PDF file in the platform's page viewer between the reader
// bars, opened at the page last read (a document left at its last page opens at page 1 again),
// the page stored as it changes, the footer's slider jumping to pages, and the study-time
// tracking that both readers share. Embedded in the course screen (mini mode) the header stays
// hidden and the footer's switch button asks for the full-screen reader ("switchOrientation" on
// "DocumentCtrl_msgCenter"). A file that is no PDF shows only the bars.
//
// Rotation: every orientation on a phone, landscape only on a tablet; the platform has no
// rotation callback, so whoever rotates calls willAnimateRotationToInterfaceOrientation.

#include <cstdint>
#include <memory>
#include <string>

#include "elearning/downloads/Document/Reader/DocumentReaderViewController.h"
#include "platform/pdf/PDFViewController.h"

class DocumentViewController : public DocumentReaderViewController, public plat::PDFViewControllerDelegate {
 public:
  static constexpr const char* kClassName = "DocumentViewController";

  DocumentViewController() = default;
  std::string className() const override { return kClassName; }

  void createDocumentView() override;
  void showPageNotice(std::int64_t page);
  // Also lets go of the document.
  void releaseObj() override;

  void footerViewSliderDidChange(DocumentFooterView& footer, VMSlider& slider) override;
  void readerViewControllerChangePage(plat::PDFViewController& viewer, std::int64_t page) override;
  void readerViewControllerSingleTap(plat::PDFViewController& viewer, plat::GestureRecognizer& tap) override;

  unsigned supportedInterfaceOrientations() const override;

  // The opener's inputs, also set by key by openers in other modules (the course home), with
  // "setMiniShowMode:" as a selector.
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  std::string filePath;

  std::int64_t startPage() const { return startPage_; }
  const std::shared_ptr<plat::PDFDocument>& document() const { return document_; }
  const std::shared_ptr<plat::PDFViewController>& readerCtrl() const { return readerCtrl_; }

 private:
  std::int64_t pageCount() const override { return document_ ? document_->pageCount() : 0; }
  std::shared_ptr<plat::View> pagesView() const override {
    return readerCtrl_ ? readerCtrl_->view() : nullptr;
  }
  void refreshPages() override;
  void layoutPagesForMode(bool mini) override;
  std::int64_t shownPage() const override { return document_ ? document_->pageNumber() : 0; }
  void openAtStartPage() override;
  void willPresentQuestionEditor() override;

  std::int64_t startPage_ = 0;
  std::shared_ptr<plat::PDFDocument> document_;
  std::shared_ptr<plat::PDFViewController> readerCtrl_;
};
