#include "filetransfer/CommonDowdloaderNotifyCenter.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/dispatch/RunLoop.h"
#include "support/ManualClockFixture.h"

namespace {

struct Recorder : ICommonDownloaderObserver {
  std::vector<std::string> heard;
  bool throws = false;
  void onCommonFileDownloadStateChanged(const CommonFileInfo& f) override {
    heard.push_back(f.dbDentryId);
    if (throws) throw std::runtime_error("observer failed");
  }
};
struct Silent : ICommonDownloaderObserver {};

class NotifyCenterTest : public ManualClockTest {};

TEST_F(NotifyCenterTest, ThrowingReleasedAndSilentObserversNeverStopTheOthers) {
  auto center = std::make_shared<CommonDowdloaderNotifyCenter>();
  auto thrower = std::make_shared<Recorder>();
  thrower->throws = true;
  auto kept = std::make_shared<Recorder>();
  auto released = std::make_shared<Recorder>();
  auto silent = std::make_shared<Silent>();
  for (const std::shared_ptr<ICommonDownloaderObserver>& o :
       std::vector<std::shared_ptr<ICommonDownloaderObserver>>{thrower, released, silent, kept, kept}) {
    center->addDelegate(o);
  }
  released.reset();
  CommonFileInfo f;
  f.dbDentryId = "k";
  auto notify = [&] {
    center->notifyServiceDelegate(
        [f](ICommonDownloaderObserver& o) { o.onCommonFileDownloadStateChanged(f); });
  };
  notify();
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(thrower->heard, std::vector<std::string>{"k"});
  EXPECT_EQ(kept->heard, std::vector<std::string>{"k"});  // added twice, told once

  center->removeDelegate(kept);
  notify();
  center.reset();  // a pending delivery keeps the centre
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(kept->heard.size(), 1u);
  EXPECT_EQ(thrower->heard.size(), 2u);
}

}  // namespace
