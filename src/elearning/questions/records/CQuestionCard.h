#pragma once
// One cell of an answer card, an active object so that the framework's object store can keep it.

#include <cstdint>
#include <string>

#include "appframework/ActiveObject.h"

class CQuestionCard : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  // Lets the object store and dictionaries make cards by class name.
  static void registerActiveClass();

  // The question's id as decimal text.
  std::string sub_id() const;
  void setSub_id(std::string id);
  // 0 not answered; the answering screens set the others.
  std::int64_t status() const;
  void setStatus(std::int64_t status);
  bool hasMarked() const;
  void setHasMarked(bool marked);
};
