/*
 * Registers the two screens under the names their className() returns, so start() has to run
 * before anything asks the factory for either by name.
 */
#include "elearning/questions/screens/ElearningQuestionScreens.h"

#include "elearning/questions/screens/ExerciseInstructionViewController.h"
#include "elearning/questions/screens/QuestionCardViewController.h"
#include "platform/base/ClassFactory.h"

void ElearningQuestionScreens::start() {
  auto& factory = plat::ClassFactory::shared();
  factory.registerClass<ExerciseInstructionViewController>("ExerciseInstructionViewController");
  factory.registerClass<QuestionCardViewController>("QuestionCardViewController");
}
