#pragma once
// The e-learning module's component ("com.jw.zuq.elearning"): it answers the module's page
// addresses, takes a host app's request for an exercise ("startIndustryExercise") and tells the
// module's screens about a sign-in ("LoginChange").
//
// Pages: the main address (compared whole, no query) opens the study home, "courseInfo" the
// course, train or job screen by "targetType" (1, 2, 3), "trainInfo" the train screen,
// "myStudy" my learning and "publicCourse" the open courses; anything else is the base class's
// answer. Those screens belong to other modules and are made by class name; one that is not
// there yet is a placeholder that shows the empty view. The study home, while its own class is
// not there, is the learning shell: the side drawer beside the four-tab shell.

#include <memory>
#include <string>

#include "container/KQPComponentBase.h"
#include "platform/ui/ViewController.h"

class Elearning2Component : public KQPComponentBase {
 public:
  static constexpr const char* kComponentId = "com.jw.zuq.elearning";
  static constexpr const char* kMainUrl = "cmp://com.jw.zuq.elearning/main";
  static constexpr const char* kMainUrl2 = "cmp://com.jw.zuq.elearning2/main";
  // The same component is declared a second time under this id so that the second main address
  // reaches it; that instance only answers pages (the events and sign-in notices stay with the
  // first, so nothing is heard twice).
  static constexpr const char* kSecondComponentId = "com.jw.zuq.elearning2";
  static constexpr const char* kExamEvent = "startIndustryExercise";
  static constexpr const char* kExamEventHandler = "receive_exam_event:param:";
  static constexpr const char* kOvrinExamEventKey = "isOvrinExamEvent";
  static constexpr const char* kLoginChangeNotification = "LoginChange";
  static constexpr const char* kCourseProcessChangeNotification = "CourseCenter_courseProcessChange";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  // The learning shell on its own (tabs for my courses, Q&A, notes and mine, beside the drawer)
  // below the host's bar, whatever study home is registered.
  static constexpr const char* kStudyTabsPage = "studyTabs";
  static constexpr const char* kStudyHomeClass = "ZUQStudyVC";
  static constexpr const char* kCourseClass = "CourseMainViewController";
  static constexpr const char* kTrainClass = "TrainInfoViewController";
  static constexpr const char* kJobClass = "JobInfoViewController";
  static constexpr const char* kMyStudyClass = "MyStudyViewController";
  static constexpr const char* kPublicCourseClass = "SingleCourseViewController";

  std::string className() const override { return "Elearning2Component"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;
  using KQPComponentBase::goPage;
  // Pushes "courseInfo", "trainInfo", "myStudy", "studyTabs" and the main page on the navigation controller
  // of the screen under "KEY_CMP_SRC_CONTROLLER"; other pages, or no source screen, show nothing.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  void afterInit() override;
  void logInEvent(const plat::Value& param) override;
  // The app's sign-out ends the e-learning sign-in too: the next person on the phone must find
  // nothing of it (token, user record, remembered password).
  void logOutEvent(const plat::Value& param) override;

  // Every field of the host exercise is replaced (an absent parameter clears it); then
  // "isOvrinExamEvent" is set. Answers null.
  plat::Value receive_exam_event(const plat::Value& caller, const plat::Value& param);

  // The study home: the class "ZUQStudyVC" when it is there, else the learning shell.
  static std::shared_ptr<plat::ViewController> makeStudyHome();
  // The learning shell: the tab screen inside the drawer container.
  static std::shared_ptr<plat::ViewController> makeStudyTabs();
};
