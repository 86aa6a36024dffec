#pragma once
// An access object's definition as UCDaoHelper::fillToJsonDic reads it, except that a missing
// file is logged and answers null: the lookups run on queues, and a member without its definition
// fails through its error path (as for an unparsable one) instead of throwing across the queue.

#include <string>

#include "platform/base/Value.h"

plat::Value uc_definitionOrNull(const std::string& bundle, const std::string& name);
