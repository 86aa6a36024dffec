#pragma once
// What the outputs of a capture session share: the session they belong to and their
// connections. A connection carries one medium from the session's input to the output (or to a
// preview layer) and holds what the platform lets a client choose for it: enabled, video
// stabilisation, orientation and mirroring.

#include <memory>
#include <mutex>
#include <string>

#include "platform/base/Guarded.h"
#include "platform/base/Object.h"

namespace plat {

class CaptureSession;

class CaptureConnection : public Object {
 public:
  enum class VideoOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };
  // The platform's stabilisation modes; -1 lets the system choose.
  static constexpr long kStabilizationModeOff = 0;
  static constexpr long kStabilizationModeStandard = 1;
  static constexpr long kStabilizationModeCinematic = 2;
  static constexpr long kStabilizationModeAuto = -1;

  explicit CaptureConnection(std::string mediaType) : mediaType_(std::move(mediaType)) {}
  std::string className() const override { return "AVCaptureConnection"; }
  const std::string& mediaType() const { return mediaType_; }

  bool isEnabled() const { return fields_.get(&Fields::enabled); }
  void setEnabled(bool enabled) { fields_.set(&Fields::enabled, enabled); }
  // Video connections offer stabilisation, orientation and mirroring; audio ones none of them.
  bool isVideoStabilizationSupported() const { return isVideo(); }
  long preferredVideoStabilizationMode() const { return fields_.get(&Fields::stabilizationMode); }
  void setPreferredVideoStabilizationMode(long mode);
  bool enablesVideoStabilizationWhenAvailable() const {
    return fields_.get(&Fields::stabilizationWhenAvailable);
  }
  void setEnablesVideoStabilizationWhenAvailable(bool on);
  bool isVideoOrientationSupported() const { return isVideo(); }
  VideoOrientation videoOrientation() const { return fields_.get(&Fields::orientation); }
  void setVideoOrientation(VideoOrientation orientation);
  bool isVideoMirroringSupported() const { return isVideo(); }
  bool isVideoMirrored() const { return fields_.get(&Fields::mirrored); }
  void setVideoMirrored(bool mirrored);

 private:
  bool isVideo() const;
  struct Fields {
    bool enabled = true;
    long stabilizationMode = kStabilizationModeOff;
    bool stabilizationWhenAvailable = false;
    VideoOrientation orientation = VideoOrientation::LandscapeRight;
    bool mirrored = false;
  };
  const std::string mediaType_;
  Guarded<Fields> fields_;
};

using CaptureConnectionPtr = std::shared_ptr<CaptureConnection>;

class CaptureOutput : public Object {
 public:
  std::string className() const override { return "AVCaptureOutput"; }
  // The output's connection for the medium: present once the output belongs to a session that
  // has an input of that medium.
  virtual CaptureConnectionPtr connectionWithMediaType(const std::string& mediaType) const;
  std::shared_ptr<CaptureSession> session() const;

 protected:
  friend class CaptureSession;
  // Called by the session when the output is added (and with null when it is removed).
  virtual void setSession(const std::shared_ptr<CaptureSession>& session);

 private:
  Guarded<std::weak_ptr<CaptureSession>> session_;
};

using CaptureOutputPtr = std::shared_ptr<CaptureOutput>;

}  // namespace plat
