#pragma once
// The callbacks of the microblog services. For one request exactly one of them runs, once, on
// the main queue; only a cached timeline read may answer twice (its cached page, then the
// server's page or failure).

#include <functional>

#include "platform/base/Error.h"

template <class T>
using MicroblogSuccess = std::function<void(const T& result)>;
using MicroblogFailure = std::function<void(const plat::Error& error)>;
