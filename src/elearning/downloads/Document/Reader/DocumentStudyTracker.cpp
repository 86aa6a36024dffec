/*
 * Turns a one-second timer into reading time that is shown, reported and finally credited. Each
 * tick raises studySecond_; updateStudyProgress() sends that count, and the answer comes back
 * through ApiRoutine(), which moves the reported seconds from studySecond_ into the reading
 * state's FinishSeconds. The footer and the leave question work on the sum of both, so crediting
 * does not change the total. loadReadingState() has to run before the first report, because the
 * report model takes its ids from the stored fields once. Leaving runs through backTap() and
 * nextSeeTap(), which stop the clock and the observing before the reader closes.
 */
#include "elearning/downloads/Document/Reader/DocumentStudyTracker.h"

#include <chrono>

#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/app/Application.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {

using namespace std::chrono_literals;

// The explicit cast lets a fractional value such as 0.3 become a plat::Duration even where that
// type counts whole ticks, a conversion the language does not make implicitly.
plat::Duration seconds(double value) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(value));
}

// The command travels as the value of "MsgCenter_Key" in the notification's dictionary, so one
// notification name can carry several commands.
void postCommand(const char* name, const char* command) {
  plat::NotificationCenter::defaultCenter()->post(
      name, plat::Value(), plat::Value::dictionary({{"MsgCenter_Key", plat::Value(command)}}));
}

}  // namespace

// The timer's callback holds only a weak reference, so a running clock does not prevent this
// destructor; invalidating it here ends the repeats.
DocumentStudyTracker::~DocumentStudyTracker() {
  if (idleTimer_) idleTimer_->invalidate();
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Gives 0 both without a model and without a loaded state, so callers can add it to studySecond_
// unchecked.
std::int64_t DocumentStudyTracker::finishSeconds() const {
  const auto state = docSecondModel_ ? docSecondModel_->SecondData() : nullptr;
  return state ? state->FinishSeconds().integerValue() : 0;
}

// Callers such as loadReadingState() read 0 as "no requirement known" and test for a value above 0
// before showing anything from the cache.
std::int64_t DocumentStudyTracker::ratedSeconds() const {
  const auto state = docSecondModel_ ? docSecondModel_->SecondData() : nullptr;
  return state ? state->RatedSeconds().integerValue() : 0;
}

// Needs a tracker already owned by a shared_ptr, since shared_from_this() throws otherwise; it
// therefore cannot be called from the constructor.
void DocumentStudyTracker::startTracking() {
  panel_ = DocumentReadProgressView::create();
  panel_->setTag(kPanelTag);
  // The delegate pointer shares the tracker's ownership count while pointing at its delegate base;
  // no second owner is created.
  panel_->setDelegate(std::shared_ptr<DocumentReadProgressViewDelegate>(shared_from_this(), this));
  panel_->setHidden(true);
  // A reader whose view is not in a window yet gets no panel on screen, though panel_ still holds
  // it.
  if (const auto reader = host_.trackerReader())
    if (plat::Window* window = reader->view()->window()) window->addSubview(panel_);
  // The callback captures a weak pointer so that the registration does not keep the tracker alive
  // through its own closure.
  const std::weak_ptr<DocumentStudyTracker> weak = weak_from_this();
  plat::NotificationCenter::defaultCenter()->addObserver(shared_from_this(), kSaveStudyState,
                                                         [weak](const plat::Notification&) {
                                                           if (const auto self = weak.lock())
                                                             self->updateStudyProgress();
                                                         });
}

// Zero and negative ids both fall back to the target being studied, which is looked up anew on
// each call.
plat::Value DocumentStudyTracker::studyTargetId() const {
  return targetId_ > 0 ? plat::Value(targetId_) : CommonData::sharedInstance()->getLastStudyTargetId();
}

void DocumentStudyTracker::loadReadingState(std::int64_t targetId, std::int64_t courseId,
                                            std::int64_t documentId) {
  // Stored first because studyTargetId() below reads targetId_, and the report model is later
  // filled from these three fields.
  targetId_ = targetId;
  courseId_ = courseId;
  documentId_ = documentId;
  docSecondModel_ = appfw::Model::modelWithObserver<CDocumentSecondModel>(shared_from_this());
  // Set before any request goes out: ApiRoutine() drops every answer while this is false.
  observing_ = true;
  docSecondModel_->setTargetId(studyTargetId());
  docSecondModel_->setCourseId(plat::Value(courseId));
  docSecondModel_->setDocumentId(plat::Value(documentId));
  docSecondModel_->loadCache();
  // The footer shows the document's own times as soon as they are known (a finished document
  // its credited and required seconds), not the bar's blank "00:00 / 00:00" until a tick.
  if (ratedSeconds() > 0) updateStudyTimeShow();
  // Online, the panel is filled when the server's answer reaches ApiRoutine(); offline no answer
  // will come, so cached times are used at once if there is a requirement.
  if (RZPubFunction::isConnectNetWork())
    docSecondModel_->GetSecondInfo();
  else if (ratedSeconds() > 0)
    updatePanel(finishSeconds(), ratedSeconds());
}

// Despite the name, a clock that already exists is left as it is, so repeated calls cannot start a
// second timer and count seconds twice.
void DocumentStudyTracker::resetIdleTimer() {
  if (idleTimer_) return;
  const std::weak_ptr<DocumentStudyTracker> weak = weak_from_this();
  paused_ = false;
  idleTimer_ = plat::Timer::scheduledTimer(1s, true, [weak](plat::Timer&) {
    if (const auto self = weak.lock()) self->idleTimerExceeded();
  });
}

// Seconds already counted stay in studySecond_, so they can still be reported, and a later
// resetIdleTimer() counts on from them.
void DocumentStudyTracker::stopIdleTimer() {
  if (idleTimer_ && idleTimer_->isValid()) idleTimer_->invalidate();
  idleTimer_.reset();
  paused_ = false;
}

// Pausing holds the clock back; resuming fires it at once and keeps the second from there on,
// as moving a timer's next fire into the distant future and then the past does.
void DocumentStudyTracker::setTimerRun(bool run) {
  if (!idleTimer_) return;
  if (!run) {
    // The timer itself keeps firing; idleTimerExceeded() returns early while this is set.
    paused_ = true;
    return;
  }
  // Resuming a clock that is not paused must do nothing, or each call would add an extra second
  // through the direct tick below.
  if (!paused_) return;
  // The old timer has to be cleared before resetIdleTimer(), which returns at once when one
  // exists. That call also clears paused_, without which the tick below would be ignored. Paused
  // at 12 seconds, the count is 13 right after resuming.
  idleTimer_->invalidate();
  idleTimer_.reset();
  resetIdleTimer();
  idleTimerExceeded();
}

void DocumentStudyTracker::idleTimerExceeded() {
  if (paused_) return;
  lastTouchTime_ += 1;
  studySecond_ += 1;
  // With the count at 0 when the bars appear, the third tick fades them; the hidden test keeps
  // later ticks from starting the fade again.
  if (lastTouchTime_ >= kHideBarsAfter && !controlsHidden_) setControlsHidden(true, true);
  updateStudyTimeShow();
  // The modulo is taken on the unconfirmed seconds, which shrink when a report is credited: with 5
  // credited at once, the next periodic report again falls at 5, not at 10.
  if (RZPubFunction::isConnectNetWork() && studySecond_ % kReportEvery == 0) updateStudyProgress(true);
}

// In mini mode only the footer is touched. The flag changes at once, the bars' hidden state only
// after the fade.
void DocumentStudyTracker::setControlsHidden(bool hidden, bool animated) {
  controlsHidden_ = hidden;
  const std::weak_ptr<DocumentStudyTracker> weak = weak_from_this();
  const auto header = host_.trackerHeader();
  const auto footer = host_.trackerFooter();
  const bool mini = host_.trackerMiniMode();
  const double alpha = hidden ? 0 : 1;
  const std::weak_ptr<DocumentHeaderView> weakHeader = header;
  const std::weak_ptr<DocumentFooterView> weakFooter = footer;
  const auto fade = [weakHeader, weakFooter, mini, alpha] {
    if (const auto bar = weakFooter.lock()) bar->setAlpha(alpha);
    if (!mini)
      if (const auto bar = weakHeader.lock()) bar->setAlpha(alpha);
  };
  // Reads the current controlsHidden_ rather than the value passed in, so a fade overtaken by an
  // opposite one still ends in the latest state.
  const auto done = [weak, weakHeader, weakFooter, mini](bool) {
    const auto self = weak.lock();
    if (!self) return;
    if (const auto bar = weakFooter.lock()) bar->setHidden(self->controlsHidden_);
    if (!mini)
      if (const auto bar = weakHeader.lock()) bar->setHidden(self->controlsHidden_);
  };
  // The bars must be in the view tree while they fade in.
  if (!hidden) {
    if (footer) footer->setHidden(false);
    if (header && !mini) header->setHidden(false);
  }
  if (animated) {
    plat::View::animate(kFadeSeconds, fade, done);
  } else {
    fade();
    done(true);
  }
}

void DocumentStudyTracker::toggleControls() {
  if (!controlsHidden_) {
    setControlsHidden(true, true);
  } else {
    setControlsHidden(false, true);
    // Restarts the three-second count; otherwise the next tick could find it already past the
    // limit and fade the bars straight away.
    lastTouchTime_ = 0;
  }
}

void DocumentStudyTracker::updateStudyTimeShow() {
  const auto footer = host_.trackerFooter();
  if (!footer) return;
  const auto& label = footer->labelStudyTime();
  const std::int64_t total = studySecond_ + finishSeconds();
  const std::int64_t required = ratedSeconds();
  // Reaching the requirement exactly still shows the label; one second more hides it. With 50
  // credited and 60 required, 10 unconfirmed seconds show and 11 hide. backTap() reads this hidden
  // state too.
  if (total > required) {
    label->setHidden(true);
    return;
  }
  label->setText(RZPubFunction::formatTimeInterval(static_cast<double>(total), false) + " / " +
                 RZPubFunction::formatTimeInterval(static_cast<double>(required), false));
  label->sizeToFit();
  // Aligned after sizeToFit(), since the x position depends on the text's width: the right edge
  // lies 7 points beyond the slider's width. A slider 300 wide and a label 80 wide give x = 227.
  plat::Rect frame = label->frame();
  frame.size.height = footer->frame().size.height;
  frame.origin.x = footer->progressSlider()->frame().size.width - frame.size.width + 7;
  label->setFrame(frame);
}

void DocumentStudyTracker::updateStudyProgress(bool periodic) {
  // One report model serves all reports of this tracker; only its seconds and the settling flag
  // are renewed each time.
  if (!saveDocumentStatModel_) {
    saveDocumentStatModel_ = appfw::Model::modelWithObserver<SaveDocumentStatModel>(shared_from_this());
    observing_ = true;
    saveDocumentStatModel_->setTargetId(studyTargetId());
    saveDocumentStatModel_->setCourseId(plat::Value(courseId_));
    saveDocumentStatModel_->setDocumentId(plat::Value(documentId_));
  }
  saveDocumentStatModel_->setStudySecond(plat::Value(studySecond_));
  const std::int64_t before = finishSeconds();
  const std::int64_t required = ratedSeconds();
  // A report outside the clock's rhythm always settles. A periodic one does so only when it
  // crosses the requirement: of 60 required with 57 credited, 5 new seconds settle (62), while
  // with 50 credited they do not (55).
  saveDocumentStatModel_->setSettlesStudy(!periodic ||
                                          (before < required && before + studySecond_ >= required));
  saveDocumentStatModel_->firstPage();
}

// Answers are told apart by response class. The observing flag also stops those that arrive after
// the reader was left or released.
void DocumentStudyTracker::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine || !observing_) return;
  if (routine->isResClass(SaveDocumentStatModel::kResponseClass)) {
    saveDocumentStatApi(*routine);
  } else if (routine->isResClass(CDocumentSecondModel::kResponseClass)) {
    if (routine->succeed()) {
      // The panel gets the credited seconds alone here, whereas backTap() passes credited plus
      // unconfirmed ones.
      updatePanel(finishSeconds(), ratedSeconds());
      updateStudyTimeShow();
    } else if (routine->failed())
      writeDebugTrace("获取文档阅读进度失败");
  }
}

// The report model has already handed a report that failed offline to the offline queue (it
// does so whether or not a reader still listens); here the reader only counts it as credited.
void DocumentStudyTracker::saveDocumentStatApi(::ApiRoutine& routine) {
  const bool queued = saveDocumentStatModel_ && saveDocumentStatModel_->keptOffline();
  if (!routine.succeed()) return;
  const auto answer = saveDocumentStatModel_ ? saveDocumentStatModel_->documentStatData() : nullptr;
  // Online, an answer without a true Result credits nothing unless the report was kept offline;
  // the seconds stay in studySecond_ and go out again with the next report.
  if (!queued && !(answer && answer->Result()) && RZPubFunction::isConnectNetWork()) return;
  writeDebugTrace("文档进度更新成功");
  const std::int64_t reported =
      saveDocumentStatModel_ ? saveDocumentStatModel_->studySecond().integerValue() : 0;
  // Subtracts what the model carried instead of clearing the counter, because the clock may have
  // ticked meanwhile. If 5 were sent and the count is now 6, 1 remains and 50 credited become 55:
  // the total stays 56.
  studySecond_ -= reported;
  if (const auto state = docSecondModel_ ? docSecondModel_->SecondData() : nullptr)
    state->setValue("FinishSeconds", plat::Value(finishSeconds() + reported));
}

// Does nothing once dropPanel() has released the panel; the panel takes 32-bit seconds, hence the
// narrowing.
void DocumentStudyTracker::updatePanel(std::int64_t studied, std::int64_t required) {
  if (panel_)
    panel_->setStatusRequesTimeHaveTime(static_cast<std::int32_t>(studied),
                                        static_cast<std::int32_t>(required));
}

void DocumentStudyTracker::backTap() {
  if (isFromCourseCtrl_) {
    stopIdleTimer();
    // The embedded reader the course shows again counts its own seconds: those read here go now,
    // or nobody would ever report them.
    if (studySecond_ > 0) updateStudyProgress();
    closeReader();
    plat::NotificationCenter::defaultCenter()->post(kBackToMini);
    return;
  }
  lastTouchTime_ = 0;
  if (controlsHidden_) setControlsHidden(false, true);
  const std::int64_t total = studySecond_ + finishSeconds();
  const std::int64_t required = ratedSeconds();
  updatePanel(total, required);
  // Sent before the question is asked, so the seconds read so far are reported whichever button is
  // chosen.
  updateStudyProgress();

  const auto footer = host_.trackerFooter();
  // With 40 credited, 12 unconfirmed and 60 required, 52 is short and the question appears.
  if (total < required && footer && !footer->labelStudyTime()->isHidden()) {
    leaveAlert_ = std::make_shared<plat::AlertView>(
        localStringByKey(kAlertTitleKey),
        ZUQTypedFormat::format(localStringByKey(kAlertMessageKey),
                               {RZPubFunction::formatTimeInterval(static_cast<double>(total), true),
                                RZPubFunction::formatTimeInterval(static_cast<double>(required), true)}),
        localStringByKey("ls_doc_leave_later"),
        std::vector<std::string>{localStringByKey("ls_doc_leave_read_on")});
    leaveAlert_->setDelegate(std::shared_ptr<plat::AlertViewDelegate>(shared_from_this(), this));
    leaveAlert_->show();
    // Time spent looking at the question does not count as reading; "read on" resumes the clock.
    setTimerRun(false);
    return;
  }
  if (RZPubFunction::isConnectNetWork()) {
    nextSeeTap();
    return;
  }
  // Offline the reader closes only after a short delay under the loading tip; the weak capture
  // makes the delayed step harmless if the tracker is gone by then.
  host_.trackerShowLoadingTip();
  const std::weak_ptr<DocumentStudyTracker> weak = weak_from_this();
  plat::DispatchQueue::main()->after(seconds(kOfflineLeaveDelay), [weak] {
    if (const auto self = weak.lock()) self->nextSeeTap();
  });
}

// Index 0 leaves the document, index 1 reads on.
void DocumentStudyTracker::clickedButtonAtIndex(plat::AlertView& /*alert*/, long index) {
  if (index == 1)
    setTimerRun(true);
  else if (index == 0)
    nextSeeTap();
}

// The panel is looked up by tag in the window, so it is found even after panel_ was dropped. This
// comes before closeReader(), while the reader's view still has its window, and isViewLoaded()
// avoids creating a view just to search it.
void DocumentStudyTracker::nextSeeTap() {
  const auto reader = host_.trackerReader();
  if (reader && reader->isViewLoaded())
    if (plat::Window* window = reader->view()->window())
      if (const auto panel = window->viewWithTag(kPanelTag)) {
        for (const auto& subview : panel->subviews())
          subview->removeFromSuperview();
        panel->removeFromSuperview();
      }
  stopIdleTimer();
  plat::NotificationCenter::defaultCenter()->post(kProcessChange);
  observing_ = false;
  if (saveDocumentStatModel_) saveDocumentStatModel_->removeObserver(this);
  if (docSecondModel_) docSecondModel_->removeObserver(this);
  postCommand(kDocumentMsgCenter, "popResourceCtrl");
  closeReader();
}

// The panel is only hidden, not removed, so it can be shown again.
void DocumentStudyTracker::continueTap() {
  if (panel_) panel_->setHidden(true);
  setTimerRun(true);
}

// Ends the clock and the model observing without closing the reader or reporting anything.
void DocumentStudyTracker::releaseData() {
  stopIdleTimer();
  observing_ = false;
  if (saveDocumentStatModel_) saveDocumentStatModel_->removeObserver(this);
  if (docSecondModel_) docSecondModel_->removeObserver(this);
}

void DocumentStudyTracker::closeReader() {
  const auto reader = host_.trackerReader();
  if (!reader) return;
  const auto navigation = reader->navigationController();
  // Pops only when the reader is on top and not the root, so another screen is never popped in its
  // place. Otherwise a presented reader is dismissed, and one that is neither stays.
  if (navigation && navigation->viewControllers().size() > 1 && navigation->topViewController() == reader)
    navigation->popViewController(true);
  else if (reader->presentingViewController())
    reader->dismissViewController(true);
}

void DocumentStudyTracker::forwardMemoryWarnings(const std::shared_ptr<plat::ViewController>& reader) {
  const auto center = plat::NotificationCenter::defaultCenter();
  // Removing an earlier registration first means that repeated calls for the same reader still
  // deliver each warning once.
  center->removeObserver(reader.get(), plat::kApplicationDidReceiveMemoryWarningNotification);
  const std::weak_ptr<plat::ViewController> weak = reader;
  center->addObserver(reader, plat::kApplicationDidReceiveMemoryWarningNotification,
                      [weak](const plat::Notification&) {
                        if (const auto screen = weak.lock()) screen->didReceiveMemoryWarning();
                      });
}
