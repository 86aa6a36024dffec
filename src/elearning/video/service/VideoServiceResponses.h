#pragma once
// The smaller answers of the video calls: quiz questions (the server's dictionaries, read by
// CQuestion), saved quiz answers, per-video use statistics of a course (plain dictionaries with
// "ResourceId" and "LikeCount") and the like and play counters.

#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class GetVideoQuestionRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};

// One saved quiz answer as the server echoes it; the save itself reads the question engine's
// SaveAnswerRespone, which has the same shape.
class SaveVideoAnswerData : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& QuestionId() const { return value("QuestionId"); }
  const plat::Value& AnswerTime() const { return value("AnswerTime"); }
  const plat::Value& Answers() const { return value("Answers"); }
};

class SaveVideoAnswerRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};

class VideoUseStatListRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Detail() const { return value("Detail"); }
  const plat::Value& Data() const { return value("Data"); }
};

class AddVideoLikeCountRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Result() const { return value("Result"); }
};

class AddVideoPlayCountRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Result() const { return value("Result"); }
};
