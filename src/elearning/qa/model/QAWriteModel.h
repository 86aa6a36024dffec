#pragma once
// The base of the question-and-answer writes: each names its answer class in load, replaces a
// running write of that class and keeps nothing; screens read only the call's state. A write
// the service refuses inside its answer fails (QAWriteEntity).

#include <string>
#include <vector>

#include "elearning/shell/core/BaseModel.h"

class QAWriteModel : public BaseModel {
 protected:
  QAWriteModel() = default;
  // Cancels running writes of this model's answer class and sends the parameters (name, value;
  // null values left out) to the path.
  void sendWrite(const std::string& path, const std::vector<std::pair<std::string, plat::Value>>& params);
};

// Asks a question: "v3/<project>/<target>/<course>/quiz/create" with "catalogId" and "content";
// for study target 2 "v6/<project>/0/<course>/quiz/create" and "targetType" "other" as well.
// The target is the given one unless it is absent or "0", then the current study target.
class MYQACreateModel : public QAWriteModel {
 public:
  static constexpr const char* kResponseClass = "EntityCreateQuiz";
  std::string modelClassName() const override { return "MYQACreateModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }

  // Sends nothing and answers false when the course id is not a plain decimal id or the text is
  // longer than a question may be (TextLimit).
  bool CreateQuizData(const plat::Value& catalogId, const std::string& content, const plat::Value& courseId,
                      const std::optional<std::string>& inTargetId);
};

// Follows up a question: "v1/<project>/quiz/pursuecreate" with "quizId" and "content".
class PursueQuizModel : public QAWriteModel {
 public:
  static constexpr const char* kResponseClass = "EntityPursueQuiz";
  std::string modelClassName() const override { return "PursueQuizModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }

  // Sends nothing and answers false for a text longer than an answer may be (TextLimit).
  bool PursueQuizData(const plat::Value& quizId, const std::string& content);
};

// Edits a question or reply: "v3/<project>/quiz/update" with "id", "content" and "isReply"
// ("true" for a reply, "false" for a question).
class QAChangeModel : public QAWriteModel {
 public:
  static constexpr const char* kResponseClass = "EntityQAChange";
  std::string modelClassName() const override { return "QAChangeModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }

  // Sends nothing and answers false for a text longer than a reply or a question may be.
  bool changeData(const plat::Value& id, const std::string& content, const std::string& isReply);
};

// Deletes a question or reply: "v3/<project>/quiz/delete" with "id" and "isReply".
class QADeleteModel : public QAWriteModel {
 public:
  static constexpr const char* kResponseClass = "EntityQADelete";
  std::string modelClassName() const override { return "QADeleteModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }

  void deleteData(const plat::Value& id, const std::string& isReply);
};
