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

#include "elearning/downloads/Document/Reader/DocumentFooterView.h"
#include "elearning/downloads/Document/Reader/DocumentHeaderView.h"
#include "elearning/downloads/Document/Reader/DocumentStudyTracker.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/app/Application.h"
#include "platform/pdf/PDFViewController.h"

class MyQACreateCtrl;

class DocumentViewController : public BaseViewController,
                               public DocumentHeaderViewDelegate,
                               public DocumentFooterViewDelegate,
                               public plat::PDFViewControllerDelegate,
                               public DocumentStudyTrackerHost {
 public:
  static constexpr const char* kClassName = "DocumentViewController";
  static constexpr double kHeaderHeight = 64;
  static constexpr double kFooterHeight = 40;
  static constexpr double kNoticeSeconds = 1;
  static constexpr const char* kSwitchOrientation = "switchOrientation";

  DocumentViewController();
  ~DocumentViewController() override;
  std::string className() const override { return kClassName; }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void viewDidLoad() override;

  void createDocumentView();
  void updateCurrentPage(std::int64_t page);
  void showPageNotice(std::int64_t page);
  void setMiniShowMode(bool mini);
  void releaseData();
  void releaseObj();
  // Out of a window, a memory warning drops the document and the progress panel (releaseObj).
  void didReceiveMemoryWarning() override;
  // Before a rotation animates to `orientation`.
  void willAnimateRotationToInterfaceOrientation(plat::StatusBarOrientation orientation);

  // Header, footer and viewer.
  void backTap() override { tracker_->backTap(); }
  void noteTap() override;
  void questionTap() override;
  void footerViewSwitchBtnPress(DocumentFooterView& footer, plat::Button* button) override;
  void footerViewSliderDidChange(DocumentFooterView& footer, VMSlider& slider) override;
  void readerViewControllerChangePage(plat::PDFViewController& viewer, std::int64_t page) override;
  void readerViewControllerSingleTap(plat::PDFViewController& viewer, plat::GestureRecognizer& tap) override;

  bool shouldAutorotate() const override { return true; }
  unsigned supportedInterfaceOrientations() const override;

  // The opener's inputs, also set by key by openers in other modules (the course home), with
  // "setMiniShowMode:" as a selector.
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  std::string documentTitle;
  std::string filePath;
  std::int64_t courseId = 0;
  std::int64_t catalogId = 0;
  std::int64_t documentId = 0;
  std::int64_t targetId = 0;
  void setIsFromCourseCtrl(bool from) { tracker_->setIsFromCourseCtrl(from); }

  const std::shared_ptr<DocumentStudyTracker>& tracker() const { return tracker_; }
  std::int64_t studySecond() const { return tracker_->studySecond(); }
  std::int64_t startPage() const { return startPage_; }
  std::int64_t currentPage() const { return currentPage_; }
  bool isMiniShowMode() const { return isMiniShowMode_; }
  int isfromqaBack() const { return isfromqaBack_; }
  const std::shared_ptr<plat::PDFDocument>& document() const { return document_; }
  const std::shared_ptr<plat::PDFViewController>& readerCtrl() const { return readerCtrl_; }
  std::shared_ptr<DocumentHeaderView> viewHeader() const { return viewHeader_.lock(); }
  std::shared_ptr<DocumentFooterView> viewFooter() const { return viewFooter_.lock(); }
  const std::shared_ptr<MyQACreateCtrl>& myQACreateCtrlView() const { return myQACreateCtrlView_; }

  // The tracker's view of the reader.
  std::shared_ptr<DocumentHeaderView> trackerHeader() const override { return viewHeader(); }
  std::shared_ptr<DocumentFooterView> trackerFooter() const override { return viewFooter(); }
  bool trackerMiniMode() const override { return isMiniShowMode_; }
  std::shared_ptr<plat::ViewController> trackerReader() override { return self<DocumentViewController>(); }
  void trackerShowLoadingTip() override { presentLoadingTips(""); }

 private:
  void buildBars();
  void placeQuestionButton(double x);
  std::int64_t pageCount() const { return document_ ? document_->pageCount() : 0; }

  std::shared_ptr<DocumentStudyTracker> tracker_;
  bool isMiniShowMode_ = false;
  std::int64_t currentPage_ = 0;
  std::int64_t startPage_ = 0;
  int isfromqaBack_ = 0;
  std::shared_ptr<plat::PDFDocument> document_;
  std::shared_ptr<plat::PDFViewController> readerCtrl_;
  std::weak_ptr<DocumentHeaderView> viewHeader_;
  std::weak_ptr<DocumentFooterView> viewFooter_;
  std::shared_ptr<MyQACreateCtrl> myQACreateCtrlView_;
};
