#pragma once
// The modal rewrite of a note: it opens with the note's text; a success tells the list and the
// detail ("noteDetailNeedToUpdate" with {"noteContent": text}) and closes; a failure shows
// "提交失败" and keeps the text.

#include "elearning/qa/model/NoteModels.h"
#include "elearning/qa/screens/NoteEditorScreen.h"

class NoteEditView : public NoteEditorScreen {
 public:
  std::string className() const override { return "NoteEditView"; }

  plat::Value noteId;
  std::string courseId;
  std::string contentText;

  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  void cancleTap() override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<EditNoteModel>& editNoteModel() const { return editNoteModel_; }

 protected:
  bool send(const std::string& text) override;

 private:
  std::shared_ptr<EditNoteModel> editNoteModel_;
  plat::Value noteContent_ = plat::Value::dictionary();
  // The status bar style the editor found: the screens under it get it back.
  int statusBarStyleBefore_ = 0;
};
