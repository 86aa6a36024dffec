#pragma once
// The default maker of list results: plain VXRListMapResult objects. It makes nothing from a
// single dictionary.

#include "datalayer/VXRIListMapResultFactory.h"

class VXRListMapResultFactoryDefault : public VXRIListMapResultFactory {
 public:
  std::shared_ptr<VXRListMapResult> makeListResult() const override;
  std::shared_ptr<VXRListMapResult> makeListResultWithDbResultSet(const sqlite::Rows& rows) const override;
  std::shared_ptr<VXRListMapResult> makeListResultWithList(const plat::Value::Array& rows) const override;
  // Always nullptr.
  std::shared_ptr<VXRListMapResult> makeListResultWithMap(const plat::Value& map) const override;
};
