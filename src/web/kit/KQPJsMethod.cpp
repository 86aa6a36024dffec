/*
 * Converts between page names and native selectors by adding or removing the parameter suffix,
 * keeping both forms in one value whose setters write them together.
 */
#include "web/kit/KQPJsMethod.h"

KQPJsMethod KQPJsMethod::methodWithOriginMethod(const std::string& origin) {
  KQPJsMethod method;
  method.setOriginMethod(origin);
  return method;
}

KQPJsMethod KQPJsMethod::methodWithRealMethod(const std::string& real) {
  KQPJsMethod method;
  method.setRealMethod(real);
  return method;
}

std::string KQPJsMethod::realMethodWithOriginMethod(const std::string& origin) {
  return origin.find(kParamSuffix) == std::string::npos ? origin + kParamSuffix : origin;
}

std::string KQPJsMethod::originMethodWithRealMethod(const std::string& real) {
  std::string origin = real;
  const std::string suffix = kParamSuffix;
  // The search resumes at the erased position, so back-to-back suffixes go too:
  // "goPage:param::param:" becomes "goPage:param:", then "goPage".
  for (auto at = origin.find(suffix); at != std::string::npos; at = origin.find(suffix, at))
    origin.erase(at, suffix.size());
  return origin;
}

void KQPJsMethod::setOriginMethod(const std::string& origin) {
  originMethod_ = origin;
  realMethod_ = realMethodWithOriginMethod(origin);
}

// The selector is kept as given: "close" stays "close" here, while setOriginMethod("close") gives
// "close:param:".
void KQPJsMethod::setRealMethod(const std::string& real) {
  realMethod_ = real;
  originMethod_ = originMethodWithRealMethod(real);
}
