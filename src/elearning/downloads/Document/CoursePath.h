#pragma once
// The path of a course call of the main service: "v3/<project id>/<target>/<course>/course/<call>",
// each value percent-encoded as one path segment.

#include <string>

#include "platform/base/Value.h"

std::string coursePath(const plat::Value& targetId, const plat::Value& courseId, const std::string& call);
