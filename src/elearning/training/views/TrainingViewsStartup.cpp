#include "elearning/training/views/TrainingViewsStartup.h"

#include "elearning/training/views/ZUQExamRankCell.h"
#include "elearning/training/views/ZUQTrainLearnersTableViewCell.h"

void trainingViewsStartup() {
  ZUQExamRankCell::registerNib();
  ZUQTrainLearnersTableViewCell::registerNib();
}
