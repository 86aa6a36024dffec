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

#include "elearning/downloads/Document/Reader/DocumentFooterView.h"
#include "elearning/downloads/Document/Reader/DocumentHeaderView.h"
#include "elearning/downloads/Document/Reader/DocumentStudyTracker.h"
#include "elearning/downloads/Document/View/RZImageViewController.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/app/Application.h"

class MyQACreateCtrl;

class RZImageReaderViewController : public BaseViewController,
                                    public DocumentHeaderViewDelegate,
                                    public DocumentFooterViewDelegate,
                                    public ImageViewControllerDelegate,
                                    public DocumentStudyTrackerHost {
 public:
  static constexpr const char* kClassName = "RZImageReaderViewController";
  static constexpr double kHeaderHeight = 64;
  static constexpr double kFooterHeight = 40;
  static constexpr double kNoticeSeconds = 1;

  RZImageReaderViewController();
  ~RZImageReaderViewController() override;
  std::string className() const override { return kClassName; }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void viewDidLoad() override;

  void createDocumentView();
  void updateCurrentPage(std::int64_t page);
  void setMiniShowMode(bool mini);
  void releaseData() { tracker_->releaseData(); }
  void releaseObj() { tracker_->dropPanel(); }
  // Out of a window, a memory warning drops the progress panel (releaseObj).
  void didReceiveMemoryWarning() override;
  void willAnimateRotationToInterfaceOrientation(plat::StatusBarOrientation orientation);

  void backTap() override { tracker_->backTap(); }
  void noteTap() override;
  void questionTap() override;
  void footerViewSwitchBtnPress(DocumentFooterView& footer, plat::Button* button) override;
  void footerViewSliderDidChange(DocumentFooterView& footer, VMSlider& slider) override;
  void readerViewCtrlChangePage(RZImageViewController& viewer, std::int64_t page) override;
  void readerViewCtrlSingleTap(RZImageViewController& viewer, plat::GestureRecognizer& tap) override;

  bool shouldAutorotate() const override { return true; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationAll; }

  // The opener's inputs, also set by key by openers in other modules (the course home), with
  // "setMiniShowMode:" as a selector.
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  std::string documentTitle;
  std::vector<std::string> imgArray;
  std::int64_t courseId = 0;
  std::int64_t catalogId = 0;
  std::int64_t documentId = 0;
  std::int64_t targetId = 0;
  std::int64_t startPage = 1;
  void setIsFromCourseCtrl(bool from) { tracker_->setIsFromCourseCtrl(from); }

  const std::shared_ptr<DocumentStudyTracker>& tracker() const { return tracker_; }
  std::int64_t studySecond() const { return tracker_->studySecond(); }
  std::int64_t currentPage() const { return currentPage_; }
  bool isMiniShowMode() const { return isMiniShowMode_; }
  int isfromqaBack() const { return isfromqaBack_; }
  const std::shared_ptr<RZImageViewController>& readerCtrl() const { return readerCtrl_; }
  std::shared_ptr<DocumentHeaderView> viewHeader() const { return viewHeader_.lock(); }
  std::shared_ptr<DocumentFooterView> viewFooter() const { return viewFooter_.lock(); }
  const std::shared_ptr<MyQACreateCtrl>& myQACreateCtrlView() const { return myQACreateCtrlView_; }

  std::shared_ptr<DocumentHeaderView> trackerHeader() const override { return viewHeader(); }
  std::shared_ptr<DocumentFooterView> trackerFooter() const override { return viewFooter(); }
  bool trackerMiniMode() const override { return isMiniShowMode_; }
  std::shared_ptr<plat::ViewController> trackerReader() override {
    return self<RZImageReaderViewController>();
  }
  void trackerShowLoadingTip() override { presentLoadingTips(""); }

 private:
  void buildBars();
  void placeQuestionButton(double x);
  std::int64_t pageCount() const { return static_cast<std::int64_t>(imgArray.size()); }

  std::shared_ptr<DocumentStudyTracker> tracker_;
  bool isMiniShowMode_ = false;
  std::int64_t currentPage_ = 0;
  int isfromqaBack_ = 0;
  std::shared_ptr<RZImageViewController> readerCtrl_;
  std::weak_ptr<DocumentHeaderView> viewHeader_;
  std::weak_ptr<DocumentFooterView> viewFooter_;
  std::shared_ptr<MyQACreateCtrl> myQACreateCtrlView_;
};
