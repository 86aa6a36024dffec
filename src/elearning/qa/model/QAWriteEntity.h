#pragma once
// The answers of asking, following up, editing and deleting. The main service sends its verdict
// inside the (recased) answer, which arrives under Data: a Data.Code present and not 0 means the
// service refused the write, and the call fails with that code and Data.Message instead of
// reaching the screens as a success. Result is declared by the contract and stays unset.

#include <cstdint>
#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

// The shape of that verdict: a code of another kind (a text, a number past 64 bits) is no verdict
// the write can be judged by, and the answer is refused.
class QAWriteVerdict : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class QAWriteEntity : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Result() const { return value("Result"); }
  const plat::Value& Data() const { return value("Data"); }

  bool validate() const override;
  std::int64_t invalidCode() const override;
  std::string invalidMessage() const override;
};

class EntityCreateQuiz : public QAWriteEntity {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class EntityPursueQuiz : public QAWriteEntity {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class EntityQAChange : public QAWriteEntity {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class EntityQADelete : public QAWriteEntity {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};
