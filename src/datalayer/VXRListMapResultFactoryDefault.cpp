/*
 * Gives each caller a new result object holding its own list of rows, so adding or removing rows
 * in the source list later does not change the result.
 */
#include "datalayer/VXRListMapResultFactoryDefault.h"

#include "datalayer/VXRListMapResult.h"

std::shared_ptr<VXRListMapResult> VXRListMapResultFactoryDefault::makeListResult() const {
  return std::make_shared<VXRListMapResult>();
}

std::shared_ptr<VXRListMapResult> VXRListMapResultFactoryDefault::makeListResultWithDbResultSet(
    const sqlite::Rows& rows) const {
  return std::make_shared<VXRListMapResult>(rows);
}

std::shared_ptr<VXRListMapResult> VXRListMapResultFactoryDefault::makeListResultWithList(
    const plat::Value::Array& rows) const {
  return std::make_shared<VXRListMapResult>(rows);
}

std::shared_ptr<VXRListMapResult> VXRListMapResultFactoryDefault::makeListResultWithMap(
    const plat::Value&) const {
  // A caller working through the factory interface has to check for null before using the result.
  return nullptr;
}
