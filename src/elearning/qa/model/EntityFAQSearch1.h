#pragma once
// The FAQ search among answered questions: the answer (recased, under Data) holds the total and
// the matches, which the search model turns into EntityFAQSearch3.

#include <memory>
#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

// One answered question found. ReplyTime is a date: the server sends seconds since 1970 or a
// local date text ("yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd HH:mm").
class EntityFAQSearch3 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // An entry made from one object of the answer's Items.
  static std::shared_ptr<EntityFAQSearch3> fromItem(const plat::Value& item);

  const plat::Value& Id() const { return value("Id"); }
  std::string Content() const { return value("Content").stringValue(); }
  const plat::Value& ReplyTime() const { return value("ReplyTime"); }
  const plat::Value& ReplyType() const { return value("ReplyType"); }
  std::string RealName() const { return value("RealName").stringValue(); }
  std::string TraineeLogo() const { return value("TraineeLogo").stringValue(); }
};

class EntityFAQSearch2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& TotalCount() const { return value("TotalCount"); }
  // The matches as the answer holds them (dictionaries).
  const plat::Value& Items() const { return value("Items"); }
};

class EntityFAQSearch1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // Declared by the service's contract; its answers never fill it.
  std::string Detail() const { return value("Detail").stringValue(); }
  std::shared_ptr<EntityFAQSearch2> Data() const { return value("Data").as<EntityFAQSearch2>(); }
};
