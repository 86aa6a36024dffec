/*
 * Fills the process-wide class registry with the training data objects, one add per class, in a
 * straight pass without conditions or results. The included headers supply the complete types that
 * the adds take as template arguments. It has to run before the first training request or load
 * from the object store, since both look these classes up by name.
 */
#include "elearning/training/model/TrainingModels.h"

#include "elearning/training/model/AreaInfo.h"
#include "elearning/training/model/DepartmentClassEntity.h"
#include "elearning/training/model/EnrollClassEntity.h"
#include "elearning/training/model/EnrollFieldList.h"
#include "elearning/training/model/EnrollInfoLast.h"
#include "elearning/training/model/EnrollTrainList.h"
#include "elearning/training/model/EnrollTrainSave.h"
#include "elearning/training/model/EntityAutheList.h"
#include "elearning/training/model/ExamRankEntity.h"
#include "elearning/training/model/ProjectRankZem.h"
#include "elearning/training/model/TrainAuthEntity.h"
#include "elearning/training/model/TrainLearnerEntity.h"
#include "elearning/training/model/TrainRemindEntity.h"

void TrainingModels::start() {
  auto& classes = appfw::ActiveClassRegistry::shared();
  // Each class is given as a type, and nothing ties it to the code that later asks for it by text:
  // a class left out here still compiles and is missed only when its name is looked up.
  classes.add<UserEnrollInfo>();
  classes.add<TraineeExtendInfo>();
  classes.add<EnrollInfoLast1>();
  classes.add<EnrollInfoLast2>();
  classes.add<EnrollTrainSave>();
  classes.add<EnrollTrainSaveEntity>();
  classes.add<TrainAuthEntity>();
  classes.add<TrainAuthListResponse>();
  // TrainRemindModel names its response class by the text "TrainRemindEntity1" and its stored list
  // by "TrainRemindEntity3", so renaming either class means changing those texts as well.
  classes.add<TrainRemindEntity1>();
  classes.add<TrainRemindEntity2>();
  classes.add<TrainRemindEntity3>();
  classes.add<RemindStateChangeEntity>();
  classes.add<LearnRankItemZem>();
  classes.add<ProjectRankZem>();
  classes.add<AreaInfoVersion1>();
  classes.add<AreaInfoVersion2>();
  classes.add<AreaInfoArrayList1>();
  classes.add<AreaInfoArrayLists>();
  classes.add<AreaInfoProvArrayList>();
  classes.add<AreaInfoCityArrayList>();
  classes.add<AreaInfoDistArrayList>();
  classes.add<EnrollTrainList1>();
  classes.add<EnrollTrainList2>();
  classes.add<EnrollTrainList3>();
  classes.add<EntityAutheList3>();
  classes.add<EntityAutheList2>();
  classes.add<EntityAutheList1>();
  classes.add<EntityCourseAutheList2>();
  classes.add<EntityCourseAutheList1>();
  classes.add<EnrollClassEntity>();
  classes.add<EnrollClassList>();
  classes.add<DepartmentClassDepartments>();
  classes.add<DepartmentClassChildren>();
  classes.add<DepartmentClassEntity>();
  classes.add<DepartmentClassList>();
  classes.add<ExamRankItemEntity>();
  classes.add<ExamRankEntity>();
  classes.add<TrainLearnerDetailEntity>();
  classes.add<TrainLearnerEntity>();
  classes.add<EnrollFieldList1>();
  classes.add<EnrollFieldList2>();
  classes.add<ProjectOptionalFieldInfo>();
  classes.add<ProjectCustomRegInfo>();
  classes.add<TrainCustomRegInfo>();
}
