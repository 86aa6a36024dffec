/*
 * Gives typed access to the answer to a save: the response holds a list of entries, and the
 * getters look their values up by property name in the base object, so the classes have no data
 * members of their own. A renamed property must change both here and in activeClass().
 */
#pragma once
// One saved exam answer as the server echoes it; carried, never read.

#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class SaveExamAnswerData : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& QuestionId() const { return value("QuestionId"); }
  const plat::Value& AnswerTime() const { return value("AnswerTime"); }
  const plat::Value& Answers() const { return value("Answers"); }
};

class SaveExamAnswerRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};
