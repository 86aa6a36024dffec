#pragma once
// The e-learning suites whose expectations still name the keys of the strings table rather than
// the words a person reads: they run without the shipped tables, so a lookup answers its key. A
// suite leaves the list once it expects the words (and the filled values) its screens show.

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace elearningtest {

inline bool comparesKeysStill() {
  static const std::set<std::string> suites{
      "ExamOnlineInfoTest",       "JobInfoTest",           "MyCourseTableViewTest",
      "MyLearningModelsTest",     "MyLearningStatusTexts", "RankingTest",
      "TrainEnrolmentTest",       "TrainListTest",         "TrainRemindScreenTest",
      "TrainSearchConditionTest",
  };
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return test && suites.count(test->test_suite_name()) > 0;
}

}  // namespace elearningtest
