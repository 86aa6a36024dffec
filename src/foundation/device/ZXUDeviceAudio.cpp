#include <algorithm>

#include "foundation/device/ZXUDeviceHelper.h"
#include "platform/media/AudioSession.h"

bool zxu_canRecord() {
  const auto session = plat::AudioSession::sharedInstance();
  using Permission = plat::AudioSession::RecordPermission;
  if (session->recordPermission() == Permission::Undetermined) {
    // Asking is what shows the user the question; the answer may come after this returns.
    session->requestRecordPermission(nullptr);
  }
  return session->recordPermission() != Permission::Denied;
}

bool zxu_isHeadsetPluggedIn() {
  const auto outputs = plat::AudioSession::sharedInstance()->currentRoute().outputs;
  return std::any_of(outputs.begin(), outputs.end(), [](const plat::AudioSession::Port& port) {
    return port.portType == plat::AudioSession::kPortHeadphones;
  });
}
