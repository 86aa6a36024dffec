#pragma once
// How the public-account pages carry an account through the cell-handler chains (whose row data
// is a plat::Value): the account info as the object of the value, and back.

#include <memory>

#include "im/ui/common/IPublicAccountInfo.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

// An info that is no plat::Object travels as null, like a row without an account.
inline plat::Value publicAccountRow(const IPublicAccountInfoPtr& info) {
  return plat::Value(std::dynamic_pointer_cast<plat::Object>(info));
}

// Null for a row that holds no account.
inline IPublicAccountInfoPtr publicAccountOfRow(const plat::Value& row) {
  return row.as<IPublicAccountInfo>();
}
