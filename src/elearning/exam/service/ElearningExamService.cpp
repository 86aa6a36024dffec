/*
 * Adds the exam data and response classes to the shared class registry, so that a class named only
 * by text, such as "ExamEntity" in a property table or a model's kResponseClass, has an entry
 * there.
 */
#include "elearning/exam/service/ElearningExamService.h"

#include "appframework/ActiveObject.h"
#include "elearning/exam/service/ExamEntity.h"
#include "elearning/exam/service/ExamFinishData.h"
#include "elearning/exam/service/ExamStartData.h"
#include "elearning/exam/service/GetExamRespone.h"
#include "elearning/exam/service/SaveExamAnswerData.h"

void ElearningExamService::start() {
  auto& classes = appfw::ActiveClassRegistry::shared();
  classes.add<ExamStartData>();
  classes.add<ExamStartRespone>();
  classes.add<ExamFinishData>();
  classes.add<ExamFinishRespone>();
  classes.add<SaveExamAnswerData>();
  classes.add<SaveExamAnswerRespone>();
  classes.add<ExamEntity>();
  classes.add<ExamListRespone>();
  classes.add<GetExamRespone>();
}
