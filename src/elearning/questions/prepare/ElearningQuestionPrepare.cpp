/*
 * Fills two shared registries under the same text, "AnswerPrepareViewController": the nib registry
 * gets the function that builds the layout, the class factory gets the class.
 */
#include "elearning/questions/prepare/ElearningQuestionPrepare.h"

#include "appframework/NibRegistry.h"
#include "elearning/questions/prepare/AnswerPrepareViewController.h"
#include "platform/base/ClassFactory.h"

void ElearningQuestionPrepare::start() {
  appfw::NibRegistry::shared().registerNib(AnswerPrepareViewController::kNibName,
                                           &AnswerPrepareViewController::buildNib);
  plat::ClassFactory::shared().registerClass<AnswerPrepareViewController>("AnswerPrepareViewController");
}
