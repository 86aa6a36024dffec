/*
 * Drives the shared quiz model through the life of one question and records the events it posts.
 * SetUp subscribes before a test loads anything; show() then loads a question, builds its display
 * data, writes the option tags and clears the record, so a test that starts with it sees only the
 * events of its own later steps. The static helpers build questions, earlier answers and click
 * pairs, while event() and parameter() read the record back by event name.
 */
#pragma once
// The quiz model as the overlay and the question pages drive it: questions from the servers' JSON,
// the pages' option tags written into the display data, and the model's events recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "elearning/questions/records/CAnwers.h"
#include "elearning/questions/records/CQuestion.h"
#include "elearning/video/Quiz/VMQuestionModel.h"
#include "platform/base/Value.h"
#include "platform/notify/NotificationCenter.h"

class QuizModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = VMQuestionModel::shareInstance();
    plat::NotificationCenter::defaultCenter()->addObserver(VMQuestionModel::kModelEventNotification,
                                                           [this](const plat::Notification& notification) {
                                                             // Events travel wholly in userInfo; a post that
                                                             // carries an object fails whichever test caused it.
                                                             EXPECT_TRUE(notification.object.isNull());
                                                             events.push_back(notification.userInfo);
                                                           });
  }

  static plat::Value json(std::string_view text) {
    plat::Error error;
    plat::Value value = plat::Value::fromJSON(text, &error);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // after a parse error the null value is still handed on.
    EXPECT_FALSE(value.isNull()) << error.localizedDescription() << " in " << text;
    return value;
  }
  static std::shared_ptr<CQuestion> question(std::string_view text) {
    return CQuestion::objectWithDictionary(json(text));
  }
  static std::shared_ptr<CAnwers> answers(std::string_view text) {
    return CAnwers::objectWithDictionary(json(text));
  }
  static std::shared_ptr<CAnwers> unanswered() { return std::make_shared<CAnwers>(); }

  // A simple question of one sub-question.
  static std::shared_ptr<CQuestion> simple(int type, std::string_view options, std::string_view answer,
                                           std::string_view explanation = "why") {
    // The options are pasted in as raw JSON, but the answer and the explanation go between quotes,
    // so these two must not hold an unescaped quote or backslash.
    return question(R"({"Id":7,"ComplexBody":"stem","BaseQuestionType":)" + std::to_string(type) +
                    R"(,"SubQuestions":[{"Body":"<p>body</p>","BaseQuestionType":)" + std::to_string(type) +
                    R"(,"Options":)" + std::string(options) + R"(,"Answer":")" + std::string(answer) +
                    R"(","Explanation":")" + std::string(explanation) + R"("}]})");
  }

  // What the overlay does for each question: load, build the display data, let the pages write
  // their option tags (100 * (sub-question number) + option position), then forget the events.
  void show(const std::shared_ptr<CQuestion>& q, const std::shared_ptr<CAnwers>& a,
            std::int64_t mode = VMQuestionModel::kAnswerMode, bool withTags = true) {
    model->loadQuestionData(q, a);
    model->setQuestionDisplayMode(mode);
    if (withTags) writeCellViewTags();
    events.clear();
  }

  void writeCellViewTags() {
    plat::Value display = model->questionDisplayData();
    // With base 200 and three options the tags are 200, 201 and 202; an empty option list gives an
    // empty tag list.
    const auto tagsFor = [](const plat::Value& owner, int base) {
      plat::Value tags = plat::Value::array();
      for (std::size_t p = 0; p < owner["option"].size(); ++p)
        tags.push_back(base + static_cast<int>(p));
      return tags;
    };
    // A compound question (50) keeps its parts in "option", so each part gets its own tags; other
    // types count as sub-question 1.
    if (display["questionType"].intValue() == 50) {
      auto& parts = display["option"].mutableArray();
      for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i]["cellViewTag"] = tagsFor(parts[i], 100 * static_cast<int>(i + 1));
    } else {
      display["cellViewTag"] = tagsFor(display, 100);
    }
    model->setQuestionDisplayData(display);
  }

  // Both numbers count from 1 and travel as strings: pair(1, 2) is the second option of the first
  // part, whose tag is 101.
  static plat::Value pair(int subQuestion, int option) {
    return plat::Value::array({std::to_string(subQuestion), std::to_string(option)});
  }

  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const auto& event : events)
      names.push_back(event[VMQuestionModel::kEventNameKey].stringValue());
    return names;
  }
  // The first event of that name (null when none was posted).
  plat::Value event(std::string_view name) const {
    for (const auto& e : events)
      if (e[VMQuestionModel::kEventNameKey].stringValue() == name) return e;
    return {};
  }
  // Parameters are numbered from 1.
  plat::Value parameter(std::string_view name, int number = 1) const {
    return event(name)["eventParameter" + std::to_string(number)];
  }

  static plat::Value ints(std::initializer_list<int> values) {
    plat::Value list = plat::Value::array();
    for (int v : values)
      list.push_back(v);
    return list;
  }

  std::shared_ptr<VMQuestionModel> model;
  std::vector<plat::Value> events;
};
