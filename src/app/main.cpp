// The process entry of the campus app.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "app/KQPAppStartup.h"
#include "app/KQPApplication.h"
#include "app/KQPSessionBridge.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPerformance.h"
#include "container/KQPWendel.h"
#include "contentservice/CSLog.h"
#include "foundation/ZXUFoundation.h"
#include "foundation/ZXULog.h"
#include "net/ZXUURLProtocol.h"
#include "platform/files/Sandbox.h"
#include "web/kit/KQPWebConfigManager.h"

namespace {

void printHelp() {
  std::puts(
      "usage: campus [options]\n"
      "\n"
      "  --sandbox DIR   the app's sandbox folder (default: $CAMPUS_SANDBOX, else\n"
      "                  $XDG_DATA_HOME/campus or ~/.local/share/campus)\n"
      "  --once          start, open the launch page, print the window's controller\n"
      "                  stack and exit\n"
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

}  // namespace

int main(int argc, char** argv) {
  bool once = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      printHelp();
      return 0;
    } else if (arg == "--once") {
      once = true;
    } else if (arg == "--sandbox") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "campus: --sandbox needs a folder\n");
        return 2;
      }
      plat::Sandbox::setRoot(argv[++i]);
    } else {
      std::fprintf(stderr, "campus: unknown option '%s' (see --help)\n", arg.c_str());
      return 2;
    }
  }

  ZXUFoundation::start();
  ZXUURLProtocol::load();
  // Before any web view exists: every web view takes the app's user agent.
  KQPWebConfigManager::load();
  CSLog::initializeCSDynamicLogOutStream();
  KQPSessionBridge::install();
  KQPAppStartup::registerClasses();
  kqpperf::start("/");
  kqpperf::start("/launch");

  const auto application = KQPApplication::sharedApplication();
  const auto delegate = std::make_shared<AppDelegate>();
  application->setDelegate(delegate);
  const int status = application->run(once);
  if (once) {
    std::printf("sandbox: %s\n", plat::Sandbox::root().c_str());
    const auto window = delegate->window();
    std::fputs(window ? KQPApplication::describeControllerStack(*window).c_str() : "window: (none)\n",
               stdout);
    waitForStartupHooks();
  }
  ZXULog::flush();
  return status;
}
