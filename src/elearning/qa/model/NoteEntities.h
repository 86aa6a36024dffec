#pragma once
// The answers of the note requests (recased, under Data): a page of notes, and the create, edit
// and delete verdicts. A write whose answer carries a Data.Code present and not 0 was refused by
// the service and fails with that code and Data.Message.

#include <memory>
#include <vector>

#include "elearning/qa/model/QAWriteEntity.h"
#include "elearning/shell/core/ResponeActiveObject.h"

// One note. PubTime is local time "yyyy-MM-dd HH:mm".
class EntityNoteList3 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Id() const { return value("Id"); }
  const plat::Value& CourseId() const { return value("CourseId"); }
  const plat::Value& CatalogId() const { return value("CatalogId"); }
  std::string CatalogName() const { return value("CatalogName").stringValue(); }
  std::string Content() const { return value("Content").stringValue(); }
  std::string CourseTitle() const { return value("CourseTitle").stringValue(); }
  std::string PubTime() const { return value("PubTime").stringValue(); }
};

class EntityNoteList2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::vector<std::shared_ptr<EntityNoteList3>> Items() const;
  const plat::Value& TotalCount() const { return value("TotalCount"); }
};

class EntityNoteList1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};

class EntityNoteDelete : public QAWriteEntity {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class EntityEditNote : public QAWriteEntity {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class EntityAddNote2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& NoteId() const { return value("NoteId"); }
};

// Data is declared as a list of EntityAddNote2; a refusal arrives as an object with a Code.
class EntityAddNote1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
  bool validate() const override;
  std::int64_t invalidCode() const override;
  std::string invalidMessage() const override;
};
