#pragma once
// The IM UI fills its bundle's format texts with the platform's rule (platform/base/TextFormat.h).

#include "platform/base/TextFormat.h"

namespace imui {

using plat::formatText;

}  // namespace imui
