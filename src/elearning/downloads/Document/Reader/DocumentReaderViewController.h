#pragma once
// What the two document readers share: the header and footer bars around the pages, the page and
// study-time texts of the footer, the slider's page, the mini mode's footer, the question button
// and its placement by orientation, the question editor, the study-time tracking and the board
// signals that drive them. A reader adds its pages (a PDF or one image per page) through the hooks
// below, and its own end notices, page opening and orientations.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "elearning/downloads/Document/Reader/DocumentFooterView.h"
#include "elearning/downloads/Document/Reader/DocumentHeaderView.h"
#include "elearning/downloads/Document/Reader/DocumentStudyTracker.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/app/Application.h"

class MyQACreateCtrl;

class DocumentReaderViewController : public BaseViewController,
                                     public DocumentHeaderViewDelegate,
                                     public DocumentFooterViewDelegate,
                                     public DocumentStudyTrackerHost {
 public:
  static constexpr double kHeaderHeight = 64;
  static constexpr double kFooterHeight = 40;
  static constexpr double kNoticeSeconds = 1;
  static constexpr const char* kSwitchOrientation = "switchOrientation";

  ~DocumentReaderViewController() override;
  // The reader's bars are dark: the clock above them is drawn light.
  plat::StatusBarStyle preferredStatusBarStyle() const override { return plat::StatusBarStyle::LightContent; }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void viewDidLoad() override;

  // Builds the pages between the bars, opened at the page last read.
  virtual void createDocumentView() = 0;
  // The footer's page text, slider and study-time text for page `page` (nothing below 1).
  void updateCurrentPage(std::int64_t page);
  // Embedded (mini) the header hides and the footer offers the switch to the full reader.
  void setMiniShowMode(bool mini);
  void releaseData() { tracker_->releaseData(); }
  // Drops what can be built again: the progress panel, and the reader's own.
  virtual void releaseObj() { tracker_->dropPanel(); }
  // Out of a window, a memory warning drops what can be built again (releaseObj).
  void didReceiveMemoryWarning() override;
  // Before a rotation animates to `orientation`. The platform has no rotation callback: the
  // reader calls it itself when its view is laid out turned (LAYOUT_VIEWS), and whoever rotates
  // may call it.
  void willAnimateRotationToInterfaceOrientation(plat::StatusBarOrientation orientation);

  void backTap() override { tracker_->backTap(); }
  void noteTap() override;
  void questionTap() override;
  // Asks for the full-screen reader ("switchOrientation" on "DocumentCtrl_msgCenter").
  void footerViewSwitchBtnPress(DocumentFooterView& footer, plat::Button* button) override;

  bool shouldAutorotate() const override { return true; }

  // The opener's inputs shared by both readers.
  std::string documentTitle;
  std::int64_t courseId = 0;
  std::int64_t catalogId = 0;
  std::int64_t documentId = 0;
  std::int64_t targetId = 0;
  void setIsFromCourseCtrl(bool from) { tracker_->setIsFromCourseCtrl(from); }

  const std::shared_ptr<DocumentStudyTracker>& tracker() const { return tracker_; }
  std::int64_t studySecond() const { return tracker_->studySecond(); }
  std::int64_t currentPage() const { return currentPage_; }
  bool isMiniShowMode() const { return isMiniShowMode_; }
  // The orientation's number (1 portrait ... 4) when the question editor was opened; 0 before.
  int isfromqaBack() const { return isfromqaBack_; }
  std::shared_ptr<DocumentHeaderView> viewHeader() const { return viewHeader_.lock(); }
  std::shared_ptr<DocumentFooterView> viewFooter() const { return viewFooter_.lock(); }
  const std::shared_ptr<MyQACreateCtrl>& myQACreateCtrlView() const { return myQACreateCtrlView_; }

  // The tracker's view of the reader.
  std::shared_ptr<DocumentHeaderView> trackerHeader() const override { return viewHeader(); }
  std::shared_ptr<DocumentFooterView> trackerFooter() const override { return viewFooter(); }
  bool trackerMiniMode() const override { return isMiniShowMode_; }
  std::shared_ptr<plat::ViewController> trackerReader() override {
    return self<DocumentReaderViewController>();
  }
  void trackerShowLoadingTip() override { presentLoadingTips(""); }

 protected:
  DocumentReaderViewController();

  virtual std::int64_t pageCount() const = 0;
  // The reader's pages view, if built.
  virtual std::shared_ptr<plat::View> pagesView() const = 0;
  // Lays the pages out again after a change of size or orientation.
  virtual void refreshPages() = 0;
  // Frames the pages for the mode (mini or full) and lays them out.
  virtual void layoutPagesForMode(bool mini) = 0;
  // The page the footer shows after a change of mode.
  virtual std::int64_t shownPage() const = 0;
  // The reading state is known: shows the start page.
  virtual void openAtStartPage() = 0;
  // The reader is about to appear: its bars are in front and its pages placed.
  virtual void appearingLaidOut() {}
  // Right before the question editor is presented.
  virtual void willPresentQuestionEditor() {}
  // The slider's share of the pages for page `page` of `count` (count > 0).
  virtual double sliderValue(std::int64_t page, std::int64_t count) const;

  // The page the slider points at (page 1 for its start).
  std::int64_t sliderPage(const VMSlider& slider) const;
  // The reader is at `page`: the footer shows it and the page memory keeps it.
  void turnedTo(std::int64_t page);

  std::int64_t currentPage_ = 0;
  int isfromqaBack_ = 0;

 private:
  void buildBars();
  void placeQuestionButton(double x);

  std::shared_ptr<DocumentStudyTracker> tracker_;
  bool isMiniShowMode_ = false;
  std::weak_ptr<DocumentHeaderView> viewHeader_;
  std::weak_ptr<DocumentFooterView> viewFooter_;
  std::shared_ptr<MyQACreateCtrl> myQACreateCtrlView_;
  // Whether the view was last laid out wider than high; none before its first layout.
  std::optional<bool> laidOutLandscape_;
};
