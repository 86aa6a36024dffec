/*
 * Registers the record and response classes of the question service with the shared class
 * registry. Models and properties refer to such classes by name, as BestResultModel does with
 * "BestResultResponse", so start() belongs before the first request. A new response class needs
 * its own line here, and so does an entity it names.
 */
#include "elearning/questions/service/ElearningQuestionService.h"

#include "appframework/ActiveObject.h"
#include "elearning/questions/records/CQuestionCard.h"
#include "elearning/questions/service/BestResultEntity.h"
#include "elearning/questions/service/CPaperPart.h"
#include "elearning/questions/service/EntityExamFinashList.h"
#include "elearning/questions/service/ExerciseFinishData.h"
#include "elearning/questions/service/ExerciseStartData.h"
#include "elearning/questions/service/ExerciseStatusData.h"
#include "elearning/questions/service/GetQuestionRespone.h"
#include "elearning/questions/service/SaveAnswerData.h"

void ElearningQuestionService::start() {
  auto& classes = appfw::ActiveClassRegistry::shared();
  // The card registers itself through its own function; CPaperPart lists hold such cards once they
  // form an answer card.
  CQuestionCard::registerActiveClass();
  classes.add<CPaperPart>();
  classes.add<ExerciseStatusData>();
  classes.add<ExerciseStatusRespone>();
  classes.add<ExerciseStartData>();
  classes.add<ExerciseStartRespone>();
  classes.add<ExerciseFinishData>();
  classes.add<ExerciseFinishRespone>();
  classes.add<BestResultEntity>();
  classes.add<BestResultResponse>();
  classes.add<SaveAnswerData>();
  classes.add<SaveAnswerRespone>();
  classes.add<GetQuestionRespone>();
  classes.add<EntityExamFinashList1>();
  classes.add<EntityExamFinashList2>();
  classes.add<EntityExamFinashData>();
}
