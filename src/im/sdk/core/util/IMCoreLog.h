#pragma once
// Log lines of the IM core: every line goes through ZXULog behind its level test and begins with
// the core's tag. Never pass access tokens, nonces, MAC values or session keys.

#include "foundation/ZXULog.h"

#define IM_CORE_LOG_ERROR(format, ...) ZXU_LOG_ERROR("[im.core.jw] " format __VA_OPT__(, ) __VA_ARGS__)
#define IM_CORE_LOG_WARN(format, ...) ZXU_LOG_WARN("[im.core.jw] " format __VA_OPT__(, ) __VA_ARGS__)
#define IM_CORE_LOG_INFO(format, ...) ZXU_LOG_INFO("[im.core.jw] " format __VA_OPT__(, ) __VA_ARGS__)
#define IM_CORE_LOG_DEBUG(format, ...) ZXU_LOG_DEBUG("[im.core.jw] " format __VA_OPT__(, ) __VA_ARGS__)
