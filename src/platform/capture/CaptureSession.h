#pragma once
// The camera pipeline: a session joins the camera's input to a metadata output that reports the
// machine-readable codes in view. Starting, stopping and interruptions are posted on the default
// notification centre with the session as the object, on the thread that caused them.
//
// There is no camera behind it: what the camera sees is handed to the output with
// deliverMetadataObjects (tests, the screen page), and reaches the output's delegate on its queue
// while the session runs and is not interrupted.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/capture/CaptureDevice.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"

namespace plat {

// Metadata types as the platform names them.
inline constexpr const char* kMetadataObjectTypeQRCode = "org.iso.QRCode";
inline constexpr const char* kMetadataObjectTypeEAN13Code = "org.gs1.EAN-13";
inline constexpr const char* kMetadataObjectTypeEAN8Code = "org.gs1.EAN-8";
inline constexpr const char* kMetadataObjectTypeCode128Code = "org.iso.Code128";
inline constexpr const char* kMetadataObjectTypeCode39Code = "org.iso.Code39";
inline constexpr const char* kMetadataObjectTypePDF417Code = "org.iso.PDF417";
inline constexpr const char* kMetadataObjectTypeAztecCode = "org.iso.Aztec";
inline constexpr const char* kMetadataObjectTypeDataMatrixCode = "org.iso.DataMatrix";
inline constexpr const char* kMetadataObjectTypeFace = "face";

// One thing the camera found: a machine-readable code (with its text, which may be missing) or
// another kind of metadata such as a face.
struct MetadataObject {
  std::string type;
  std::optional<std::string> stringValue;

  static MetadataObject code(std::string type, std::optional<std::string> text) {
    return {std::move(type), std::move(text)};
  }
  bool isMachineReadableCode() const;
};

class CaptureMetadataOutput;

class CaptureMetadataOutputObjectsDelegate {
 public:
  virtual ~CaptureMetadataOutputObjectsDelegate() = default;
  virtual void captureOutputDidOutputMetadataObjects(CaptureMetadataOutput& output,
                                                     const std::vector<MetadataObject>& objects) = 0;
};

class CaptureSession;

class CaptureMetadataOutput : public Object {
 public:
  CaptureMetadataOutput();
  std::string className() const override { return "AVCaptureMetadataOutput"; }

  // The delegate is held weakly and called on the queue.
  void setMetadataObjectsDelegate(std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate,
                                  DispatchQueuePtr queue);
  // Every type the output can report once it belongs to a session with a camera input; none before.
  std::vector<std::string> availableMetadataObjectTypes() const;
  std::vector<std::string> metadataObjectTypes() const;
  // Types the output cannot report are dropped.
  void setMetadataObjectTypes(std::vector<std::string> types);
  // The part of the picture searched, normalised (x along the picture's long side); the whole
  // picture until set.
  Rect rectOfInterest() const;
  void setRectOfInterest(const Rect& rect);

  // What the camera sees now: the objects of the requested types, in order, go to the delegate
  // on its queue while the session runs. Answers whether a delivery was queued.
  bool deliverMetadataObjects(const std::vector<MetadataObject>& objects);

 private:
  friend class CaptureSession;
  void setSession(const std::shared_ptr<CaptureSession>& session);

  mutable std::mutex mutex_;
  std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate_;
  DispatchQueuePtr queue_;
  std::vector<std::string> types_;
  Rect rectOfInterest_{0, 0, 1, 1};
  std::weak_ptr<CaptureSession> session_;
};

class CaptureSession : public Object {
 public:
  static constexpr const char* kDidStartRunningNotification = "AVCaptureSessionDidStartRunningNotification";
  static constexpr const char* kDidStopRunningNotification = "AVCaptureSessionDidStopRunningNotification";
  static constexpr const char* kWasInterruptedNotification = "AVCaptureSessionWasInterruptedNotification";
  static constexpr const char* kInterruptionEndedNotification =
      "AVCaptureSessionInterruptionEndedNotification";

  static constexpr const char* kPresetHigh = "AVCaptureSessionPresetHigh";
  static constexpr const char* kPreset1920x1080 = "AVCaptureSessionPreset1920x1080";
  static constexpr const char* kPreset1280x720 = "AVCaptureSessionPreset1280x720";
  static constexpr const char* kPreset640x480 = "AVCaptureSessionPreset640x480";

  std::string className() const override { return "AVCaptureSession"; }

  bool canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const;
  void addInput(std::shared_ptr<CaptureDeviceInput> input);
  bool canAddOutput(const std::shared_ptr<CaptureMetadataOutput>& output) const;
  void addOutput(std::shared_ptr<CaptureMetadataOutput> output);
  bool hasCameraInput() const;

  // The high preset always; the others as the camera accepts them.
  bool canSetSessionPreset(const std::string& preset) const;
  // A preset the camera does not accept leaves the current one.
  void setSessionPreset(const std::string& preset);
  std::string sessionPreset() const;

  // Starting needs a camera input; a session that already runs (or stopped) changes nothing.
  void startRunning();
  void stopRunning();
  bool isRunning() const;
  // The system takes the camera away, and gives it back.
  void interrupt();
  void endInterruption();
  bool isInterrupted() const;

 private:
  void post(const char* name);

  struct State {
    std::vector<std::shared_ptr<CaptureDeviceInput>> inputs;
    std::vector<std::shared_ptr<CaptureMetadataOutput>> outputs;
    std::string preset = kPresetHigh;
    bool running = false;
    bool interrupted = false;
  };
  Guarded<State> state_;
};

// The camera's picture shown in a layer; it draws nothing of its own here.
class CaptureVideoPreviewLayer : public Layer {
 public:
  static constexpr const char* kVideoGravityResizeAspect = "AVLayerVideoGravityResizeAspect";
  static constexpr const char* kVideoGravityResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";
  static constexpr const char* kVideoGravityResize = "AVLayerVideoGravityResize";

  explicit CaptureVideoPreviewLayer(std::shared_ptr<CaptureSession> session) : session_(std::move(session)) {}
  std::string className() const override { return "AVCaptureVideoPreviewLayer"; }
  const std::shared_ptr<CaptureSession>& session() const { return session_; }
  const std::string& videoGravity() const { return gravity_; }
  void setVideoGravity(std::string gravity) { gravity_ = std::move(gravity); }

 private:
  std::shared_ptr<CaptureSession> session_;
  std::string gravity_ = kVideoGravityResizeAspect;
};

}  // namespace plat
