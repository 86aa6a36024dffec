#pragma once
// The reminder messages of the main service: TrainRemindEntity1 carries the body under "Data",
// TrainRemindEntity2 is the page made from it, TrainRemindEntity3 one message. The mark-read
// answer is RemindStateChangeEntity.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

class TrainRemindEntity3 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Id() const { return value("Id"); }
  // "yyyy-MM-dd HH:mm:ss"
  std::string CreateTime() const { return value("CreateTime").stringValue(); }
  std::string Title() const { return value("Title").stringValue(); }
  // 0 unread, any other value read.
  const plat::Value& Status() const { return value("Status"); }
};

class TrainRemindEntity2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& TotalCount() const { return value("TotalCount"); }
  std::vector<std::shared_ptr<TrainRemindEntity3>> Items() const;
};

class TrainRemindEntity1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};

class RemindStateChangeEntity : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Result() const { return value("Result"); }
};
