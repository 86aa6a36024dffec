/*
 * Answers each question from the server body that vxr_VQJErrorInfo finds, and from the error's own
 * number or text only when there is no body.
 */
#include "rest/NSError+VXRHelper.h"

std::shared_ptr<VXRExtraErrorInfo> vxr_VQJErrorInfo(const plat::Error& error) {
  return VXRExtraErrorInfo::fromError(error);
}

bool vxr_isVQJError(const plat::Error& error) {
  return vxr_VQJErrorInfo(error) != nullptr;
}

std::optional<std::string> vxr_localizedDescription(const plat::Error& error) {
  if (const auto info = vxr_VQJErrorInfo(error)) {
    if (info->message.empty()) return std::nullopt;
    return info->message;
  }
  return error.localizedDescription();
}

std::optional<std::string> vxr_errorCode(const plat::Error& error) {
  if (const auto info = vxr_VQJErrorInfo(error)) {
    if (info->code.empty()) return std::nullopt;
    return info->code;
  }
  return std::to_string(error.code);
}

bool vxr_errorCodeHasSuffix(const plat::Error& error, std::string_view code) {
  // Each text ends with the empty one, so without this line any error that has a code would match.
  if (code.empty()) return false;
  const auto received = vxr_errorCode(error);
  return received && received->ends_with(code);
}
