/*
 * Takes video and sound through the whole chain: capture sessions feed buffers to delegates, a
 * writer turns buffers into a movie file, and assets, players and layers read movies back. Time
 * comes from a manual clock, so frame counts and playback positions are exact, while work that
 * finishes later is awaited by pumping the main queue. Files live in a temporary sandbox, and
 * network movies come from a loopback server or from scripts. The capture feed, the camera scene
 * and the scripts are set through static calls, so they are put back after use.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/base/MediaTime.h"
#include "platform/capture/CameraScene.h"
#include "platform/capture/CaptureSession.h"
#include "platform/media/AudioCaptureDevice.h"
#include "platform/video/AssetWriter.h"
#include "platform/video/MovieFile.h"
#include "platform/video/Player.h"
#include "platform/video/URLAsset.h"
#include "platform/webimage/FileURL.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

using namespace std::chrono_literals;
using plat::MediaTime;

// Times compare as fractions, so 300/30 equals 10/1. Sums and differences keep a scale fine enough
// for both sides: 3/1 - 1/1000 has timescale 1000. A zero timescale is invalid, and an indefinite
// time is not numeric, differs from zero, makes a difference invalid and reads as 0 seconds; check
// isNumeric before relying on seconds.
TEST(MediaTimeTest, TimesCompareByTheirInstantAndOnlyNumericOnesCount) {
  EXPECT_EQ(MediaTime::make(300, 30), MediaTime::make(10, 1));
  EXPECT_LT(MediaTime::make(299, 30), MediaTime::make(10, 1));
  EXPECT_EQ((MediaTime::make(1, 2) + MediaTime::make(1, 3)).seconds(), 5.0 / 6);
  EXPECT_EQ((MediaTime::make(3, 1) - MediaTime::make(1, 1000)).timescale, 1000);
  EXPECT_FALSE(MediaTime::make(1, 0).isValid());
  EXPECT_FALSE(MediaTime::indefinite().isNumeric());
  EXPECT_NE(MediaTime::indefinite(), MediaTime::zero());
  EXPECT_FALSE((MediaTime::indefinite() - MediaTime::zero()).isValid());
  EXPECT_EQ(MediaTime::indefinite().seconds(), 0);
  // Host times (nanoseconds) against small timescales do not overflow.
  EXPECT_LT(MediaTime::make(1'000'000'000'000'000LL, MediaTime::kHostTimescale),
            MediaTime::make(1'000'001, 1));
}

// Clears the capture feed on both sides of a test, so no session leaks into the next one. The
// constructor body runs after the clock and sandbox are made and the destructor body before they
// go, so both resets happen while the manual clock is in place.
class VideoPlatformTest : public ::testing::Test {
 protected:
  VideoPlatformTest() { plat::CaptureFeed::reset(); }
  ~VideoPlatformTest() override { plat::CaptureFeed::reset(); }
  ManualClockScope time;
  TempSandbox sandbox;
};

// Counts the buffers delivered on the capture queue. The counters are atomic because that queue
// need not run on the test's thread; last has no such guard, so tests read it only after the clock
// has finished advancing. Any buffer that is not video counts as audio.
class Collector : public plat::CaptureOutputSampleBufferDelegate {
 public:
  void captureOutputDidOutputSampleBuffer(plat::CaptureOutput&, const plat::SampleBufferPtr& buffer,
                                          plat::CaptureConnection&) override {
    (buffer->mediaType == plat::kMediaTypeVideo ? video : audio) += 1;
    // Only video is kept, so a sound buffer arriving later cannot displace the frame whose size or
    // picture a test examines.
    if (buffer->mediaType == plat::kMediaTypeVideo) last = buffer;
  }
  std::atomic<int> video{0};
  std::atomic<int> audio{0};
  plat::SampleBufferPtr last;
};

TEST_F(VideoPlatformTest, ARunningSessionFeedsItsDataOutputsOnTheClock) {
  auto session = std::make_shared<plat::CaptureSession>();
  session->addInput(
      plat::CaptureDeviceInput::deviceInputWithDevice(plat::CaptureDevice::defaultVideoDevice()));
  session->addInput(plat::CaptureDeviceInput::deviceInputWithDevice(
      plat::CaptureDevice::defaultDeviceWithMediaType(plat::kMediaTypeAudio)));
  auto video = std::make_shared<plat::CaptureVideoDataOutput>();
  auto audio = std::make_shared<plat::CaptureAudioDataOutput>();
  auto collector = std::make_shared<Collector>();
  const auto queue = plat::DispatchQueue::serial("test.capture");
  // Both outputs share one collector and one serial queue, so their callbacks do not overlap.
  video->setSampleBufferDelegate(collector, queue);
  audio->setSampleBufferDelegate(collector, queue);
  session->addOutput(video);
  session->addOutput(audio);
  session->setSessionPreset(plat::CaptureSession::kPreset640x480);
  // The connection is looked up once the inputs and the output have joined the session. Portrait
  // swaps the sides of the preset, so 640 x 480 arrives as 480 wide and 640 high.
  video->connectionWithMediaType(plat::kMediaTypeVideo)
      ->setVideoOrientation(plat::CaptureConnection::VideoOrientation::Portrait);

  session->startRunning();
  time.advance(1s);
  // Both kinds arrive 30 times per second of the manual clock.
  EXPECT_EQ(collector->video.load(), 30);
  EXPECT_EQ(collector->audio.load(), 30);
  ASSERT_TRUE(collector->last);
  EXPECT_EQ(collector->last->width, 480);
  EXPECT_EQ(collector->last->height, 640);

  // An interrupted session delivers nothing while the clock moves on, and the missed second is not
  // made up afterwards.
  session->interrupt();
  time.advance(1s);
  EXPECT_EQ(collector->video.load(), 30);
  session->endInterruption();
  // Stopped before the clock moves again, so the count stays at 30 even though the interruption is
  // over.
  session->stopRunning();
  time.advance(1s);
  EXPECT_EQ(collector->video.load(), 30);
}

TEST_F(VideoPlatformTest, TheWriterWritesTheTimelineFromItsSessionStart) {
  const auto path = sandbox.path("Documents/w.mp4");
  auto writer = plat::AssetWriter::create(plat::fileURLWithPath(path), plat::kFileTypeMPEG4);
  ASSERT_TRUE(writer);
  auto input = std::make_shared<plat::AssetWriterInput>(plat::kMediaTypeVideo, plat::Value::dictionary());
  writer->addInput(input);
  // Makes a 4 x 2 frame of three data bytes, shown for 1/30 s from the given second.
  auto frame = [](double at) {
    auto buffer = std::make_shared<plat::SampleBuffer>();
    buffer->mediaType = plat::kMediaTypeVideo;
    buffer->presentationTimeStamp = MediaTime::withSeconds(at, 600);
    buffer->duration = MediaTime::make(1, 30);
    buffer->width = 4;
    buffer->height = 2;
    buffer->data = {1, 2, 3};
    return plat::SampleBufferPtr(buffer);
  };
  EXPECT_FALSE(input->appendSampleBuffer(frame(10)));  // not writing yet
  ASSERT_TRUE(writer->startWriting());
  // Source time 10 s becomes time zero of the movie, so earlier frames have no place in it and are
  // refused.
  writer->startSessionAtSourceTime(MediaTime::make(10, 1));
  EXPECT_FALSE(input->appendSampleBuffer(frame(9)));  // before the session
  EXPECT_TRUE(input->appendSampleBuffer(frame(10)));
  EXPECT_TRUE(input->appendSampleBuffer(frame(11)));
  std::atomic<bool> done{false};
  writer->finishWriting([&] { done = true; });
  // Completion is reported later through the callback, so the file is opened only once the flag is
  // set.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return done.load(); }));
  EXPECT_EQ(writer->status(), plat::AssetWriter::Status::Completed);

  const auto asset = std::make_shared<plat::URLAsset>(plat::fileURLWithPath(path));
  ASSERT_TRUE(asset->isPlayable());
  // The movie ends where its last frame does: 11 + 1/30 on the source clock, less the start at 10.
  EXPECT_NEAR(asset->duration().seconds(), 1 + 1.0 / 30, 1e-9);
  // Two accepted frames of 3 bytes each; the two refused ones left nothing in the file.
  EXPECT_EQ(asset->movie()->mediaDataSize, 6u);
  // Not optimised for network use: the index comes after the media data.
  EXPECT_EQ(plat::MovieFile::topLevelBoxes(path), (std::vector<std::string>{"ftyp", "mdat", "moov"}));
  const auto picture = plat::AssetImageGenerator(asset).copyImageAtTime(MediaTime::zero());
  EXPECT_EQ(picture.pixelWidth(), 4);

  // A file is there now: a second writer for it is refused.
  plat::Error error;
  EXPECT_FALSE(plat::AssetWriter::create(plat::fileURLWithPath(path), plat::kFileTypeMPEG4, &error));
  EXPECT_TRUE(error);
}

// What the back camera sees (the scene its photos are taken of) is what a video recorded from it
// shows, filling the frame; the front camera keeps its own colour.
TEST_F(VideoPlatformTest, AVideoFromTheBackCameraShowsWhatTheCameraSees) {
  // Left half red, right half blue.
  plat::CameraScene::setOwnPicture(plat::Image::fromPixels(2, 1, plat::Data{200, 0, 0, 255, 0, 0, 200, 255}));
  auto session = std::make_shared<plat::CaptureSession>();
  session->addInput(
      plat::CaptureDeviceInput::deviceInputWithDevice(plat::CaptureDevice::defaultVideoDevice()));
  auto video = std::make_shared<plat::CaptureVideoDataOutput>();
  auto collector = std::make_shared<Collector>();
  video->setSampleBufferDelegate(collector, plat::DispatchQueue::serial("test.capture"));
  session->addOutput(video);
  session->setSessionPreset(plat::CaptureSession::kPreset640x480);
  session->startRunning();
  time.advance(1s);
  // Stopped before last is read, so the frame written below is the final one of that second.
  session->stopRunning();
  ASSERT_TRUE(collector->last);

  const auto path = sandbox.path("Documents/seen.mp4");
  auto writer = plat::AssetWriter::create(plat::fileURLWithPath(path), plat::kFileTypeMPEG4);
  auto input = std::make_shared<plat::AssetWriterInput>(plat::kMediaTypeVideo, plat::Value::dictionary());
  writer->addInput(input);
  ASSERT_TRUE(writer->startWriting());
  // The session starts at the frame's own time stamp, which puts that frame at time zero, where
  // the image generator looks for it.
  writer->startSessionAtSourceTime(collector->last->presentationTimeStamp);
  ASSERT_TRUE(input->appendSampleBuffer(collector->last));
  std::atomic<bool> done{false};
  writer->finishWriting([&] { done = true; });
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return done.load(); }));
  // The scene is set for the whole process, not for this fixture, so the test clears its picture
  // once the movie is written.
  plat::CameraScene::setOwnPicture(std::nullopt);

  const auto asset = std::make_shared<plat::URLAsset>(plat::fileURLWithPath(path));
  const auto frame = plat::AssetImageGenerator(asset).copyImageAtTime(MediaTime::zero());
  // No orientation was set on this connection, so the frame keeps the preset's 640 x 480 and is
  // not turned.
  ASSERT_EQ(frame.pixelWidth(), 640);
  // To cover the frame the picture is scaled to 960 x 480 and loses 160 columns on each side, so
  // the colours meet at x = 320: 300 is still red and 340 already blue.
  ASSERT_EQ(frame.pixelHeight(), 480);
  // The 2 x 1 picture covers 640 x 480 cut about its middle: red left of centre, blue right.
  EXPECT_EQ(frame.pixelAt(300, 240), (std::array<std::uint8_t, 4>{200, 0, 0, 255}));
  EXPECT_EQ(frame.pixelAt(340, 10), (std::array<std::uint8_t, 4>{0, 0, 200, 255}));

  auto front = std::make_shared<plat::CaptureSession>();
  const auto cameras = plat::CaptureDevice::devicesWithMediaType(plat::kMediaTypeVideo);
  // Checked before the list is indexed: the second entry is used as the front camera, the default
  // device being the back one.
  ASSERT_EQ(cameras.size(), 2u);
  front->addInput(plat::CaptureDeviceInput::deviceInputWithDevice(cameras[1]));
  auto frontVideo = std::make_shared<plat::CaptureVideoDataOutput>();
  auto frontFrames = std::make_shared<Collector>();
  frontVideo->setSampleBufferDelegate(frontFrames, plat::DispatchQueue::serial("test.front"));
  front->addOutput(frontVideo);
  // A picture is in place while the front camera runs, so an empty picture in its frames shows
  // that it ignores the scene and not merely that the scene had none.
  plat::CameraScene::setOwnPicture(plat::Image::fromPixels(1, 1, plat::Data{1, 2, 3, 255}));
  front->startRunning();
  time.advance(1s);
  front->stopRunning();
  plat::CameraScene::setOwnPicture(std::nullopt);
  ASSERT_TRUE(frontFrames->last);
  EXPECT_TRUE(frontFrames->last->picture.isEmpty());
}

// Finishing without startWriting is an error that shows in the status, but the callback still
// comes, so a caller waiting for it does not hang. No file is left at the path.
TEST_F(VideoPlatformTest, AWriterThatNeverStartedFailsButStillCallsBack) {
  auto writer = plat::AssetWriter::create(plat::fileURLWithPath(sandbox.path("Documents/none.mp4")),
                                          plat::kFileTypeMPEG4);
  std::atomic<bool> done{false};
  writer->finishWriting([&] { done = true; });
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return done.load(); }));
  EXPECT_EQ(writer->status(), plat::AssetWriter::Status::Failed);
  EXPECT_FALSE(std::filesystem::exists(sandbox.path("Documents/none.mp4")));
}

TEST_F(VideoPlatformTest, AnItemThatCannotBeReadFailsAndDoesNotPlay) {
  const auto path = sandbox.path("Documents/broken.mp4");
  // An output stream does not create missing folders, so the parent has to exist before the file
  // is opened.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the item reads it.
  std::ofstream(path) << "not a movie";
  auto player = std::make_shared<plat::Player>();
  auto item = plat::PlayerItem::withURL(plat::fileURLWithPath(path));
  player->replaceCurrentItemWithPlayerItem(item);
  player->play();
  time.advance(1s);
  EXPECT_EQ(item->status(), plat::PlayerItem::Status::Failed);
  EXPECT_FALSE(item->duration().isNumeric());
  EXPECT_EQ(player->currentTime(), MediaTime::zero());
  // The rate holds what play asked for, not whether anything moves: it is 1 although the time
  // stays at zero.
  EXPECT_EQ(player->rate(), 1);
}

// An unscripted http address is fetched whole when its item loads, then read as a file; a
// failed fetch fails the item with its reason.
TEST_F(VideoPlatformTest, AServedMovieIsFetchedWhenItsItemLoads) {
  plat::MovieFile movie;
  movie.duration = MediaTime::make(42, 1);
  plat::MovieTrack track;
  track.mediaType = plat::kMediaTypeVideo;
  track.start = MediaTime::zero();
  track.end = movie.duration;
  movie.tracks.push_back(track);
  const auto path = sandbox.path("Documents/served.mp4");
  // The media data is 42 zero bytes; the length of 42 s comes from the movie's own duration field.
  ASSERT_TRUE(movie.write(path, plat::Data(42, 0)));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LoopbackHttpServer server;
  server.respond("GET", "/served.mp4", 200, bytes, "video/mp4");
  server.respond("GET", "/gone.mp4", 404, "", "text/plain");

  auto player = std::make_shared<plat::Player>();
  auto item = plat::PlayerItem::withURL(server.baseUrl() + "/served.mp4");
  EXPECT_FALSE(item->asset()->isPlayable()) << "nothing is fetched before the item loads";
  player->replaceCurrentItemWithPlayerItem(item);
  // Waits for the status to leave Unknown instead of for ReadyToPlay, so a failed load ends the
  // wait too and is reported by the check below.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return item->status() != plat::PlayerItem::Status::Unknown; }));
  EXPECT_EQ(item->status(), plat::PlayerItem::Status::ReadyToPlay);
  EXPECT_EQ(item->duration().seconds(), 42);
  player->play();
  time.advance(2s);
  // The clock moves only after play, so the 2 s advanced are the 2 s played.
  EXPECT_DOUBLE_EQ(player->currentTime().seconds(), 2);

  auto gone = plat::PlayerItem::withURL(server.baseUrl() + "/gone.mp4");
  player->replaceCurrentItemWithPlayerItem(gone);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return gone->status() != plat::PlayerItem::Status::Unknown; }));
  EXPECT_EQ(gone->status(), plat::PlayerItem::Status::Failed);
  EXPECT_FALSE(gone->error().localizedDescription().empty());
  // One request for each address: asking isPlayable beforehand and playing afterwards caused no
  // further fetch.
  EXPECT_EQ(server.requestCount(), 2u);
}

// A player's layer shows its movie's frames once the movie is in, laid in by its gravity.
TEST_F(VideoPlatformTest, APlayersLayerShowsTheFramesOfItsMovie) {
  // Describes a movie of one 160 x 90 video track with a plain fill, so that any pixel of the
  // decoded frame, such as the centre one at (80, 45), tells whether the right picture came
  // through.
  plat::MovieFile movie;
  movie.duration = MediaTime::make(4, 1);
  plat::MovieTrack track;
  track.mediaType = plat::kMediaTypeVideo;
  track.start = MediaTime::zero();
  track.end = movie.duration;
  track.width = 160;
  track.height = 90;
  track.firstFill = {40, 90, 160, 255};
  movie.tracks.push_back(track);
  const auto path = sandbox.path("Documents/framed.mp4");
  ASSERT_TRUE(movie.write(path, plat::Data(4, 0)));

  auto player = std::make_shared<plat::Player>();
  plat::PlayerLayer layer(player);
  EXPECT_TRUE(layer.presentedContents().isEmpty()) << "no item, no picture";
  auto item = plat::PlayerItem::withURL(plat::fileURLWithPath(path));
  player->replaceCurrentItemWithPlayerItem(item);
  // The layer has a frame to show only after the item has loaded, so the contents are read after
  // this wait.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return item->status() != plat::PlayerItem::Status::Unknown; }));
  const plat::Image frame = layer.presentedContents();
  ASSERT_FALSE(frame.isEmpty());
  EXPECT_EQ(frame.pixelAt(80, 45), (std::array<std::uint8_t, 4>{40, 90, 160, 255}));
  const plat::Rect bounds{{0, 0}, {320, 320}};
  // The default gravity keeps the shape: 160 x 90 doubles to 320 x 180, and the 140 left over in
  // height is split into 70 above and below. Resize stretches to the full bounds instead.
  EXPECT_EQ(layer.presentedContentsRect(bounds), (plat::Rect{{0, 70}, {320, 180}}));
  layer.setVideoGravity(plat::PlayerLayer::kVideoGravityResize);
  EXPECT_EQ(layer.presentedContentsRect(bounds), bounds);
}

TEST_F(VideoPlatformTest, AScriptedNetworkMoviePlaysAndStallsWhileItsBufferIsEmpty) {
  const std::string url = "http://127.0.0.1:9/a.mp4";
  // A script gives the duration in seconds, the kinds of track and an error text. They come back
  // below as 60 s, one track and, for the second address, the failure "gone".
  plat::NetworkMovies::script(url, {60, {plat::kMediaTypeAudio}, ""});
  plat::NetworkMovies::script("http://127.0.0.1:9/b.mp4", {0, {}, "gone"});
  auto player = std::make_shared<plat::Player>();
  auto item = plat::PlayerItem::withURL(url);
  std::vector<std::string> heard;
  // Only an object to register the observation under; its value is not used. It lives until the
  // test ends.
  auto observer = std::make_shared<int>(0);
  for (const char* key : {"playbackBufferEmpty", "playbackLikelyToKeepUp"})
    item->addObserver(observer, key, plat::kObserveNew, [&heard, key](const plat::KeyValueChange& change) {
      // The key is captured by value because the loop moves on, and the flag is written as 1 or 0.
      heard.push_back(std::string(key) + "=" + std::to_string(change.newValue.boolValue()));
    });
  player->replaceCurrentItemWithPlayerItem(item);
  player->play();
  time.advance(10s);
  EXPECT_EQ(item->status(), plat::PlayerItem::Status::ReadyToPlay);
  EXPECT_EQ(item->trackCount(), 1u);
  EXPECT_DOUBLE_EQ(item->duration().seconds(), 60);
  EXPECT_DOUBLE_EQ(player->currentTime().seconds(), 10);

  // An empty buffer holds the position at 10 while 5 s pass. Once it fills, playback goes on from
  // there without catching up, so 5 more seconds give 15.
  item->setPlaybackBufferEmpty(true);
  time.advance(5s);
  EXPECT_DOUBLE_EQ(player->currentTime().seconds(), 10) << "no data, no progress";
  item->setPlaybackBufferEmpty(false);
  time.advance(5s);
  EXPECT_DOUBLE_EQ(player->currentTime().seconds(), 15);
  // A change of the buffer flag is reported first, followed by the opposite value for keeping up.
  // Loading and starting playback added no entries of their own.
  EXPECT_EQ(heard, (std::vector<std::string>{"playbackBufferEmpty=1", "playbackLikelyToKeepUp=0",
                                             "playbackBufferEmpty=0", "playbackLikelyToKeepUp=1"}));

  auto broken = plat::PlayerItem::withURL("http://127.0.0.1:9/b.mp4");
  player->replaceCurrentItemWithPlayerItem(broken);
  time.settle();
  EXPECT_EQ(broken->status(), plat::PlayerItem::Status::Failed);
  EXPECT_EQ(broken->error().localizedDescription(), "gone");
  EXPECT_EQ(plat::PlayerItem::withURL("http://127.0.0.1:9/unscripted.mp4")->asset()->isPlayable(), false);
  // Scripts are shared by the whole process and would still answer in later tests. The checks
  // above do not return early on failure, so this line is reached even then.
  plat::NetworkMovies::reset();
}

}  // namespace
