/*
 * Runs a capture session without real hardware: it keeps the inputs and outputs, and while running
 * a repeating timer makes frames and audio for the data outputs and reports the codes of
 * CameraScene to the metadata outputs. The session's state sits behind one lock; it is changed or
 * copied under that lock, and outputs and observers are called after it is released, because they
 * ask the session questions in turn. Each output checks for itself that the session runs
 * uninterrupted before it queues anything for its delegate. The preview layer listens to the
 * session's notifications and redraws on the main queue.
 */
#include "platform/capture/CaptureSession.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/app/Device.h"
#include "platform/base/ResetRegistry.h"
#include "platform/capture/CameraScene.h"
#include "platform/dispatch/Clock.h"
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
  // Goes by the type alone; a code whose text is missing still counts, and a face does not.
  return contains(codeTypes(), type);
}

CaptureMetadataOutput::CaptureMetadataOutput() = default;

void CaptureMetadataOutput::setMetadataObjectsDelegate(
    std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate, DispatchQueuePtr queue) {
  // Delegate and queue change together, so a delivery under way on another thread never pairs the
  // new delegate with the old queue.
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
  queue_ = std::move(queue);
}

std::vector<std::string> CaptureMetadataOutput::availableMetadataObjectTypes() const {
  const auto session = this->session();
  // Needs both the session link and a camera input, so the answer can change whenever inputs are
  // added or removed.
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
  // Worked out before mutex_ is taken, as it only needs the session. Order matters for callers:
  // with no session or no camera input nothing is available and every requested type is dropped,
  // so add the input and the output first, then set the types. Types already kept are not filtered
  // again when the camera input goes away.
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

bool CaptureMetadataOutput::deliverMetadataObjects(const std::vector<MetadataObject>& objects) {
  const auto session = this->session();
  std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate;
  DispatchQueuePtr queue;
  std::vector<MetadataObject> wanted;
  {
    std::lock_guard lock(mutex_);
    delegate = delegate_;
    queue = queue_;
    // Filtered under the lock so that one delivery sees one set of types. If none match, the empty
    // list is still queued and the answer is true. With only QR codes requested, a QR code and a
    // face become a list of one.
    for (const auto& object : objects)
      if (contains(types_, object.type)) wanted.push_back(object);
  }
  // Checked when queuing, not when the block runs: a delivery queued just before a stop still
  // reaches the delegate.
  if (!session || !session->isRunning() || session->isInterrupted() || !queue || delegate.expired())
    return false;
  auto self = std::static_pointer_cast<CaptureMetadataOutput>(shared_from_this());
  // Holds the output strongly, because the delegate receives a reference to it, and the delegate
  // weakly, so a pending delivery does not prolong its life.
  queue->async([self, delegate, wanted = std::move(wanted)] {
    if (auto target = delegate.lock()) target->captureOutputDidOutputMetadataObjects(*self, wanted);
  });
  return true;
}

CaptureSession::~CaptureSession() {
  // Cancels the timer of a session dropped while still running. No notification is posted here,
  // since shared_from_this can no longer be used in a destructor.
  std::lock_guard lock(feedMutex_);
  feed_.cancel();
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const {
  if (!input || !input->device()) return false;
  const auto& type = input->device()->mediaType();
  // Refuses a second input of a medium even when it comes from another device: with the back
  // camera held, the front camera is turned down until the first is removed.
  return state_.with([&](const State& s) {
    return std::none_of(s.inputs.begin(), s.inputs.end(), [&](const auto& held) {
      return held == input || held->device()->hasMediaType(type);
    });
  });
}

// Skips only an input already held; the rule of one input per medium is canAddInput's, so callers
// ask that first.
void CaptureSession::addInput(std::shared_ptr<CaptureDeviceInput> input) {
  if (!input) return;
  // Checked and added under one lock: two callers adding the same input add it once.
  state_.with([&](State& s) {
    if (!contains(s.inputs, input)) s.inputs.push_back(std::move(input));
  });
}

void CaptureSession::removeInput(const std::shared_ptr<CaptureDeviceInput>& input) {
  state_.with([&](State& s) { std::erase(s.inputs, input); });
}

std::vector<std::shared_ptr<CaptureDeviceInput>> CaptureSession::inputs() const {
  return state_.get(&State::inputs);
}

bool CaptureSession::canAddOutput(const CaptureOutputPtr& output) const {
  return output && state_.with([&](const State& s) { return !contains(s.outputs, output); });
}

void CaptureSession::addOutput(CaptureOutputPtr output) {
  if (!output) return;
  // The list is changed under the lock, but the output is told afterwards: setSession is virtual,
  // and an override may query the session, which takes the same lock.
  const bool added = state_.with([&](State& s) {
    if (contains(s.outputs, output)) return false;
    s.outputs.push_back(output);
    return true;
  });
  if (added) output->setSession(std::static_pointer_cast<CaptureSession>(shared_from_this()));
}

void CaptureSession::removeOutput(const CaptureOutputPtr& output) {
  if (!output) return;
  // Only an output this session really held is unlinked. Otherwise removing an output that belongs
  // to another session would cut its link there.
  const bool removed = state_.with([&](State& s) { return std::erase(s.outputs, output) > 0; });
  if (removed) output->setSession(nullptr);
}

std::vector<CaptureOutputPtr> CaptureSession::outputs() const {
  return state_.get(&State::outputs);
}

bool CaptureSession::hasCameraInput() const {
  return hasInputWithMediaType(kMediaTypeVideo);
}

bool CaptureSession::hasInputWithMediaType(const std::string& mediaType) const {
  return state_.with([&](const State& s) {
    return std::any_of(s.inputs.begin(), s.inputs.end(),
                       [&](const auto& input) { return input->device()->hasMediaType(mediaType); });
  });
}

std::shared_ptr<CaptureDeviceInput> CaptureSession::cameraInput() const {
  return state_.with([](const State& s) -> std::shared_ptr<CaptureDeviceInput> {
    for (const auto& input : s.inputs)
      if (input->device()->hasMediaType(kMediaTypeVideo)) return input;
    return nullptr;
  });
}

void CaptureSession::beginConfiguration() {
  state_.with([](State& s) { ++s.configuring; });
}

void CaptureSession::commitConfiguration() {
  state_.with([](State& s) {
    // A commit without a matching begin is ignored, so the count never falls below zero and the
    // next begin still registers.
    if (s.configuring > 0) --s.configuring;
  });
}

bool CaptureSession::isConfiguring() const {
  return state_.get(&State::configuring) > 0;
}

bool CaptureSession::canSetSessionPreset(const std::string& preset) const {
  if (preset == kPresetHigh || preset == kPresetMedium || preset == kPresetLow) return true;
  // Sized presets depend on the current device facts, read on each call, so the same name can be
  // accepted on one device and refused on another.
  return !preset.empty() && contains(Device::current(&plat::DeviceFacts::cameraPresets), preset);
}

Size CaptureSession::dimensionsForPreset(const std::string& preset) {
  static const std::vector<std::pair<std::string, Size>> sizes = {
      {kPresetHigh, {1920, 1080}},    {kPreset1920x1080, {1920, 1080}},
      {kPreset1280x720, {1280, 720}}, {kPresetiFrame960x540, {960, 540}},
      {kPreset640x480, {640, 480}},   {kPresetMedium, {480, 360}},
      {kPresetLow, {192, 144}}};
  for (const auto& [name, size] : sizes)
    if (name == preset) return size;
  return {0, 0};
}

void CaptureSession::setSessionPreset(const std::string& preset) {
  if (canSetSessionPreset(preset)) state_.set(&State::preset, preset);
}

std::string CaptureSession::sessionPreset() const {
  return state_.get(&State::preset);
}

void CaptureSession::startRunning() {
  const bool started = state_.with([](State& s) {
    // Test and change happen under one lock, so of two simultaneous starts only one sets up the
    // feed and posts. Any input will do, a microphone alone included. An interruption still in
    // force is left as it is: the session then runs but delivers nothing until endInterruption.
    if (s.running || s.inputs.empty()) return false;
    s.running = true;
    s.startedAt = Clock::current().monotonic();
    // Forgets the last reported scene, so a new run reports the codes again even if the scene has
    // not changed.
    s.reportedScene.reset();
    return true;
  });
  if (!started) return;
  startFeed();
  post(kDidStartRunningNotification);
}

void CaptureSession::reportScene() {
  // Read before the codes. Should the scene change in between, the newer version is noticed on the
  // next tick and reported then, rather than missed.
  const auto version = CameraScene::version();
  struct Due {
    bool due = false;
    std::vector<CaptureOutputPtr> outputs;
  };
  const Due due = state_.with([&](State& s) {
    if (!s.running || s.interrupted || s.reportedScene == version) return Due{};
    // Marked as reported before anything is delivered, and also when the scene has no codes. An
    // output added later, or one that refuses the delivery, therefore waits for the next scene or
    // the next run.
    s.reportedScene = version;
    return Due{true, s.outputs};
  });
  if (!due.due) return;
  // From here on the copied output list is used without the state lock, as deliverMetadataObjects
  // calls isRunning and isInterrupted on this session.
  const auto codes = CameraScene::codes();
  if (codes.empty()) return;
  for (const auto& output : due.outputs)
    if (const auto metadata = std::dynamic_pointer_cast<CaptureMetadataOutput>(output))
      metadata->deliverMetadataObjects(codes);
}

void CaptureSession::stopRunning() {
  // Clears the flag before the timer is cancelled, so a tick that slips in between finds the
  // session stopped. Stopping twice posts only once.
  const bool stopped = state_.with([](State& s) { return std::exchange(s.running, false); });
  if (!stopped) return;
  stopFeed();
  post(kDidStopRunningNotification);
}

void CaptureSession::startFeed() {
  const auto feed = CaptureFeed::current();
  // With the feed off or a rate of zero or less there is no timer, which also avoids dividing by
  // zero below. The session still counts as running and accepts buffers handed to its outputs
  // directly.
  if (!feed.automatic || feed.frameRate <= 0) return;
  // Fixed for the whole run: 30 frames per second gives about 33.3 ms. A different rate set later
  // reaches the timer at the next start.
  const auto interval =
      std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / feed.frameRate));
  // One serial queue serves the ticks of every session, so they run one after another and a slow
  // tick delays the others.
  static const auto queue = DispatchQueue::serial("AVCaptureSession.feed");
  // The timer must not own the session: a strong pointer here would keep a running session alive
  // for good, and its destructor would never cancel the timer.
  std::weak_ptr<CaptureSession> weakSelf = std::static_pointer_cast<CaptureSession>(shared_from_this());
  std::lock_guard lock(feedMutex_);
  feed_ = queue->scheduleRepeating(interval, interval, [weakSelf] {
    if (auto self = weakSelf.lock()) self->feedTick();
  });
}

void CaptureSession::stopFeed() {
  std::lock_guard lock(feedMutex_);
  feed_.cancel();
}

void CaptureSession::feedTick() {
  const auto feed = CaptureFeed::current();
  // Taken once per tick, so the video and audio buffers made in it carry the same time stamp.
  const auto now = MediaTime::hostTime();
  struct Look {
    bool running, interrupted, camera, microphone, front;
    std::string preset;
    Duration since;
    std::vector<CaptureOutputPtr> outputs;
  };
  // Copies all the tick needs in one go, so flags, preset and outputs belong to the same moment,
  // and the loop below can call outputs without holding the lock.
  const Look look = state_.with([&](const State& s) {
    Look l{
        s.running, s.interrupted, false, false, false, s.preset, Clock::current().monotonic() - s.startedAt,
        s.outputs};
    for (const auto& input : s.inputs) {
      if (input->device()->hasMediaType(kMediaTypeVideo)) {
        l.camera = true;
        l.front = input->device()->position() == CaptureDevice::Position::Front;
      }
      if (input->device()->hasMediaType(kMediaTypeAudio)) l.microphone = true;
    }
    return l;
  });
  if (!look.running || look.interrupted) return;
  // Comes before the warm-up check below, so codes are reported from the first tick even while
  // video frames are still held back by videoDelay.
  reportScene();
  const double since = std::chrono::duration<double>(look.since).count();
  for (const auto& output : look.outputs) {
    auto data = std::dynamic_pointer_cast<CaptureDataOutput>(output);
    if (!data) continue;
    auto buffer = std::make_shared<SampleBuffer>();
    buffer->presentationTimeStamp = now;
    if (data->mediaType() == kMediaTypeVideo) {
      // The small tolerance keeps rounding from holding back a frame that is due exactly now. With
      // a videoDelay of 0.5, a tick 0.4 s after the start feeds audio but no video.
      if (!feed.video || !look.camera || since + 1e-9 < feed.videoDelay) continue;
      const auto size = dimensionsForPreset(look.preset);
      const auto connection = data->connectionWithMediaType(kMediaTypeVideo);
      // Sizes are stored with the long side first, so only Portrait swaps them: 1280x720 becomes
      // 720 wide and 1280 high. The other orientations, the upside-down one included, keep the
      // landscape size.
      const bool upright =
          connection && connection->videoOrientation() == CaptureConnection::VideoOrientation::Portrait;
      buffer->mediaType = kMediaTypeVideo;
      buffer->width = static_cast<int>(upright ? size.height : size.width);
      buffer->height = static_cast<int>(upright ? size.width : size.height);
      buffer->fill = look.front ? feed.frontColor : feed.backColor;
      // The back camera sees what the photos are taken of (or a picture held up to it).
      if (!look.front) buffer->picture = CameraScene::sight().value_or(Image());
      // In units of 1/600 s common frame rates come out whole: at 30 per second a frame lasts 20
      // units.
      buffer->duration = MediaTime::withSeconds(1.0 / feed.frameRate, 600);
      buffer->data.assign(64, 0x65);
    } else {
      if (!feed.audio || !look.microphone) continue;
      const auto rate = static_cast<std::int32_t>(feed.audioSampleRate);
      buffer->mediaType = kMediaTypeAudio;
      // The samples that fall in one frame interval: 44100 / 30 = 1470, lasting 1470/44100 s. A
      // fraction is cut off, so 44100 / 24 = 1837.5 gives 1837.
      buffer->sampleCount = static_cast<std::int64_t>(feed.audioSampleRate / feed.frameRate);
      buffer->duration = MediaTime::make(buffer->sampleCount, rate);
      buffer->streamDescription =
          AudioStreamBasicDescription{feed.audioSampleRate, feed.audioChannels, "lpcm"};
      // The mono (or stereo) layout tag and no descriptions: 12 bytes as the platform lays it out.
      const std::uint8_t tag = feed.audioChannels == 1 ? 100 : 101;
      buffer->channelLayout = {0, 0, tag, 0, static_cast<std::uint8_t>(feed.audioChannels), 0, 0, 0,
                               0, 0, 0,   0};
      buffer->data.assign(32, 0x61);
    }
    // The answer is ignored: a buffer the output refuses, say for a disabled connection or a
    // missing delegate, is simply dropped, not kept for the next tick.
    data->deliverSampleBuffer(std::move(buffer));
  }
}

bool CaptureSession::isRunning() const {
  return state_.get(&State::running);
}

void CaptureSession::interrupt() {
  const bool interrupted = state_.with([](State& s) {
    // Only a running session can be interrupted, and a second call during an interruption posts
    // nothing. The running flag and the timer stay as they are; the ticks just return early.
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

namespace {
Guarded<CaptureFeed>& feedSetting() {
  // Built on first use, so it is ready even when another static object asks for the feed during
  // start-up.
  static Guarded<CaptureFeed> setting;
  return setting;
}
}  // namespace

CaptureFeed CaptureFeed::current() {
  return feedSetting().get();
}

void CaptureFeed::set(CaptureFeed feed) {
  feedSetting().set(std::move(feed));
  // Registers reset() so that a changed feed can be put back to its defaults with the rest of the
  // process-wide state.
  ResetRegistry::addOnce<&CaptureFeed::reset>();
}

void CaptureFeed::reset() {
  feedSetting().set(CaptureFeed{});
}

std::shared_ptr<CaptureVideoPreviewLayer> CaptureVideoPreviewLayer::create(
    std::shared_ptr<CaptureSession> session) {
  auto layer = std::make_shared<CaptureVideoPreviewLayer>(std::move(session));
  // The callbacks see the layer weakly, so they do not keep it alive, and a notification arriving
  // after its end does nothing.
  const std::weak_ptr<CaptureVideoPreviewLayer> weak = layer;
  const auto center = NotificationCenter::defaultCenter();
  for (const char* name :
       {CaptureSession::kDidStartRunningNotification, CaptureSession::kDidStopRunningNotification,
        CaptureSession::kWasInterruptedNotification, CaptureSession::kInterruptionEndedNotification,
        CameraScene::kDidChangeNotification})
    center->addObserver(
        layer, name,
        [weak](const Notification&) {
          if (const auto l = weak.lock()) l->refresh();
        },
        DispatchQueue::main());
  // The session may already be running, in which case no start notification would come to draw the
  // first picture.
  layer->refresh();
  return layer;
}

void CaptureVideoPreviewLayer::refresh() {
  // The connection posts nothing when it is enabled or disabled, so such a change shows at the
  // next refresh.
  const bool live =
      session_ && session_->isRunning() && !session_->isInterrupted() && connection_->isEnabled();
  if (!live) return setContents(Image());
  const auto camera = session_->cameraInput();
  const bool front = camera && camera->device()->position() == CaptureDevice::Position::Front;
  if (const auto held = front ? std::nullopt : CameraScene::sight()) {
    // The picture fills the layer, cut to its shape about the middle, as the camera's view would.
    const Size size = frame().size;
    // Cuts the longer direction only. A 4000x3000 picture in a square layer has aspect 1: 4000 >
    // 3000, so cw becomes 3000, chh stays 3000 and x0 is 500. A layer without a size yet takes the
    // whole picture. The cut never exceeds the picture, and at least one pixel remains in very
    // narrow layers.
    const int pw = held->pixelWidth(), ph = held->pixelHeight();
    int cw = pw, chh = ph;
    if (size.width > 0 && size.height > 0) {
      const double aspect = size.width / size.height;
      if (pw > ph * aspect)
        cw = std::max(1, static_cast<int>(std::lround(ph * aspect)));
      else
        chh = std::max(1, static_cast<int>(std::lround(pw / aspect)));
    }
    const int x0 = (pw - cw) / 2, y0 = (ph - chh) / 2;
    const auto& from = held->pixels();
    Data rgba(static_cast<std::size_t>(cw) * static_cast<std::size_t>(chh) * 4);
    // Copies row by row, four bytes a pixel, since the rows of the source are pw wide and those of
    // the result only cw.
    for (int y = 0; y < chh; ++y)
      std::copy_n(&from[(static_cast<std::size_t>(y + y0) * pw + x0) * 4], static_cast<std::size_t>(cw) * 4,
                  &rgba[static_cast<std::size_t>(y) * cw * 4]);
    return setContents(Image::fromPixels(cw, chh, std::move(rgba)));
  }
  const auto feed = CaptureFeed::current();
  const auto c = front ? feed.frontColor : feed.backColor;
  // A plain colour needs no more than one pixel.
  setContents(Image::fromPixels(1, 1, Data{c[0], c[1], c[2], c[3]}));
}

void CaptureSession::post(const char* name) {
  // Call it without the state lock, as an observer may query the session straight away. The
  // session must be owned by a shared_ptr, or shared_from_this throws.
  NotificationCenter::defaultCenter()->post(name, Value(shared_from_this()));
}

}  // namespace plat
