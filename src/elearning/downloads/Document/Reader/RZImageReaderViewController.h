#pragma once
// The page-image reading screen: a course document stored as one image per page, paged through
// with the page-image viewer between the reader bars, opened at the page last read (the same
// memory as the PDF reader's), with the study-time tracking both readers share. Unlike the PDF
// reader the end notices come as soon as the first or last page is reached, the full display
// always takes the portrait size, and every orientation is accepted on every device. The course
// screen embeds it (mini mode) or pushes it; it answers only through notifications.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/downloads/Document/Reader/DocumentReaderViewController.h"
#include "elearning/downloads/Document/View/RZImageViewController.h"

class RZImageReaderViewController : public DocumentReaderViewController, public ImageViewControllerDelegate {
 public:
  static constexpr const char* kClassName = "RZImageReaderViewController";

  RZImageReaderViewController() = default;
  std::string className() const override { return kClassName; }

  void createDocumentView() override;

  void footerViewSliderDidChange(DocumentFooterView& footer, VMSlider& slider) override;
  void readerViewCtrlChangePage(RZImageViewController& viewer, std::int64_t page) override;
  void readerViewCtrlSingleTap(RZImageViewController& viewer, plat::GestureRecognizer& tap) override;

  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationAll; }

  // The opener's inputs, also set by key by openers in other modules (the course home), with
  // "setMiniShowMode:" as a selector.
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  std::vector<std::string> imgArray;
  std::int64_t startPage = 1;

  const std::shared_ptr<RZImageViewController>& readerCtrl() const { return readerCtrl_; }

 private:
  std::int64_t pageCount() const override { return static_cast<std::int64_t>(imgArray.size()); }
  std::shared_ptr<plat::View> pagesView() const override {
    return readerCtrl_ ? readerCtrl_->view() : nullptr;
  }
  void refreshPages() override;
  void layoutPagesForMode(bool mini) override;
  std::int64_t shownPage() const override { return currentPage_; }
  void openAtStartPage() override;
  void appearingLaidOut() override;
  // In single precision, as the page-image viewer counts.
  double sliderValue(std::int64_t page, std::int64_t count) const override;

  std::shared_ptr<RZImageViewController> readerCtrl_;
};
