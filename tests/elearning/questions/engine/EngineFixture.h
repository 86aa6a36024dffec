#pragma once
// The question engine as the answering screens drive it: questions from the servers' JSON, the
// page's option tags written into the display data, and the engine's events recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "elearning/questions/engine/JWQuestionModel.h"
#include "elearning/questions/records/CAnwers.h"
#include "elearning/questions/records/CQuestion.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/app/Device.h"
#include "platform/base/Value.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/LocalizedStrings.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shipped English table: its "ls_correct" is not the servers' "对".
    plat::DeviceFacts facts = plat::Device::current();
    facts.preferredLanguages = {"en"};
    plat::Device::set(facts);
    plat::LocalizedStrings::clearCache();
    model = JWQuestionModel::shareInstance();
    plat::NotificationCenter::defaultCenter()->addObserver(JWQuestionModel::kModelEventNotification,
                                                           [this](const plat::Notification& notification) {
                                                             EXPECT_TRUE(notification.object.isNull());
                                                             events.push_back(notification.userInfo);
                                                           });
  }

  static plat::Value json(std::string_view text) {
    plat::Error error;
    plat::Value value = plat::Value::fromJSON(text, &error);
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

  static std::string subJson(int type, std::string_view options, std::string_view answer,
                             std::string_view explanation = "why") {
    return R"({"Body":"<p>body</p>","BaseQuestionType":)" + std::to_string(type) + R"(,"Options":)" +
           std::string(options) + R"(,"Answer":")" + std::string(answer) + R"(","Explanation":")" +
           std::string(explanation) + R"("})";
  }
  // A plain question of one sub-question.
  static std::shared_ptr<CQuestion> plain(int type, std::string_view options, std::string_view answer,
                                          std::string_view explanation = "why") {
    return question(R"({"Id":7,"ComplexBody":"stem","BaseQuestionType":)" + std::to_string(type) +
                    R"(,"SubQuestions":[)" + subJson(type, options, answer, explanation) + "]}");
  }
  // A set of questions with the sub-questions given as JSON.
  static std::shared_ptr<CQuestion> set(const std::vector<std::string>& subs) {
    std::string list;
    for (const auto& sub : subs)
      list += (list.empty() ? "" : ",") + sub;
    return question(R"({"Id":9,"ComplexBody":"set stem","BaseQuestionType":50,"SubQuestions":[)" + list +
                    "]}");
  }

  // What a screen does for each question: load, build the display data, let the page write its
  // option tags (100 * sub-question number + option position), then forget the events so far.
  void show(const std::shared_ptr<CQuestion>& q, const std::shared_ptr<CAnwers>& a, std::int64_t mode) {
    model->loadQuestionData(q, a);
    model->setQuestionDisplayMode(mode);
    plat::Value display = model->questionDisplayData();
    const auto tagsFor = [](const plat::Value& owner, int base) {
      plat::Value tags = plat::Value::array();
      // Blank filling and short answer show the two self-assessment options when they have none.
      const int type = owner["questionType"].intValue();
      const std::size_t count =
          std::max<std::size_t>(owner["option"].size(), type == 20 || type == 25 ? 2 : 0);
      for (std::size_t p = 0; p < count; ++p)
        tags.push_back(base + static_cast<int>(p));
      return tags;
    };
    if (display["questionType"].intValue() == 50) {
      auto& parts = display["option"].mutableArray();
      for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i]["cellViewTag"] = tagsFor(parts[i], 100 * static_cast<int>(i + 1));
    } else {
      display["cellViewTag"] = tagsFor(display, 100);
    }
    model->setQuestionDisplayData(display);
    events.clear();
  }

  static plat::Value pair(int subQuestion, int option) {
    return plat::Value::array({std::to_string(subQuestion), std::to_string(option)});
  }
  static plat::Value list(std::initializer_list<plat::Value> values) { return plat::Value::array(values); }

  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const auto& event : events)
      names.push_back(event[JWQuestionModel::kEventNameKey].stringValue());
    return names;
  }
  // The parameter of the first event of that name (null when none was posted).
  plat::Value parameter(std::string_view name, int number = 1) const {
    for (const auto& e : events)
      if (e[JWQuestionModel::kEventNameKey].stringValue() == name)
        return e["eventParameter" + std::to_string(number)];
    return {};
  }

  std::shared_ptr<JWQuestionModel> model;
  std::vector<plat::Value> events;
};
