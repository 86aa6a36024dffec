#pragma once
// The base record of the account service's answers.

#include <cstdint>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

struct OZBDataTransferObject : plat::Object {
  std::string className() const override { return "OZBDataTransferObject"; }

  plat::Value userInfo;  // a dictionary, or null
  std::int64_t statusCode = 0;
  std::string message;
};
