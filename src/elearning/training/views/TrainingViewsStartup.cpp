/*
 * Runs the registration of five cell classes, so that their layouts can be found by resource name;
 * it has to come before the first such cell is loaded.
 */
#include "elearning/training/views/TrainingViewsStartup.h"

#include "elearning/training/views/CourseChooseInfoCell.h"
#include "elearning/training/views/CourseInfoCell.h"
#include "elearning/training/views/TrainListTableViewCell.h"
#include "elearning/training/views/ZUQExamRankCell.h"
#include "elearning/training/views/ZUQTrainLearnersTableViewCell.h"

void trainingViewsStartup() {
  ZUQExamRankCell::registerNib();
  TrainListTableViewCell::registerNib();
  CourseInfoCell::registerNib();
  CourseChooseInfoCell::registerNib();
  ZUQTrainLearnersTableViewCell::registerNib();
}
