/*
 * Fills the shared registries and plugs two functions into TrainListParts, so that code holding
 * just a SinglePageModel can create the search-condition model and read its groups. The second
 * function undoes the upcast made by the first.
 */
#include "elearning/training/detail/TrainDetailStartup.h"

#include "appframework/ActiveObject.h"
#include "elearning/training/certification/TrainFilterTags.h"
#include "elearning/training/detail/ExamListTableViewCell.h"
#include "elearning/training/detail/TrainInfoViewController.h"
#include "elearning/training/detail/TrainSearchConditionModel.h"
#include "platform/base/ClassFactory.h"

void trainingDetailStartup() {
  appfw::ActiveClassRegistry::shared().add<TrainSearchConditionResponse>();
  auto& classes = plat::ClassFactory::shared();
  classes.registerClass<TrainInfoViewController>(TrainInfoViewController::kClassName);
  classes.registerClass<ExamListTableViewCell>(ExamListTableViewCell::kClassName);

  auto& parts = TrainListParts::shared();
  parts.makeConditions = [](const std::shared_ptr<appfw::MessageResponder>& observer) {
    return std::static_pointer_cast<SinglePageModel>(
        appfw::Model::modelWithObserver<TrainSearchConditionModel>(observer));
  };
  parts.conditionGroups = [](const SinglePageModel& model) {
    // A null pointer is not possible here, but a model of another type or one without items is,
    // and both give an empty list.
    const auto* conditions = dynamic_cast<const TrainSearchConditionModel*>(&model);
    return conditions ? conditions->searchItems().value_or(EntityList<CatalogEntity>{})
                      : EntityList<CatalogEntity>{};
  };
}
