#pragma once
// Shared pieces of the content-service tests: a fresh process state over a temporary sandbox and
// a manual clock, the client pointed at a loopback content service, and the exception records
// the client wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "contentservice/CSContentServiceManager.h"
#include "contentservice/CSEnvironment.h"
#include "contentservice/CSException.h"
#include "contentservice/CSLog.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "net/dns/ZXUDNSOptimizer.h"
#include "platform/base/Value.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/net/URLProtocol.h"
#include "rest/VXRRestDao.h"
#include "support/FakeContentService.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

// Every base of every environment at `base` (a "http://host:port/" address).
inline CSServerURLs allURLsAt(const std::string& base) {
  CSServerURLs u;
  u.CSServerDevelopURLKey = u.CSServerDebugURLKey = u.CSServerReleaseURLKey = u.CSServerDownReleaseURLKey =
      u.CSServerPreDebugURLKey = u.CSServerBetaURLKey = u.CSServerDownBetaURLKey = u.CSServerAWSURLKey =
          u.CSServerDownAWSURLKey = u.CSServerReserveURLKey = u.CSServerDownReserveURLKey = base;
  return u;
}

class CSTest : public ::testing::Test {
 protected:
  // The content service's state, handlers, protocols and the REST manager are reset around every
  // test by the test main.
  CSTest() {
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
  }
  ~CSTest() override { plat::RunLoop::runUntilIdle(); }

  // The exception records written so far, parsed ("log_info" of each record line).
  std::vector<plat::Value> records() {
    CSLog::flush();
    std::vector<plat::Value> out;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(CSLog::logsDirectory(), ec))
      files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
      std::ifstream in(path);
      std::stringstream text;
      text << in.rdbuf();
      std::string all = text.str();
      std::size_t start = 0;
      for (std::size_t end = all.find("}|", start); end != std::string::npos; end = all.find("}|", start)) {
        out.push_back(plat::Value::fromJSON(all.substr(start, end + 1 - start))["log_info"]);
        start = end + 2;
      }
    }
    return out;
  }

  ManualClockScope time;
  TempSandbox sandbox;
  FakeContentService cs;
};
