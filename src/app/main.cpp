// The process entry of the campus app.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "app/KQPAppStartup.h"
#include "app/KQPApplication.h"
#include "app/KQPEndpoints.h"
#include "app/KQPSessionBridge.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPerformance.h"
#include "container/KQPWendel.h"
#include "contentservice/CSLog.h"
#include "foundation/ZXUFoundation.h"
#include "foundation/ZXULog.h"
#include "net/ZXUURLProtocol.h"
#include "platform/app/Device.h"
#include "platform/app/TerminationSignals.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/ResourceMisses.h"
#include "platform/dispatch/BackgroundWork.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/Sandbox.h"
#include "platform/files/SandboxLock.h"
#include "platform/net/URLSession.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/screenpage/ScreenCamera.h"
#include "platform/screenpage/ScreenServer.h"
#include "platform/ui/Window.h"
#include "uikit/QYVNavigationExtensions.h"
#include "web/kit/KQPWebConfigManager.h"

namespace {

void printHelp() {
  std::puts(
      "usage: campus [options]\n"
      "\n"
      "  --sandbox DIR   the app's sandbox folder (default: $CAMPUS_SANDBOX, else\n"
      "                  $XDG_DATA_HOME/campus or ~/.local/share/campus). One copy\n"
      "                  of the app runs on a sandbox: a copy started on a sandbox\n"
      "                  another copy holds says so and exits with status 1,\n"
      "                  touching nothing there; give each copy its own folder.\n"
      "                  The sandbox is its user's alone: the folder is kept 0700,\n"
      "                  and the app makes its folders 0700 and its files 0600.\n"
      "  --once          start, open the launch page, print the window's controller\n"
      "                  stack and exit\n"
      "  --screen [HOST:]PORT\n"
      "                  serve the screen page there (HOST 127.0.0.1 unless given):\n"
      "                  the window in a browser, used with mouse and keyboard\n"
      "  --shot FILE.png with --once: write the launch screen as a PNG (2x pixels)\n"
      "  --user NAME     sign in as NAME at launch, with the password in $CAMPUS_PASSWORD\n"
      "  --endpoints FILE\n"
      "                  use the user centre and IM access server the file names (the\n"
      "                  development backend writes one) instead of the configured ones\n"
      "  --missing       at exit, print every picture, skin colour, pattern colour\n"
      "                  and text the app asked for and did not find, with the\n"
      "                  screen that asked (the screen page serves it as /missing)\n"
      "  --help          show this text\n"
      "\n"
      "The resources folder is $CAMPUS_RESOURCES when set.");
}

// Lets the start-up hooks still running in the background finish before the process ends.
void waitForStartupHooks() {
  if (auto manager =
          std::dynamic_pointer_cast<KQPComponentManager>(KQPWendel::instance()->getProtocol("cmp")))
    manager->initializeQueue().waitUntilAllOperationsAreFinished(std::chrono::seconds(10));
}

// Writes the window as it shows now; false with a message when it cannot.
bool writeShot(const std::shared_ptr<plat::Window>& window, const std::string& path) {
  if (!window) {
    std::fprintf(stderr, "campus: there is no window to draw\n");
    return false;
  }
  const plat::Data png = plat::ScreenRenderer::renderPNG(*window, 2);
  std::FILE* out = png.empty() ? nullptr : std::fopen(path.c_str(), "wb");
  bool ok = out && std::fwrite(png.data(), 1, png.size(), out) == png.size();
  if (out && std::fclose(out) != 0) ok = false;
  if (!ok) std::fprintf(stderr, "campus: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread starts: a termination request ends the run loop, and the app then leaves
  // as after any clean exit.
  plat::TerminationSignals::install();
  bool once = false;
  bool printMisses = false;
  std::string screenAddress;
  std::string shotPath;
  std::string endpointsPath;
  std::string userName;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      printHelp();
      return 0;
    } else if (arg == "--once") {
      once = true;
    } else if (arg == "--missing") {
      printMisses = true;
    } else if (arg == "--sandbox") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "campus: --sandbox needs a folder\n");
        return 2;
      }
      plat::Sandbox::setRoot(argv[++i]);
    } else if (arg == "--user") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "campus: --user needs an account name\n");
        return 2;
      }
      userName = argv[++i];
    } else if (arg == "--endpoints") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "campus: --endpoints needs a file\n");
        return 2;
      }
      endpointsPath = argv[++i];
    } else if (arg == "--screen" || arg == "--shot") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "campus: %s needs %s\n", arg.c_str(),
                     arg == "--shot" ? "a file" : "[HOST:]PORT");
        return 2;
      }
      (arg == "--shot" ? shotPath : screenAddress) = argv[++i];
    } else {
      std::fprintf(stderr, "campus: unknown option '%s' (see --help)\n", arg.c_str());
      return 2;
    }
  }

  // Before anything opens a file there: the sandbox is this user's alone, and this copy's alone for
  // as long as it runs.
  std::string sandboxFailure;
  if (!plat::Sandbox::makePrivate(&sandboxFailure)) {
    std::fprintf(stderr, "campus: %s\n", sandboxFailure.c_str());
    return 1;
  }
  const auto sandboxLock = plat::SandboxLock::acquire(plat::Sandbox::root(), &sandboxFailure);
  if (!sandboxLock) {
    std::fprintf(stderr, "campus: %s\n", sandboxFailure.c_str());
    return 1;
  }

  // The phone's zone is the machine's: message, list and record times then agree with the status
  // bar and with the clock on the wall.
  // So is its name: a post's source says what it was written on.
  auto facts = plat::Device::describingHost(plat::Device::current());
  facts.timeZone = plat::DateFormatter::hostTimeZone();
  // A machine has no camera; the screen page offers one that gives a picture of its own.
  facts.hasVideoCamera = !screenAddress.empty();
  plat::Device::set(std::move(facts));
  if (!screenAddress.empty()) plat::ScreenCamera::install();

  ZXUFoundation::start();
  ZXUURLProtocol::load();
  // Before any web view exists: every web view takes the app's user agent.
  KQPWebConfigManager::load();
  CSLog::initializeCSDynamicLogOutStream();
  KQPAppStartup::startModules();
  // Read once, before anything asks the network: the components keep the addresses given here
  // as they start.
  if (!endpointsPath.empty()) {
    std::string error;
    if (!KQPEndpoints::apply(endpointsPath, &error)) {
      std::fprintf(stderr, "campus: %s\n", error.c_str());
      return 1;
    }
  }
  QYVNavigationExtensions::install();
  kqpperf::start("/");
  kqpperf::start("/launch");

  if (!shotPath.empty() && !once) {
    std::fprintf(stderr, "campus: --shot goes with --once\n");
    return 2;
  }
  std::string screenHost;
  int screenPort = 0;
  if (!screenAddress.empty() && !plat::ScreenServer::parseAddress(screenAddress, screenHost, screenPort)) {
    std::fprintf(stderr, "campus: --screen takes [HOST:]PORT, not '%s'\n", screenAddress.c_str());
    return 2;
  }

  // The password comes from the environment, never the command line, which other users see.
  const char* password = std::getenv("CAMPUS_PASSWORD");
  if (!userName.empty() && (!password || !*password)) {
    std::fprintf(stderr, "campus: --user needs the password in $CAMPUS_PASSWORD\n");
    return 2;
  }

  const auto application = KQPApplication::sharedApplication();
  const auto delegate = std::make_shared<AppDelegate>();
  application->setDelegate(delegate);
  std::weak_ptr<AppDelegate> weakDelegate = delegate;
  plat::ResourceMisses::setScreenSource([weakDelegate]() -> std::string {
    const auto d = plat::isMainThread() ? weakDelegate.lock() : nullptr;
    const auto window = d ? d->window() : nullptr;
    return window ? KQPApplication::frontScreen(*window) : std::string();
  });
  plat::ScreenServer screen([weakDelegate]() -> std::shared_ptr<plat::Window> {
    const auto d = weakDelegate.lock();
    return d ? d->window() : nullptr;
  });
  if (!screenAddress.empty()) {
    std::string error;
    if (!screen.start(screenHost, screenPort, &error)) {
      std::fprintf(stderr, "campus: %s\n", error.c_str());
      return 1;
    }
    std::printf("open %s in a browser\n", screen.address().c_str());
    std::fflush(stdout);
  }
  if (!userName.empty()) {
    // Once launched, so that the components hear of the sign-in.
    plat::DispatchQueue::main()->async([userName, secret = std::string(password ? password : "")] {
      KQPSessionBridge::login(
          userName, secret,
          [userName](const auto&) {
            std::fprintf(stderr, "campus: signed in as %s\n", userName.c_str());
            KQPAppStartup::showMainPage();
          },
          [userName](const plat::Error& error) {
            std::fprintf(stderr, "campus: signing in as %s failed: %s\n", userName.c_str(),
                         error.localizedDescription().c_str());
          });
    });
  }
  const int status = application->run(once);
  if (once) {
    std::printf("sandbox: %s\n", plat::Sandbox::root().c_str());
    const auto window = delegate->window();
    std::fputs(window ? KQPApplication::describeControllerStack(*window).c_str() : "window: (none)\n",
               stdout);
    if (!shotPath.empty() && !writeShot(window, shotPath)) return 1;
    waitForStartupHooks();
  }
  screen.stop();
  // What keeps its work in memory writes it now, while every component still runs.
  application->terminate();
  if (printMisses) std::fputs(plat::ResourceMisses::text().c_str(), stdout);
  // The screens go while the container they unregister from still exists (the application
  // object, which holds the window, lives until the process's statics end).
  if (const auto window = delegate->window()) window->setRootViewController(nullptr);
  // The jobs still running on the queues (an update check, a cache write) finish, and are answered,
  // while what they report to exists; then no answer is read on the network thread while the
  // statics it reads go.
  plat::BackgroundWork::finish();
  plat::URLSession::endAllLoading();
  // The shared instances go now, the last made first, while the statics they reach (the IM's I/O
  // context, its conversation context) still exist: every service closes its socket on a live
  // context.
  plat::ResetRegistry::runAll();
  // The file loggers go before the process ends, so a line logged late by background work (the
  // content service still asking for its host) finds no logger whose statics are gone.
  ZXULog::stop();
  return status;
}
