#pragma once
// The recording overlay's resources: its bundle "QYVAudioRecordingViewBundle.bundle" (the main
// bundle's resources when the folder is missing), its images by "QYVAudioRecordingViewBundle.bundle/<file>"
// and its localised texts (a missing text shows its key).

#include <string>

#include "platform/image/Image.h"

class QYVAudioRecordingViewLogic {
 public:
  static constexpr const char* kBundleName = "QYVAudioRecordingViewBundle";

  // Found once; resetBundle forgets it (tests that change the resources).
  static std::string resourceBundle();
  static void resetBundle();

  static std::string localizedString(const std::string& key);
  static plat::Image imageNamed(const std::string& file);
};
