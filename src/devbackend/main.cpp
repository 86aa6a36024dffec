// campus-devbackend: the development backend on 127.0.0.1 until interrupted.
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>

#include "devbackend/DevBackend.h"
#include "platform/app/Device.h"
#include "platform/base/DateFormatter.h"

namespace {

// Written by the signal handlers and read by the main loop. A handler may portably write little
// more than a volatile sig_atomic_t.
volatile std::sig_atomic_t gStop = 0;

// Prints the general help and, given a seed, its accounts. A null seed is allowed, for a bad
// argument or a seed that did not load.
void usage(const DevSeed* seed) {
  std::cout << "usage: campus-devbackend [--seed FILE] [--endpoints FILE] [--ports FILE]\n"
               "                        [--data DIR [--reset]]\n"
               "                        [--uc-port N] [--im-port N] [--friends-port N]\n"
               "                        [--interaction-port N]\n"
               "       campus-devbackend [--seed FILE] --account [NAME]\n"
               "  Runs the development user centre, IM access server and friend service on 127.0.0.1\n"
               "  (port 0 or no port: any free one) and writes their addresses to the endpoints file.\n"
               "  With --ports FILE each service without a port of its own takes again the one FILE kept\n"
               "  from the last start while it is free, and FILE keeps the ports taken (the app's caches\n"
               "  are keyed by the whole address, so they stay valid across restarts).\n"
               "  The microblog service (posts, timelines, follows, votes) runs beside them.\n"
               "  Messages, files, friendships and groups are kept in DIR across restarts (in memory\n"
               "  without --data); --reset starts again from the seed. --account prints the login name\n"
               "  and password of a seeded account (the first without NAME).\n";
  std::cout << "  The interaction service keeps the comments, praises and favours of the microblog and\n"
               "  forum screens (its state in DIR as well).\n";
  std::cout << "  User avatars are files of the content service; most seeded users have a drawn one.\n";
  std::cout << "  The activity service ([--activity-port N]) keeps the activities, who joined them and\n"
               "  their photos (content-service files).\n";
  std::cout << "  The album service ([--album-port N]) shows each user's people album, a content-service\n"
               "  folder only its owner uploads to.\n";
  std::cout << "  The forum service (sections, posts, replies; --forum-port N) runs beside them; its\n"
               "  sections, posts and replies are kept in DIR as well.\n";
  std::cout
      << "  The personal page service serves the my-page items and signatures; the backpack and flower\n"
         "  service keeps each user's items, the flowers sent and received (its state in DIR as well);\n"
         "  their ports: --me-port N, --backpack-port N.\n";
  std::cout << "  The lottery service ([--lottery-port N]) draws from the seeded jackpot, paid with the\n"
               "  backpack's lottery-draw items, and keeps what each user won (its state in DIR as well).\n";
  std::cout
      << "  The app-list service ([--appbox-port N]) serves the seeded catalogue of the app list page.\n";
  if (!seed) return;
  std::cout << "\nSeeded accounts (development only):\n";
  for (const auto& user : seed->users)
    std::cout << "  " << user.loginName << " / " << user.password << "  (" << user.nickName << ", id "
              << user.uid << (user.mobile.empty() ? "" : ", mobile " + user.mobile) << ")\n";
  if (!seed->smsCode.empty()) std::cout << "SMS sign-in code (every mobile above): " << seed->smsCode << "\n";
}

// Accepts a decimal number from 0 to 65535 with nothing after it: "8080" passes, "8080x" and
// "70000" do not. On failure out keeps its value, so the option's default stands.
bool port(const char* text, std::uint16_t& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || value < 0 || value > 65535) return false;
  out = static_cast<std::uint16_t>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The device's zone is the machine's, as the app takes it: the times the pages show agree with
  // the app's lists.
  auto facts = plat::Device::current();
  // Only the zone is replaced; the other facts are set back as they were read.
  facts.timeZone = plat::DateFormatter::hostTimeZone();
  plat::Device::set(std::move(facts));
  std::string seedPath = DevSeed::defaultPath();
  DevBackend::Options options;
  bool help = false;
  bool account = false;
  std::string accountName;
  // An option that lacks its value fails its own test, falls through to the last branch and is
  // reported as a bad argument.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--account") {
      account = true;
      // The name is optional: the next argument is taken only when it does not start with a dash,
      // so "--account --seed FILE" still reads --seed as an option.
      if (hasValue && argv[i + 1][0] != '-') accountName = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      seedPath = argv[++i];
    } else if (arg == "--endpoints" && hasValue) {
      options.endpointsPath = argv[++i];
    } else if (arg == "--ports" && hasValue) {
      options.portsPath = argv[++i];
    } else if (arg == "--data" && hasValue) {
      options.dataFolder = argv[++i];
    } else if (arg == "--reset") {
      options.reset = true;
    } else if (arg == "--uc-port" && hasValue && port(argv[i + 1], options.userCenterPort)) {
      // The port is parsed in the condition itself, so a bad number also falls through to the last
      // branch. The value is skipped only once it has been accepted; the port options below work
      // the same way.
      ++i;
    } else if (arg == "--im-port" && hasValue && port(argv[i + 1], options.imPort)) {
      ++i;
    } else if (arg == "--friends-port" && hasValue && port(argv[i + 1], options.friendsPort)) {
      ++i;
    } else if (arg == "--interaction-port" && hasValue && port(argv[i + 1], options.interactionPort)) {
      ++i;
    } else if (arg == "--activity-port" && hasValue && port(argv[i + 1], options.activityPort)) {
      ++i;
    } else if (arg == "--album-port" && hasValue && port(argv[i + 1], options.albumPort)) {
      ++i;
    } else if (arg == "--forum-port" && hasValue && port(argv[i + 1], options.forumPort)) {
      ++i;
    } else if (arg == "--me-port" && hasValue && port(argv[i + 1], options.mePort)) {
      ++i;
    } else if (arg == "--backpack-port" && hasValue && port(argv[i + 1], options.backpackPort)) {
      ++i;
    } else if (arg == "--lottery-port" && hasValue && port(argv[i + 1], options.lotteryPort)) {
      ++i;
    } else if (arg == "--appbox-port" && hasValue && port(argv[i + 1], options.appboxPort)) {
      ++i;
    } else {
      std::cerr << "campus-devbackend: bad argument " << arg << "\n";
      // No seed is loaded yet at this point, so the help comes without the accounts.
      usage(nullptr);
      return 2;
    }
  }
  std::string error;
  // Loaded before the help is printed, so that --help can list the accounts of the file --seed
  // names. A load that fails stops every run but --help.
  auto seed = DevSeed::load(seedPath, &error);
  if (help) {
    usage(seed ? &*seed : nullptr);
    return 0;
  }
  if (!seed) {
    std::cerr << "campus-devbackend: " << error << "\n";
    return 1;
  }
  if (account) {
    // Without a name this is the first seeded account, or null when the seed has none; with a name
    // it is looked up by login name.
    const auto* user = accountName.empty() ? (seed->users.empty() ? nullptr : &seed->users.front())
                                           : seed->userByLogin(accountName);
    if (!user) {
      std::cerr << "campus-devbackend: no seeded account " << accountName << "\n";
      return 1;
    }
    // One line on stdout, login name and password with a space between, and no backend is started.
    // Errors go to stderr, so a script can read the output as it is.
    std::cout << user->loginName << " " << user->password << "\n";
    return 0;
  }
  // A walk that reaches a request the backend does not serve reads it in the log (stderr).
  options.unservedTold = [](const std::string& request) {
    // One lock shared by all calls, so lines told from several threads at once do not run into
    // each other.
    static std::mutex lines;
    const std::lock_guard lock(lines);
    std::cerr << "campus-devbackend: unserved " << request << std::endl;
  };
  try {
    // An optional, so that a constructor that throws leaves it empty and a second attempt can fill
    // the same variable.
    std::optional<DevBackend> backend;
    try {
      backend.emplace(*seed, options);
    } catch (const std::exception& e) {
      // Without a ports file there are no kept ports to give up, so the error goes on to the outer
      // catch and the program ends with 1.
      if (options.portsPath.empty()) throw;
      // A kept port taken between its check and its bind: every service takes a new one, and
      // those are kept instead.
      std::cerr << "campus-devbackend: " << e.what() << "; starting on new ports\n";
      std::error_code ignored;
      // The file has to go before the second attempt, which would otherwise find the same ports in
      // it. The error_code form does not throw if the removal fails.
      std::filesystem::remove(options.portsPath, ignored);
      // There is no third attempt: an exception from here reaches the outer catch.
      backend.emplace(*seed, options);
    }
    // Installed once the backend is up; until then the signals keep their default action and end
    // the process at once.
    std::signal(SIGINT, [](int) { gStop = 1; });
    std::signal(SIGTERM, [](int) { gStop = 1; });
    // endl flushes, so a program reading this through a pipe gets the endpoints before the process
    // goes to sleep.
    std::cout << backend->endpoints() << std::endl;
    // pause returns after a handler has run, and the loop then sees gStop. Leaving the try block
    // destroys the backend before the program returns 0.
    while (!gStop)
      pause();
  } catch (const std::exception& e) {
    std::cerr << "campus-devbackend: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
