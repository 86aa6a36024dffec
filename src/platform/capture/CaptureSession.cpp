#include "platform/capture/CaptureSession.h"

#include <algorithm>
#include <utility>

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

template <class T>
bool contains(const std::vector<T>& list, const T& item) {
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
  return input && state_.with([&](const State& s) { return !contains(s.inputs, input); });
}

void CaptureSession::addInput(std::shared_ptr<CaptureDeviceInput> input) {
  if (!input) return;
  // Checked and added under one lock: two callers adding the same input add it once.
  state_.with([&](State& s) {
    if (!contains(s.inputs, input)) s.inputs.push_back(std::move(input));
  });
}

bool CaptureSession::canAddOutput(const std::shared_ptr<CaptureMetadataOutput>& output) const {
  return output && state_.with([&](const State& s) { return !contains(s.outputs, output); });
}

void CaptureSession::addOutput(std::shared_ptr<CaptureMetadataOutput> output) {
  if (!output) return;
  const bool added = state_.with([&](State& s) {
    if (contains(s.outputs, output)) return false;
    s.outputs.push_back(output);
    return true;
  });
  if (added) output->setSession(std::static_pointer_cast<CaptureSession>(shared_from_this()));
}

bool CaptureSession::hasCameraInput() const {
  return state_.with([](const State& s) { return !s.inputs.empty(); });
}

bool CaptureSession::canSetSessionPreset(const std::string& preset) const {
  return preset == kPresetHigh || contains(Device::current().cameraPresets, preset);
}

void CaptureSession::setSessionPreset(const std::string& preset) {
  if (canSetSessionPreset(preset)) state_.set(&State::preset, preset);
}

std::string CaptureSession::sessionPreset() const {
  return state_.get(&State::preset);
}

void CaptureSession::startRunning() {
  const bool started = state_.with([](State& s) {
    if (s.running || s.inputs.empty()) return false;
    s.running = true;
    return true;
  });
  if (started) post(kDidStartRunningNotification);
}

void CaptureSession::stopRunning() {
  const bool stopped = state_.with([](State& s) { return std::exchange(s.running, false); });
  if (stopped) post(kDidStopRunningNotification);
}

bool CaptureSession::isRunning() const {
  return state_.get(&State::running);
}

void CaptureSession::interrupt() {
  const bool interrupted = state_.with([](State& s) {
    if (!s.running || s.interrupted) return false;
    s.interrupted = true;
    return true;
  });
  if (interrupted) post(kWasInterruptedNotification);
}

void CaptureSession::endInterruption() {
  const bool ended = state_.with([](State& s) { return std::exchange(s.interrupted, false); });
  if (ended) post(kInterruptionEndedNotification);
}

bool CaptureSession::isInterrupted() const {
  return state_.get(&State::interrupted);
}

void CaptureSession::post(const char* name) {
  NotificationCenter::defaultCenter()->post(name, Value(shared_from_this()));
}

}  // namespace plat
