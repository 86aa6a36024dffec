/*
 * Runs the screen on which a learner writes a note for a course. Openers fill courseId, targetId
 * and catalogId through the key table, send passes them with the text to a new ModelAdd, and the
 * result comes back to ApiRoutine. From there the screen closes after a success, stays open after
 * a failure with network, or queues the note when there is no network.
 */
#include "elearning/qa/screens/AddNoteView.h"

#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/qa/screens/QAScreenSupport.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/notify/NotificationCenter.h"

const plat::KeyTable& AddNoteView::classKeys() {
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&plat::KeyValueObject::classKeys());
    keys.add<AddNoteView>(
        "courseId", [](const AddNoteView& s) { return plat::Value(s.courseId); },
        [](AddNoteView& s, const plat::Value& v) { s.courseId = v.stringValue(); });
    keys.add<AddNoteView>(
        "targetId",
        [](const AddNoteView& s) { return s.targetId ? plat::Value(*s.targetId) : plat::Value(); },
        [](AddNoteView& s, const plat::Value& v) {
          // Null has to stay absent rather than become a text, because ModelAdd replaces an absent
          // target with the current study target.
          s.targetId = v.isNull() ? std::nullopt : std::optional<std::string>(v.stringValue());
        });
    keys.add<AddNoteView>(
        "catalogId", [](const AddNoteView& s) { return s.catalogId; },
        [](AddNoteView& s, const plat::Value& v) { s.catalogId = v; });
    return keys;
  }();
  return table;
}

void AddNoteView::handleBoardSignal(appfw::BoardSignal signal) {
  NoteEditorScreen::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildEditor(localStringByKey("ls_take_note"), "");
}

bool AddNoteView::send(const std::string& text) {
  // Each send uses a new model. Detaching from the former one first keeps its late answer from
  // being taken for the new note's.
  if (mYNoteCreateModel_) mYNoteCreateModel_->removeObserver(this);
  mYNoteCreateModel_ = appfw::Model::modelWithObserver<ModelAdd>(self<appfw::MessageResponder>());
  const bool sent = mYNoteCreateModel_->AddData(catalogId, text, courseId, targetId);
  // A course that is no plain id sends nothing: the learner hears of it as of a failure.
  if (!sent) presentFailureTips(localStringByKey("ls_submit_failed"));
  return sent;
}

// Detaches before closing, so an answer still on its way no longer reaches this screen.
void AddNoteView::cancleTap() {
  if (mYNoteCreateModel_) mYNoteCreateModel_->removeObserver(this);
  NoteEditorScreen::cancleTap();
  plat::NotificationCenter::defaultCenter()->post(qa::kRemoveNoteAndQAView);
}

void AddNoteView::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  // Answers can arrive during the delay before closing or after it, hence the check for a closed
  // screen.
  if (!routine || closed() || !routine->isResClass(ModelAdd::kResponseClass)) return;
  if (!showRequestState(message)) return;
  const auto& bar = navigationView();
  const auto center = plat::NotificationCenter::defaultCenter();
  if (message.succeed()) {
    bar->setTitle(localStringByKey("ls_submit_success"), std::nullopt);
    center->post(kNoteListNeedToUpdate);
    textViewComment_->resignFirstResponder();
    textViewComment_->setText("");
    presentSuccessTips(localStringByKey("ls_submit_success"));
    closeAfter(0.5);
  } else if (message.failed()) {
    bar->setTitle(localStringByKey("ls_submit_note"), std::nullopt);
    // With network the failure is final for this attempt: the return skips the queueing below and
    // leaves the text in place for another try.
    if (RZPubFunction::isConnectNetWork()) {
      presentFailureTips(localStringByKey("ls_submit_failed"));
      return;
    }
    // The routine is queued before it is cancelled further down. The learner gets a success tip
    // although the request failed, since the note now waits for synchronisation.
    OfflineDataManage::sharedInstance()->addApiRoutine(*routine);
    center->post(qa::kSetlistNeedToUpdate);
    presentSuccessTips(localStringByKey("lk_note_submitted_on_sync"));
    routine->cancel();
    closeAfter(1.0);
  }
}
