#pragma once
// A page of a train's learners from the job service, keys as sent. Every scalar is held as text.

#include <memory>
#include <string>
#include <vector>

#include "appframework/ActiveObject.h"

class TrainLearnerDetailEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string user_id() const { return value("user_id").stringValue(); }
  std::string user_name() const { return value("user_name").stringValue(); }
  // The avatar's address; absent when the learner has none.
  const plat::Value& user_logo() const { return value("user_logo"); }
};

class TrainLearnerEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string count() const { return value("count").stringValue(); }
  std::vector<std::shared_ptr<TrainLearnerDetailEntity>> items() const;
  std::string offset() const { return value("offset").stringValue(); }
};
