/*
 * Turns a failed request's error into screen text by trying connection codes first, then the
 * server's error body, then the error's own description.
 */
#include "rest/VXRErrorText.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRExtraErrorInfo.h"

std::string vxr_errorText(const plat::Error& error, const VXRErrorTexts& texts) {
  switch (error.code) {
    case -1009:
    case -1005:
    case -1004:
    case -1003:
      return texts.localized(texts.noNetworkKey);
    default:
      break;
  }
  std::string text;
  if (const auto body = vxr_VQJErrorInfo(error)) {
    if (std::ranges::find(texts.ownMessageCodes, body->code) != texts.ownMessageCodes.end()) {
      text = body->message;
    } else {
      text = texts.localized(body->code);
      // A lookup that answers its own key counts as untranslated, so a text identical to its code
      // also takes the unknown-error path.
      if (text == body->code) {
        text = plat::formatText(texts.localized(texts.unknownErrorKey), {body->code});
        if (texts.unknownCode) texts.unknownCode(body->code);
      }
    }
  } else if (!error.empty()) {
    text = error.localizedDescription();
  }
  // Blank covers whitespace too, whichever branch produced the text.
  if (texts.emptyMeansNoNetwork && plat::text::isBlank(text)) return texts.localized(texts.noNetworkKey);
  return text;
}
