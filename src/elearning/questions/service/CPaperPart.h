#pragma once
// One part of an exercise or exam paper: its title, description and the ids of its questions
// (numbers as the server sends them; in an answer-card list, CQuestionCard items instead).

#include <string>

#include "appframework/ActiveObject.h"

class CPaperPart : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Summary() const { return value("Summary"); }
  const plat::Value& Title() const { return value("Title"); }
  const plat::Value& QuestionIds() const { return value("QuestionIds"); }
  void setSummary(plat::Value v) { setValue("Summary", std::move(v)); }
  void setTitle(plat::Value v) { setValue("Title", std::move(v)); }
  void setQuestionIds(plat::Value v) { setValue("QuestionIds", std::move(v)); }
};
