#pragma once
// The certification progress of a catalogue: the answer envelope (Code, Message, Detail and
// Data, the certification entry) and the entry itself (title, badge image, course title, counts).

#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"
#include "platform/base/Value.h"

class EntityExamFinashList2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& ID() const { return value("ID"); }
  const plat::Value& CourseID() const { return value("CourseID"); }
  const plat::Value& Title() const { return value("Title"); }
  const plat::Value& AutheID() const { return value("AutheID"); }
  const plat::Value& GetCount() const { return value("GetCount"); }
  const plat::Value& MaxCount() const { return value("MaxCount"); }
  const plat::Value& Img() const { return value("Img"); }
  const plat::Value& AuthState() const { return value("AuthState"); }
  const plat::Value& CourseTitle() const { return value("CourseTitle"); }
  const plat::Value& Mark() const { return value("Mark"); }
  const plat::Value& Success() const { return value("Success"); }

  // Whether the dictionary holds any member of a certification entry.
  static bool isEntry(const plat::Value& dictionary);
};

// The shape of the envelope's Data: the entry's members and the Detail handed on without one.
class EntityExamFinashData : public EntityExamFinashList2 {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class EntityExamFinashList1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Detail() const { return value("Detail"); }
  const plat::Value& Data() const { return value("Data"); }
  void setDetail(plat::Value v) { setValue("Detail", std::move(v)); }
};
