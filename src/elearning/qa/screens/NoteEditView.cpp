/*
 * Adds the rewriting of an existing note to the shared editor screen. The base class calls send
 * with the checked text, the model's answer returns to ApiRoutine, and success notifies the other
 * screens before the editor closes. noteId, courseId and contentText have to be set before the
 * views are created.
 */
#include "elearning/qa/screens/NoteEditView.h"

#include "elearning/qa/screens/NoteDetailView.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/app/Application.h"
#include "platform/notify/NotificationCenter.h"

void NoteEditView::viewDidLoad() {
  NoteEditorScreen::viewDidLoad();
  editNoteModel_ = appfw::Model::modelWithObserver<EditNoteModel>(self<appfw::MessageResponder>());
}

void NoteEditView::handleBoardSignal(appfw::BoardSignal signal) {
  NoteEditorScreen::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildEditor(localStringByKey("ls_my_notes"), contentText);
  // A dark status bar over the editor's white input; the screens below get back the style they
  // asked for (a fixed light one would be white on their light bars).
  auto& app = plat::Application::shared();
  if (signal == appfw::BoardSignal::WILL_APPEAR) {
    statusBarStyleBefore_ = app.statusBarStyle();
    app.setStatusBarStyle(0);
  }
  if (signal == appfw::BoardSignal::WILL_DISAPPEAR) app.setStatusBarStyle(statusBarStyleBefore_);
}

// Returns whether the request went out, not whether the note was saved. The keyboard is put away
// in both cases.
bool NoteEditView::send(const std::string& text) {
  const bool sent = editNoteModel_->editData(noteId, text, courseId);
  if (!sent) presentFailureTips(localStringByKey("ls_submit_failed"));
  if (textViewComment_) textViewComment_->resignFirstResponder();
  return sent;
}

void NoteEditView::cancleTap() {
  // Detaches from the model before the base class closes the editor, so a late answer is not
  // delivered to it.
  if (editNoteModel_) editNoteModel_->removeObserver(this);
  NoteEditorScreen::cancleTap();
}

void NoteEditView::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine || closed() || !routine->isResClass(EditNoteModel::kResponseClass)) return;
  if (!showRequestState(message)) return;
  const auto& bar = navigationView();
  if (message.succeed()) {
    bar->setTitle(localStringByKey("ls_submit_success"), std::nullopt);
    noteContent_ = plat::Value::dictionary({{"noteContent", plat::Value(textViewComment_->text())}});
    const auto center = plat::NotificationCenter::defaultCenter();
    center->post(kNoteListNeedToUpdate);
    center->post(NoteDetailView::kNoteDetailNeedToUpdate, plat::Value(), noteContent_);
    // Must come before cancleTap, which moves the tip now showing to the window; a tip presented
    // later would miss that step.
    presentSuccessTips(localStringByKey("ls_submit_success"));
    cancleTap();
  } else if (message.failed()) {
    bar->setTitle(localStringByKey("ls_submit_note"), std::nullopt);
    presentFailureTips(localStringByKey("ls_submit_failed"));
  }
}
