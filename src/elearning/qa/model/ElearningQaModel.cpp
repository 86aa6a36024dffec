/*
 * Registers the answer and entity classes of the question-and-answer and note models in the shared
 * class registry. It has to run before the first request of these models, because answers are
 * created from a class name, and a name that is not registered cannot be resolved.
 */
#include "elearning/qa/model/ElearningQaModel.h"

#include "elearning/qa/model/EntityFAQSearch1.h"
#include "elearning/qa/model/EntityQAConteList1.h"
#include "elearning/qa/model/EntityQAExpertList.h"
#include "elearning/qa/model/EntityQAList1.h"
#include "elearning/qa/model/LastQaType.h"
#include "elearning/qa/model/NoteEntities.h"
#include "elearning/qa/model/QAWriteEntity.h"

void ElearningQaModel::start() {
  auto& classes = appfw::ActiveClassRegistry::shared();
  classes.add<EntityQAList3>();
  classes.add<EntityQAListMonthCount>();
  classes.add<EntityQAList2>();
  classes.add<EntityQAList1>();
  // Nested classes are registered as well as the answers themselves: EntityQAConteList1 refers to
  // EntityQAConteList2 by name for its Data, and that one to EntityQAConteList3 for its Items.
  classes.add<EntityQAConteList3>();
  classes.add<EntityQAConteList2>();
  classes.add<EntityQAConteList1>();
  classes.add<EntityFAQSearch3>();
  classes.add<EntityFAQSearch2>();
  classes.add<EntityFAQSearch1>();
  classes.add<EntityQAExpertList2>();
  classes.add<EntityQAExpertList>();
  classes.add<EntityQAExpertUid>();
  classes.add<EntityQAExpertUid1>();
  classes.add<QAWriteVerdict>();
  classes.add<QAWriteEntity>();
  classes.add<EntityCreateQuiz>();
  classes.add<EntityPursueQuiz>();
  classes.add<EntityQAChange>();
  classes.add<EntityQADelete>();
  classes.add<LastQaType>();
  classes.add<EntityNoteList3>();
  classes.add<EntityNoteList2>();
  classes.add<EntityNoteList1>();
  classes.add<EntityNoteDelete>();
  classes.add<EntityEditNote>();
  classes.add<EntityAddNote2>();
  classes.add<EntityAddNote1>();
}
