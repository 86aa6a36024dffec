/*
 * Declares the properties through which the answer with the enrollable trains is read, at three
 * nested levels: body, page and row. The levels are tied by class names written as text: Data
 * names the page class and Items the row class. Each description is built on the first call of its
 * activeClass and shared from then on.
 */
#include "elearning/training/model/EnrollTrainList.h"

using appfw::PropertyKind;

const appfw::ActiveClass& EnrollTrainList3::activeClass() {
  // The names have to equal the strings the accessors pass to value(); renaming one side alone
  // would break the read.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EnrollTrainList3>("EnrollTrainList3", &ActiveObject::activeClass(),
                                               {{"TrainId", PropertyKind::Number},
                                                {"TrainTitle", PropertyKind::Text},
                                                {"TargetId", PropertyKind::Number},
                                                {"TargetTitle", PropertyKind::Text},
                                                {"TrainTypeName", PropertyKind::Text},
                                                {"EnrollBegin", PropertyKind::Text},
                                                {"EnrollEnd", PropertyKind::Text},
                                                {"PassHour", PropertyKind::Number},
                                                {"CanEnrollOnMobile", PropertyKind::Number},
                                                {"AllowEnroll", PropertyKind::Number},
                                                {"Price", PropertyKind::Number},
                                                {"NeedAudit", PropertyKind::Number},
                                                {"TargetRemark", PropertyKind::Text},
                                                {"TrainRemarks", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& EnrollTrainList2::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EnrollTrainList2>(
      "EnrollTrainList2", &ActiveObject::activeClass(),
      {{"Items", PropertyKind::List, "EnrollTrainList3"}, {"TotalCount", PropertyKind::Number}});
  return cls;
}

std::vector<std::shared_ptr<EnrollTrainList3>> EnrollTrainList2::Items() const {
  std::vector<std::shared_ptr<EnrollTrainList3>> list;
  // Entries that don't convert to a row are left out and the rest keep their order, so the result
  // can be shorter than the server's list: three entries with one unusable give two rows.
  for (const auto& item : value("Items").arrayItems())
    if (auto train = item.as<EnrollTrainList3>()) list.push_back(std::move(train));
  return list;
}

const appfw::ActiveClass& EnrollTrainList1::activeClass() {
  // The parent is ResponeActiveObject here, not ActiveObject as for the page and the row, because
  // this class is the response itself.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EnrollTrainList1>("EnrollTrainList1", &ResponeActiveObject::activeClass(),
                                               {{"Data", PropertyKind::Record, "EnrollTrainList2"}});
  return cls;
}
