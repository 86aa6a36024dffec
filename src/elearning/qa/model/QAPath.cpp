/*
 * Supplies the variable pieces of the request paths, the project, a value or the study target;
 * callers add the slashes between them.
 */
#include "elearning/qa/model/QAPath.h"

#include <algorithm>
#include <cctype>

#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/CommonData.h"
#include "platform/net/URLEncoding.h"

std::string QAPath::project() {
  return plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId);
}

std::string QAPath::segment(const plat::Value& value) {
  return plat::percentEscapePathSegment(value.stringValue());
}

std::int64_t QAPath::currentStudyTarget() {
  return CommonData::sharedInstance()->getLastStudyTargetId().integerValue();
}

bool QAPath::isDecimalId(const std::string& text) {
  // The empty check is needed because all_of holds for an empty range.
  return !text.empty() && text.size() <= 19 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}
