#pragma once
// The note requests of the current study target (POST to the main service, answers recased under
// Data): one page of the learner's notes ("v3/<project>/<target>/note/list" with "pageIndex",
// "pageSize" and "CourseId", each left out when absent), delete ("v3/<project>/<target>/note/
// delete" with "noteId"), edit ("v3/<project>/<target>/<course>/note/edit" with "noteId" and
// "content") and create ("v3/<project>/<target>/<course>/note/create" with "catalogId" and
// "content"; the note's own target unless it is absent or "0"). A target not set sends "0". Each
// request cancels the running one of its kind. A course id that is no plain decimal id, or a note
// longer than TextLimit's, sends nothing (the call answers false).
//
// The list keeps every note loaded since the last reload (a page without or with a page index of
// 0 or less), appending each page as it comes, repeats included, and stores them per account
// under "<account>,NoteListModel".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/qa/model/NoteEntities.h"
#include "elearning/shell/core/BaseModel.h"

class NoteListModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EntityNoteList1";
  std::string modelClassName() const override { return "NoteListModel"; }

  void load() override;
  void getNoteList(const plat::Value& pageIndex, const plat::Value& pageSize,
                   const std::optional<std::string>& CourseId);
  // The target whose notes the list asks for: the current study target unless one is set here.
  // A list with a target of its own keeps its notes under a key of their own.
  void setTarget(std::optional<std::string> target) { target_ = std::move(target); }
  const std::optional<std::string>& target() const { return target_; }
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;

  const std::vector<std::shared_ptr<EntityNoteList3>>& contentArray() const { return contentArray_; }
  const std::shared_ptr<EntityNoteList1>& dataLevel1() const { return dataLevel1_; }
  const std::shared_ptr<EntityNoteList2>& dataLevel2() const { return dataLevel2_; }

 protected:
  // A page without a page index, or with one of 0 or less, starts the list again.
  bool answersFirstPage(const ::ApiRoutine& routine) const override;

 private:
  std::vector<std::shared_ptr<EntityNoteList3>> contentArray_;
  std::optional<std::string> target_;
  std::shared_ptr<EntityNoteList1> dataLevel1_;
  std::shared_ptr<EntityNoteList2> dataLevel2_;
};

class NoteWriteModel : public BaseModel {
 protected:
  NoteWriteModel() = default;
  void sendWrite(const std::string& path, const std::vector<std::pair<std::string, plat::Value>>& params);
};

class DeleteModel : public NoteWriteModel {
 public:
  static constexpr const char* kResponseClass = "EntityNoteDelete";
  std::string modelClassName() const override { return "DeleteModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }

  void deleteData(const plat::Value& noteId);
};

class EditNoteModel : public NoteWriteModel {
 public:
  static constexpr const char* kResponseClass = "EntityEditNote";
  std::string modelClassName() const override { return "EditNoteModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }

  bool editData(const plat::Value& noteId, const std::string& content, const std::string& CourseId);
};

class ModelAdd : public NoteWriteModel {
 public:
  static constexpr const char* kResponseClass = "EntityAddNote1";
  std::string modelClassName() const override { return "ModelAdd"; }
  void load() override { setEntityClassLevel1(kResponseClass); }

  bool AddData(const plat::Value& catalogId, const std::string& content, const std::string& CourseId,
               const std::optional<std::string>& inTargetId);
};
