#pragma once
// The recording overlay's resources: its bundle "QYVAudioRecordingViewBundle.bundle" (the main
// bundle's resources when the folder is missing), its images by "QYVAudioRecordingViewBundle.bundle/<file>"
// and its localised texts (a missing text shows its key).

#include <string>

#include "platform/image/Image.h"

class QYVAudioRecordingViewLogic {
 public:
  static constexpr const char* kBundleName = "QYVAudioRecordingViewBundle";

  // The app's resources folder, or its "QYVAudioRecordingViewBundle.bundle" when that exists;
  // found once (plat::Bundle::mainSubBundlePathOnce).
  static std::string resourceBundle();

  static std::string localizedString(const std::string& key);
  static plat::Image imageNamed(const std::string& file);
};
