#pragma once
// A page of an exam's ranking from the job service, keys as sent. Every scalar is held as text.

#include <memory>
#include <string>
#include <vector>

#include "appframework/ActiveObject.h"

class ExamRankItemEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string user_id() const { return value("user_id").stringValue(); }
  std::string user_name() const { return value("user_name").stringValue(); }
  // The avatar's address; absent when the learner has none.
  const plat::Value& user_logo() const { return value("user_logo"); }
  // The rank; absent when the learner is not ranked.
  const plat::Value& position() const { return value("position"); }
  std::string score() const { return value("score").stringValue(); }
  std::string cost_second() const { return value("cost_second").stringValue(); }
};

class ExamRankEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string count() const { return value("count").stringValue(); }
  std::vector<std::shared_ptr<ExamRankItemEntity>> items() const;
  std::shared_ptr<ExamRankItemEntity> mine() const { return value("mine").as<ExamRankItemEntity>(); }
  std::string offset() const { return value("offset").stringValue(); }
};
