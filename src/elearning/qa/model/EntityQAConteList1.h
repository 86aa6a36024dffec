#pragma once
// The replies of one question: the answer (recased, under Data) holds the total and this page's
// replies.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

// One reply.
class EntityQAConteList3 : public appfw::ActiveObject {
 public:
  static constexpr long long kTeacherReply = 2;

  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Id() const { return value("Id"); }
  // kTeacherReply marks a teacher's reply.
  const plat::Value& ReplyType() const { return value("ReplyType"); }
  std::string RealName() const { return value("RealName").stringValue(); }
  std::string ReplyTime() const { return value("ReplyTime").stringValue(); }
  std::string Content() const { return value("Content").stringValue(); }
  std::string TraineeLogo() const { return value("TraineeLogo").stringValue(); }
  const plat::Value& ReplyUserId() const { return value("ReplyUserId"); }
  // "1" when the reply is the current user's own.
  std::string UserType() const { return value("UserType").stringValue(); }
};

class EntityQAConteList2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& TotalCount() const { return value("TotalCount"); }
  std::vector<std::shared_ptr<EntityQAConteList3>> Items() const;
};

class EntityQAConteList1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<EntityQAConteList2> Data() const { return value("Data").as<EntityQAConteList2>(); }
};
