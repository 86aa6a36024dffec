#pragma once
// What a screen or script reads from a data layer: one binding for all its data sources and the
// fields of the current row of a named data source ("category").

#include <string>

#include "platform/base/Value.h"

class VXRIDataLayer {
 public:
  virtual ~VXRIDataLayer() = default;

  virtual void bindArguments(const plat::Value& arguments) = 0;
  // The stored field name behind a field of the named data source's result.
  virtual std::string nameForField(const std::string& field, const std::string& category) = 0;
  // The field's text in the current row of the named data source's result.
  virtual std::string valueForField(const std::string& field, const std::string& category) = 0;
  // The field's text split at every "|": an array of texts; null when the text is empty.
  virtual plat::Value pathForField(const std::string& field, const std::string& category) = 0;
  // The field's action; layers that keep no actions answer null.
  virtual plat::Value actionForField(const std::string& /*field*/, const std::string& /*category*/) {
    return {};
  }
};
