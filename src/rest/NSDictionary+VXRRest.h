#pragma once
// The language header every REST request carries: {"Accept-Language": "zh-CN" | "id" | "th" |
// "en"} by the device's first preferred language (prefix "zh", "id", "th"; anything else "en").

#include "platform/base/Value.h"

plat::Value getVXRAcceptLanguage();
