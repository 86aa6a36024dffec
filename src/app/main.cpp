// The process entry of the campus app.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dispatch/RunLoop.h"
#include "platform/files/Sandbox.h"

namespace {

void printHelp() {
  std::puts(
      "usage: campus [options]\n"
      "\n"
      "  --sandbox DIR   the app's sandbox folder (default: $CAMPUS_SANDBOX, else\n"
      "                  $XDG_DATA_HOME/campus or ~/.local/share/campus)\n"
      "  --once          start, print where the sandbox is and exit\n"
      "  --help          show this text\n"
      "\n"
      "The resources folder is $CAMPUS_RESOURCES when set.");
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

  std::printf("sandbox: %s\n", plat::Sandbox::root().c_str());
  if (once) return 0;
  plat::RunLoop::run();
  return 0;
}
