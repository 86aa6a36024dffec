#pragma once
// The modal note about the part of a course being studied. A success tells the note list, empties
// the text and closes after 0.5 s; a failure with network keeps the screen and its text; without
// network the note is queued for the offline synchronisation (stored without credentials and
// signed again when sent), "setlistNeedToUpdate" is posted and the screen closes after 1 s.
// Every close posts "CourseMain_removeNoteAndQAView".

#include <optional>
#include <string>

#include "elearning/qa/model/NoteModels.h"
#include "elearning/qa/screens/NoteEditorScreen.h"

class AddNoteView : public NoteEditorScreen {
 public:
  static constexpr const char* kClassName = "AddNoteView";
  std::string className() const override { return kClassName; }
  // "courseId", "targetId" (texts) and "catalogId", as the openers name them.
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  std::string courseId;
  plat::Value catalogId;
  std::optional<std::string> targetId;

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void cancleTap() override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<ModelAdd>& mYNoteCreateModel() const { return mYNoteCreateModel_; }

 protected:
  bool send(const std::string& text) override;

 private:
  std::shared_ptr<ModelAdd> mYNoteCreateModel_;
};
