#pragma once
// The praise strip's list as one shared object: the detail page, its praise row and the list
// page see the same latest praises and counter.

#include <string>

#include "platform/base/Object.h"
#include "social/interaction/CmtIrtInterActionModels.h"

class PostPraiseListData : public plat::Object {
 public:
  PostPraiseListData() = default;
  explicit PostPraiseListData(CmtIrtInterActionList value) : list(std::move(value)) {}
  std::string className() const override { return "CmtIrtInterActionList"; }

  CmtIrtInterActionList list;
};
