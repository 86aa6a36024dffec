#pragma once
// Online experts: per course the number online now (EntityQAExpertList, Data an array), and the
// expert of one course (EntityQAExpertUid1, Data {"Uid", "Idvesk"}), both recased under Data.

#include <memory>

#include "elearning/shell/core/ResponeActiveObject.h"

class EntityQAExpertList2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& CourseId() const { return value("CourseId"); }
  const plat::Value& OnlineCount() const { return value("OnlineCount"); }
};

class EntityQAExpertList : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string Detail() const { return value("Detail").stringValue(); }
  // The courses as EntityQAExpertList2 objects.
  const plat::Value& Data() const { return value("Data"); }
};

// The expert's user id and messaging id.
class EntityQAExpertUid : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Uid() const { return value("Uid"); }
  const plat::Value& Idvesk() const { return value("Idvesk"); }
};

class EntityQAExpertUid1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string Detail() const { return value("Detail").stringValue(); }
  const plat::Value& Data() const { return value("Data"); }

  // The ask screens open a chat with the expert by her messaging id: an answer that names none
  // (or none that is an id) found no expert, however it is wrapped.
  bool membersConform(std::string* where) const override;
};
