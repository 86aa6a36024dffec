#include "platform/capture/CaptureSession.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"

namespace plat {

namespace {

const std::vector<std::string>& codeTypes() {
  static const std::vector<std::string> types = {
      kMetadataObjectTypeQRCode,      kMetadataObjectTypeEAN13Code,     kMetadataObjectTypeEAN8Code,
      kMetadataObjectTypeCode128Code, kMetadataObjectTypeCode39Code,    kMetadataObjectTypePDF417Code,
      kMetadataObjectTypeAztecCode,   kMetadataObjectTypeDataMatrixCode};
  return types;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

bool MetadataObject::isMachineReadableCode() const {
  return contains(codeTypes(), type);
}

CaptureMetadataOutput::CaptureMetadataOutput() = default;

void CaptureMetadataOutput::setMetadataObjectsDelegate(
    std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate, DispatchQueuePtr queue) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
  queue_ = std::move(queue);
}

std::vector<std::string> CaptureMetadataOutput::availableMetadataObjectTypes() const {
  std::shared_ptr<CaptureSession> session;
  {
    std::lock_guard lock(mutex_);
    session = session_.lock();
  }
  if (!session || !session->hasCameraInput()) return {};
  auto types = codeTypes();
  types.push_back(kMetadataObjectTypeFace);
  return types;
}

std::vector<std::string> CaptureMetadataOutput::metadataObjectTypes() const {
  std::lock_guard lock(mutex_);
  return types_;
}

void CaptureMetadataOutput::setMetadataObjectTypes(std::vector<std::string> types) {
  const auto available = availableMetadataObjectTypes();
  std::erase_if(types, [&](const std::string& type) { return !contains(available, type); });
  std::lock_guard lock(mutex_);
  types_ = std::move(types);
}

Rect CaptureMetadataOutput::rectOfInterest() const {
  std::lock_guard lock(mutex_);
  return rectOfInterest_;
}

void CaptureMetadataOutput::setRectOfInterest(const Rect& rect) {
  std::lock_guard lock(mutex_);
  rectOfInterest_ = rect;
}

void CaptureMetadataOutput::setSession(const std::shared_ptr<CaptureSession>& session) {
  std::lock_guard lock(mutex_);
  session_ = session;
}

bool CaptureMetadataOutput::deliverMetadataObjects(const std::vector<MetadataObject>& objects) {
  std::shared_ptr<CaptureSession> session;
  std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate;
  DispatchQueuePtr queue;
  std::vector<MetadataObject> wanted;
  {
    std::lock_guard lock(mutex_);
    session = session_.lock();
    delegate = delegate_;
    queue = queue_;
    for (const auto& object : objects)
      if (contains(types_, object.type)) wanted.push_back(object);
  }
  if (!session || !session->isRunning() || session->isInterrupted() || !queue || delegate.expired())
    return false;
  auto self = std::static_pointer_cast<CaptureMetadataOutput>(shared_from_this());
  queue->async([self, delegate, wanted = std::move(wanted)] {
    if (auto target = delegate.lock()) target->captureOutputDidOutputMetadataObjects(*self, wanted);
  });
  return true;
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const {
  std::lock_guard lock(mutex_);
  return input && std::find(inputs_.begin(), inputs_.end(), input) == inputs_.end();
}

void CaptureSession::addInput(std::shared_ptr<CaptureDeviceInput> input) {
  if (!canAddInput(input)) return;
  std::lock_guard lock(mutex_);
  inputs_.push_back(std::move(input));
}

bool CaptureSession::canAddOutput(const std::shared_ptr<CaptureMetadataOutput>& output) const {
  std::lock_guard lock(mutex_);
  return output && std::find(outputs_.begin(), outputs_.end(), output) == outputs_.end();
}

void CaptureSession::addOutput(std::shared_ptr<CaptureMetadataOutput> output) {
  if (!canAddOutput(output)) return;
  output->setSession(std::static_pointer_cast<CaptureSession>(shared_from_this()));
  std::lock_guard lock(mutex_);
  outputs_.push_back(std::move(output));
}

bool CaptureSession::hasCameraInput() const {
  std::lock_guard lock(mutex_);
  return !inputs_.empty();
}

bool CaptureSession::canSetSessionPreset(const std::string& preset) const {
  return preset == kPresetHigh || contains(Device::current().cameraPresets, preset);
}

void CaptureSession::setSessionPreset(const std::string& preset) {
  if (!canSetSessionPreset(preset)) return;
  std::lock_guard lock(mutex_);
  preset_ = preset;
}

std::string CaptureSession::sessionPreset() const {
  std::lock_guard lock(mutex_);
  return preset_;
}

void CaptureSession::startRunning() {
  {
    std::lock_guard lock(mutex_);
    if (running_ || inputs_.empty()) return;
    running_ = true;
  }
  post(kDidStartRunningNotification);
}

void CaptureSession::stopRunning() {
  {
    std::lock_guard lock(mutex_);
    if (!running_) return;
    running_ = false;
  }
  post(kDidStopRunningNotification);
}

bool CaptureSession::isRunning() const {
  std::lock_guard lock(mutex_);
  return running_;
}

void CaptureSession::interrupt() {
  {
    std::lock_guard lock(mutex_);
    if (!running_ || interrupted_) return;
    interrupted_ = true;
  }
  post(kWasInterruptedNotification);
}

void CaptureSession::endInterruption() {
  {
    std::lock_guard lock(mutex_);
    if (!interrupted_) return;
    interrupted_ = false;
  }
  post(kInterruptionEndedNotification);
}

bool CaptureSession::isInterrupted() const {
  std::lock_guard lock(mutex_);
  return interrupted_;
}

void CaptureSession::post(const char* name) {
  NotificationCenter::defaultCenter()->post(name, Value(shared_from_this()));
}

}  // namespace plat
