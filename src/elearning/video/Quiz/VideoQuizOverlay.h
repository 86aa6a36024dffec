#pragma once
// What the player screen asks of its quiz overlay, which it creates by the class name "QuizView"
// when it opens one (nothing opens without that class). The overlay shares the screen's answer
// list: answers it commits are seen by the screen's next check.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/View.h"

class VideoQuizOverlay : public plat::View {
 public:
  static constexpr const char* kClassName = "QuizView";
  enum QuestionMode : long long { kAnswerMode = 1, kReviewMode = 2 };
  // The answers given for the video ({"QuestionId": .., answer}), shared with the screen.
  using AnswerList = std::shared_ptr<std::vector<plat::Value>>;

  explicit VideoQuizOverlay(plat::Rect frame = {}) : plat::View(frame) {}

  virtual void setTargetId(const plat::Value& /*targetId*/) {}
  virtual void setCourseId(const plat::Value& /*courseId*/) {}
  virtual void setSerialId(const std::string& /*serialId*/) {}
  virtual void setQuestionIdArr(const std::vector<std::string>& questionIds, AnswerList answers,
                                long long questionMode) = 0;
  virtual void showQuestionAtIndex(long long index) = 0;
  virtual void refreshLayout(bool portrait) = 0;
  virtual void unloadData() = 0;
};
