#pragma once
// A page of a ranking of learners from the job service. Every scalar is held as text.
// value_type "minute" means `number` counts minutes of learning; any other value means periods
// (which may have decimals).

#include <memory>
#include <string>
#include <vector>

#include "appframework/ActiveObject.h"

class LearnRankItemZem : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string user_id() const { return value("user_id").stringValue(); }
  std::string user_name() const { return value("user_name").stringValue(); }
  // Absent when the learner has no avatar.
  const plat::Value& user_logo() const { return value("user_logo"); }
  // Counted from 1; absent or not above 0 when the learner is not ranked.
  const plat::Value& position() const { return value("position"); }
  std::string number() const { return value("number").stringValue(); }
};

class ProjectRankZem : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string count() const { return value("count").stringValue(); }
  std::vector<std::shared_ptr<LearnRankItemZem>> items() const;
  std::string value_type() const { return value("value_type").stringValue(); }
  std::string update_time() const { return value("update_time").stringValue(); }
  std::shared_ptr<LearnRankItemZem> mine() const { return value("mine").as<LearnRankItemZem>(); }
};
