#pragma once
// Facts about the device the app runs on. On Linux there is no phone to ask, so every fact is a
// setting with a plausible default; tests set the ones they depend on.

#include <string>
#include <vector>

#include "platform/base/Guarded.h"

namespace plat {

struct DeviceFacts {
  enum class Idiom { Phone, Pad };
  // The platform's video-capture authorisation, with its numeric values.
  enum class CameraAuthorization { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
  std::string name = "Campus Device";  // the user's name for the device
  std::string model = "iPhone";
  std::string localizedModel = "iPhone";
  std::string machine = "iPhone9,1";  // hardware model identifier
  std::string systemName = "iOS";
  std::string systemVersion = "10.3.1";
  std::string identifierForVendor = "00000000-0000-4000-8000-000000000000";
  Idiom idiom = Idiom::Phone;
  // The user's preferred languages, most preferred first ("zh-Hans-CN", "en-US", ...).
  std::vector<std::string> preferredLanguages = {"zh-Hans-CN"};
  std::string localeIdentifier = "zh_CN";
  std::string timeZone = "Asia/Shanghai";
  // The main screen in points, and its scale.
  double screenWidth = 375;
  double screenHeight = 667;
  double screenScale = 2;
  // Whether the main screen reports a current mode (its pixel size: points times scale).
  bool screenHasCurrentMode = true;
  CameraAuthorization cameraAuthorization = CameraAuthorization::Authorized;
  // Older systems have no authorisation query at all.
  bool hasCameraAuthorizationQuery = true;
  // The back camera: whether there is one, whether it has a torch, and the sized capture presets
  // it accepts (the platform's preset names; the high, medium and low presets always work).
  bool hasVideoCamera = true;
  bool cameraHasTorch = true;
  // A front camera (no torch, no flash) beside the back one.
  bool hasFrontCamera = true;
  std::vector<std::string> cameraPresets = {"AVCaptureSessionPreset1920x1080",
                                            "AVCaptureSessionPreset1280x720", "AVCaptureSessionPreset640x480",
                                            "AVCaptureSessionPresetiFrame960x540"};
  // The radio access technology of the mobile network ("" when unknown).
  std::string radioAccessTechnology = "CTRadioAccessTechnologyLTE";
  std::string carrierName = "";
  long long physicalMemory = 2LL * 1024 * 1024 * 1024;
  long long diskCapacity = 32LL * 1024 * 1024 * 1024;
  long long diskFree = 16LL * 1024 * 1024 * 1024;
  // The battery level from 0 to 1; -1 when it cannot be read.
  double batteryLevel = -1;
  // The process's CPU use as a fraction of one core (the sum over its busy threads).
  double processCpuFraction = 0;
  // The virtual-memory statistics of the host: the page size in bytes and the page counts.
  long long vmPageSize = 4096;
  long long vmActivePages = 131072;
  long long vmWiredPages = 65536;
  long long vmInactivePages = 65536;
  long long vmFreePages = 262144;
};

class Device {
 public:
  // A copy of the current facts (thread-safe).
  static DeviceFacts current();
  // One of the current facts, copied alone (thread-safe). Reading one fact, as most callers do,
  // copies none of the others' texts.
  template <class M>
  static M current(M DeviceFacts::*fact) {
    return facts_.get(fact);
  }
  // What `fn` makes of the current facts, read under their lock; `fn` must not call out.
  template <class Fn>
  static auto read(Fn&& fn) {
    return facts_.with([&](const DeviceFacts& facts) { return fn(facts); });
  }
  static void set(DeviceFacts facts);
  // The facts with what the machine running the app says of itself: its hardware code (the
  // `uname` machine, e.g. "x86_64") and, as the model a person reads, its system ("Linux"), so
  // that what names the device names this one rather than a phone it is not.
  static DeviceFacts describingHost(DeviceFacts facts);
  // Back to the defaults (tests).
  static void reset();

 private:
  static Guarded<DeviceFacts> facts_;
};

}  // namespace plat
