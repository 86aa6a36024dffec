#pragma once
// The camera pipeline: a session joins the camera's input to a metadata output that reports the
// machine-readable codes in view. Starting, stopping and interruptions are posted on the default
// notification centre with the session as the object, on the thread that caused them.
//
// There is no camera behind it: what the camera sees is handed to the output with
// deliverMetadataObjects (tests, the screen page), and reaches the output's delegate on its queue
// while the session runs and is not interrupted. A running session with data outputs feeds them
// on the clock as the process-wide CaptureFeed says: every frame interval a video frame (of the
// preset's size, upright when the connection is portrait) from the camera input and the audio of
// that interval from the microphone input, stamped with the host time.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/capture/CaptureDataOutput.h"
#include "platform/capture/CaptureDevice.h"
#include "platform/capture/CaptureOutput.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/TimerHandle.h"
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

class CaptureMetadataOutput : public CaptureOutput {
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
  mutable std::mutex mutex_;
  std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate_;
  DispatchQueuePtr queue_;
  std::vector<std::string> types_;
  Rect rectOfInterest_{0, 0, 1, 1};
};

// What the stand-in camera and microphone deliver to the data outputs of a running session.
struct CaptureFeed {
  // Off: nothing is fed on the clock; buffers come only from deliverSampleBuffer.
  bool automatic = true;
  double frameRate = 30;
  // The camera's first frame comes this long after the session started (a camera warming up);
  // the microphone starts at once.
  double videoDelay = 0;
  bool video = true;
  bool audio = true;
  double audioSampleRate = 44100;
  int audioChannels = 1;
  // The picture of each camera (RGBA).
  std::array<std::uint8_t, 4> backColor{90, 110, 130, 255};
  std::array<std::uint8_t, 4> frontColor{200, 160, 140, 255};

  static CaptureFeed current();
  static void set(CaptureFeed feed);
  static void reset();
};

class CaptureSession : public Object {
 public:
  static constexpr const char* kDidStartRunningNotification = "AVCaptureSessionDidStartRunningNotification";
  static constexpr const char* kDidStopRunningNotification = "AVCaptureSessionDidStopRunningNotification";
  static constexpr const char* kWasInterruptedNotification = "AVCaptureSessionWasInterruptedNotification";
  static constexpr const char* kInterruptionEndedNotification =
      "AVCaptureSessionInterruptionEndedNotification";

  static constexpr const char* kPresetHigh = "AVCaptureSessionPresetHigh";
  static constexpr const char* kPresetMedium = "AVCaptureSessionPresetMedium";
  static constexpr const char* kPresetLow = "AVCaptureSessionPresetLow";
  static constexpr const char* kPresetiFrame960x540 = "AVCaptureSessionPresetiFrame960x540";
  static constexpr const char* kPreset1920x1080 = "AVCaptureSessionPreset1920x1080";
  static constexpr const char* kPreset1280x720 = "AVCaptureSessionPreset1280x720";
  static constexpr const char* kPreset640x480 = "AVCaptureSessionPreset640x480";

  CaptureSession() = default;
  ~CaptureSession() override;
  std::string className() const override { return "AVCaptureSession"; }

  // An input is refused when the session holds it already or holds an input of its medium.
  bool canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const;
  void addInput(std::shared_ptr<CaptureDeviceInput> input);
  void removeInput(const std::shared_ptr<CaptureDeviceInput>& input);
  std::vector<std::shared_ptr<CaptureDeviceInput>> inputs() const;
  bool canAddOutput(const CaptureOutputPtr& output) const;
  void addOutput(CaptureOutputPtr output);
  void removeOutput(const CaptureOutputPtr& output);
  std::vector<CaptureOutputPtr> outputs() const;
  bool hasCameraInput() const;
  bool hasInputWithMediaType(const std::string& mediaType) const;
  // The camera input, when there is one.
  std::shared_ptr<CaptureDeviceInput> cameraInput() const;

  // Changes between begin and commit take effect together (the stand-in applies them at once
  // and only counts the nesting).
  void beginConfiguration();
  void commitConfiguration();
  bool isConfiguring() const;

  // The high, medium and low presets always; the sized ones as the camera accepts them; the
  // empty name never.
  bool canSetSessionPreset(const std::string& preset) const;
  // A preset the camera does not accept leaves the current one.
  void setSessionPreset(const std::string& preset);
  std::string sessionPreset() const;
  // The pixel size of a preset's frames, the longer side first ({0, 0} for an unknown preset).
  static Size dimensionsForPreset(const std::string& preset);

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
  void startFeed();
  void stopFeed();
  void feedTick();
  // Hands the codes of the camera's scene to the metadata outputs, once per scene and run, with
  // the camera's frames (as a camera reads a code in its picture).
  void reportScene();

  struct State {
    std::vector<std::shared_ptr<CaptureDeviceInput>> inputs;
    std::vector<CaptureOutputPtr> outputs;
    std::string preset = kPresetHigh;
    bool running = false;
    bool interrupted = false;
    int configuring = 0;
    Duration startedAt{0};
    std::optional<std::uint64_t> reportedScene;
  };
  Guarded<State> state_;
  std::mutex feedMutex_;
  TimerHandle feed_;
};

// The camera's picture shown in a layer: while its session runs, what the camera sees (the
// held picture of CameraScene filling the layer, else the camera's plain colour); black
// otherwise. Made with create(), it follows the session and the scene on the main queue.
class CaptureVideoPreviewLayer : public Layer {
 public:
  static constexpr const char* kVideoGravityResizeAspect = "AVLayerVideoGravityResizeAspect";
  static constexpr const char* kVideoGravityResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";
  static constexpr const char* kVideoGravityResize = "AVLayerVideoGravityResize";

  static std::shared_ptr<CaptureVideoPreviewLayer> create(std::shared_ptr<CaptureSession> session);
  explicit CaptureVideoPreviewLayer(std::shared_ptr<CaptureSession> session)
      : session_(std::move(session)), connection_(std::make_shared<CaptureConnection>(kMediaTypeVideo)) {}
  std::string className() const override { return "AVCaptureVideoPreviewLayer"; }
  const std::shared_ptr<CaptureSession>& session() const { return session_; }
  // The picture's way from the session to the layer; a disabled connection shows nothing.
  const CaptureConnectionPtr& connection() const { return connection_; }
  const std::string& videoGravity() const { return gravity_; }
  void setVideoGravity(std::string gravity) { gravity_ = std::move(gravity); }
  // Shows what the camera sees now (main thread).
  void refresh();

 private:
  std::shared_ptr<CaptureSession> session_;
  CaptureConnectionPtr connection_;
  std::string gravity_ = kVideoGravityResizeAspect;
};

}  // namespace plat
