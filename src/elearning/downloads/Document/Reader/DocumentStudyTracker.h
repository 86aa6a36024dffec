#pragma once
// The study-time tracking both document readers share. While the reader is on screen a
// one-second clock counts reading seconds (studySecond, those the server has not confirmed yet),
// shows them against the required seconds in the footer, reports them every fifth second
// online, fades the bars out 3 s after they were last shown, and, when the learner leaves
// before the requirement is met, asks whether to go on reading. A report that fails offline is
// queued for the synchronisation screen (by the report model, so it is kept even when the failure
// arrives after the reader is gone) and counted as credited.
//
// Reports and the reading state go under the study target the document was opened for: the one
// its play data was fetched under (the reader's targetId, as a downloaded document is opened from
// the download list), else the target being studied (CommonData::getLastStudyTargetId).
//
// The reader owns the tracker and answers what it needs through DocumentStudyTrackerHost; the
// tracker observes the reading-state and report models and "saveStudyState" (which sends a
// report) until the reader is left or released.

#include <cstdint>
#include <memory>
#include <string>

#include "appframework/Message.h"
#include "elearning/downloads/Document/CDocumentSecondModel.h"
#include "elearning/downloads/Document/Reader/DocumentFooterView.h"
#include "elearning/downloads/Document/Reader/DocumentHeaderView.h"
#include "elearning/downloads/Document/Reader/DocumentReadProgressView.h"
#include "elearning/downloads/Document/SaveDocumentStatModel.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

class DocumentStudyTrackerHost {
 public:
  virtual ~DocumentStudyTrackerHost() = default;
  virtual std::shared_ptr<DocumentHeaderView> trackerHeader() const = 0;
  virtual std::shared_ptr<DocumentFooterView> trackerFooter() const = 0;
  virtual bool trackerMiniMode() const = 0;
  // The reader itself: its view's window holds the panel; leaving pops or dismisses it.
  virtual std::shared_ptr<plat::ViewController> trackerReader() = 0;
  // The loading tip shown while a leave waits for its report to be queued.
  virtual void trackerShowLoadingTip() = 0;
};

class DocumentStudyTracker : public appfw::MessageResponder,
                             public plat::AlertViewDelegate,
                             public DocumentReadProgressViewDelegate,
                             public std::enable_shared_from_this<DocumentStudyTracker> {
 public:
  static constexpr long kPanelTag = 110001;
  static constexpr std::int64_t kReportEvery = 5;
  static constexpr double kHideBarsAfter = 3;
  static constexpr double kFadeSeconds = 0.3;
  static constexpr double kOfflineLeaveDelay = 0.3;
  static constexpr const char* kSaveStudyState = "saveStudyState";
  static constexpr const char* kBackToMini = "backToPlayDocumentMini";
  static constexpr const char* kProcessChange = "CourseCenter_courseProcessChange";
  static constexpr const char* kDocumentMsgCenter = "DocumentCtrl_msgCenter";
  static constexpr const char* kAlertTitleKey = "ls_doc_leave_title";
  static constexpr const char* kAlertMessageKey = "ls_doc_leave_message";

  explicit DocumentStudyTracker(DocumentStudyTrackerHost& host) : host_(host) {}
  ~DocumentStudyTracker() override;

  // View creation: the hidden panel in the reader's window, "saveStudyState" observed.
  void startTracking();
  // Data loading: the cached reading state, then the server's when online. A target id of 0 is
  // none: the target being studied is used.
  void loadReadingState(std::int64_t targetId, std::int64_t courseId, std::int64_t documentId);
  // The study target of the reports and the reading state.
  plat::Value studyTargetId() const;

  void resetIdleTimer();
  void stopIdleTimer();
  void setTimerRun(bool run);
  void idleTimerExceeded();
  void setControlsHidden(bool hidden, bool animated);
  // A single tap on the document.
  void toggleControls();
  void updateStudyTimeShow();
  // Reports the seconds not yet confirmed; a periodic report is the reading clock's own.
  void updateStudyProgress(bool periodic = false);
  void backTap();
  // The panel's buttons (its delegate is the tracker).
  void nextSeeTap() override;
  void continueTap() override;
  void releaseData();

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  std::int64_t studySecond() const { return studySecond_; }
  double lastTouchTime() const { return lastTouchTime_; }
  void setLastTouchTime(double seconds) { lastTouchTime_ = seconds; }
  bool controlsHidden() const { return controlsHidden_; }
  bool isFromCourseCtrl() const { return isFromCourseCtrl_; }
  void setIsFromCourseCtrl(bool from) { isFromCourseCtrl_ = from; }
  const std::shared_ptr<plat::Timer>& idleTimer() const { return idleTimer_; }
  bool isTimerPaused() const { return paused_; }
  const std::shared_ptr<CDocumentSecondModel>& docSecondModel() const { return docSecondModel_; }
  const std::shared_ptr<SaveDocumentStatModel>& saveDocumentStatModel() const {
    return saveDocumentStatModel_;
  }
  const std::shared_ptr<DocumentReadProgressView>& viewDocumentReadProgress() const { return panel_; }
  void dropPanel() { panel_.reset(); }
  // Hands the application's memory warnings to the reader's didReceiveMemoryWarning for as long
  // as the reader lives.
  static void forwardMemoryWarnings(const std::shared_ptr<plat::ViewController>& reader);
  const std::shared_ptr<plat::AlertView>& leaveAlert() const { return leaveAlert_; }
  // Credited C and required R of the reading state (0 while none is known).
  std::int64_t finishSeconds() const;
  std::int64_t ratedSeconds() const;

 private:
  void saveDocumentStatApi(::ApiRoutine& routine);
  void updatePanel(std::int64_t studied, std::int64_t required);
  void closeReader();

  DocumentStudyTrackerHost& host_;
  std::int64_t studySecond_ = 0;
  double lastTouchTime_ = 0;
  bool controlsHidden_ = false;
  bool isFromCourseCtrl_ = false;
  bool paused_ = false;
  bool observing_ = false;
  std::int64_t targetId_ = 0, courseId_ = 0, documentId_ = 0;
  std::shared_ptr<plat::Timer> idleTimer_;
  std::shared_ptr<CDocumentSecondModel> docSecondModel_;
  std::shared_ptr<SaveDocumentStatModel> saveDocumentStatModel_;
  std::shared_ptr<DocumentReadProgressView> panel_;
  std::shared_ptr<plat::AlertView> leaveAlert_;
};
