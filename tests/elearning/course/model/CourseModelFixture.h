#pragma once
// The course models over a fresh e-learning core whose main service is the loopback server's
// "/main" (project "P1"), signed in as the account "ann"; a screen that records every report
// of the models it observes and what a model held when the report reached it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/ElearningCourseModel.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "platform/files/UserDefaults.h"

class CourseScreen : public appfw::MessageResponder {
 public:
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override {
    auto* routine = asApiRoutine(message);
    reports.push_back({message.state(), routine ? routine->resClassName().value_or("") : ""});
    if (onReport) onReport(message);
  }
  struct Report {
    appfw::MessageState state;
    std::string responseClass;
    bool operator==(const Report&) const = default;
  };
  std::vector<Report> reports;
  std::function<void(appfw::Message&)> onReport;
};

class CourseModelTest : public ElearningCoreTest {
 protected:
  CourseModelTest() {
    serveFromLoopback();
    ElearningCourseModel::start();
    setAccount("ann");
  }
  template <class M>
  std::shared_ptr<M> model() {
    return appfw::Model::modelWithObserver<M>(screen);
  }
  // The value of a field sent in the query or the body.
  static std::string field(const LoopbackHttpRequest& request, const std::string& name) {
    if (request.params.count(name)) return request.param(name);
    for (const auto& part : request.parts)
      if (part.name == name) return part.content;
    return "";
  }
  static bool hasField(const LoopbackHttpRequest& request, const std::string& name) {
    if (request.params.count(name)) return true;
    for (const auto& part : request.parts)
      if (part.name == name) return true;
    return false;
  }
  std::vector<appfw::MessageState> states() const {
    std::vector<appfw::MessageState> out;
    for (const auto& report : screen->reports)
      out.push_back(report.state);
    return out;
  }

  std::shared_ptr<CourseScreen> screen = std::make_shared<CourseScreen>();
};
