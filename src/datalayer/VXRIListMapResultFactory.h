#pragma once
// Makes the data layer's list results; data sources build their pages through one.

#include <memory>

#include "platform/base/Value.h"

class VXRListMapResult;
namespace sqlite {
class Rows;
}

class VXRIListMapResultFactory {
 public:
  virtual ~VXRIListMapResultFactory() = default;
  virtual std::shared_ptr<VXRListMapResult> makeListResult() const = 0;
  virtual std::shared_ptr<VXRListMapResult> makeListResultWithDbResultSet(const sqlite::Rows& rows) const = 0;
  virtual std::shared_ptr<VXRListMapResult> makeListResultWithList(const plat::Value::Array& rows) const = 0;
  virtual std::shared_ptr<VXRListMapResult> makeListResultWithMap(const plat::Value& map) const = 0;
};
