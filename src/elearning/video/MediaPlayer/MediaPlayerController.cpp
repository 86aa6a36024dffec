/*
 * Routes playback errors and gives the base's answers to operations a back-end leaves out.
 * reportError hands a problem to the installed reporter or, with none set, to the report centre.
 * The reporter is one slot shared by all controllers, and the reset registry can empty it again.
 */
#include "elearning/video/MediaPlayer/MediaPlayerController.h"

#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/video/errors/VideoErrReportCenter.h"
#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"

namespace {

plat::Guarded<MediaPlayerController::ErrorReporter>& installedReporter() {
  static plat::Guarded<MediaPlayerController::ErrorReporter> reporter;
  return reporter;
}

void resetReporter() {
  installedReporter().set(nullptr);
}

}  // namespace

// Passing an empty function brings back the report centre. The reset hook is registered through
// addOnce, so repeated calls do not pile it up.
void MediaPlayerController::setErrorReporter(ErrorReporter reporter) {
  installedReporter().set(std::move(reporter));
  plat::ResetRegistry::addOnce<&resetReporter>();
}

void MediaPlayerController::reportError(const std::string& url, const std::string& mediaName,
                                        const std::string& mediaId, const std::string& message) {
  if (const auto reporter = installedReporter().get()) {
    reporter(url, mediaName, mediaId, message);
    return;
  }
  VideoErrReportCenter::shareInstance()->uploadErrorMsg(url, mediaName, plat::Value(mediaId), message);
}

// The caller passes its own __LINE__, because the macro written here would name this line for
// every operation.
void MediaPlayerController::notImplemented(int line) {
  writeDebugWindow(1, "[%@ %d]\t%@ ", {"MediaPlayerController.cpp", std::to_string(line), "请重新实现"});
}

double MediaPlayerController::duration() const {
  notImplemented(__LINE__);
  return 0;
}

double MediaPlayerController::currentTime() const {
  notImplemented(__LINE__);
  return 0;
}

void MediaPlayerController::play() {
  notImplemented(__LINE__);
}

void MediaPlayerController::pause() {
  notImplemented(__LINE__);
}

void MediaPlayerController::stop() {
  notImplemented(__LINE__);
}

void MediaPlayerController::seekToTime(double /*seconds*/) {
  notImplemented(__LINE__);
}

bool MediaPlayerController::isPlaying() const {
  notImplemented(__LINE__);
  return false;
}
