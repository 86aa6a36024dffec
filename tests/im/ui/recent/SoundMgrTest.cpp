/*
 * Plays the chat-message alert and checks, on a clock the tests move, when a sound and a vibration
 * really run. Each test sets its switches or leaves them as installed, alerts, and compares the
 * record of what was played. The manager and the system sound both keep state between alerts, so a
 * test that starts a new scene resets the two together.
 */
#include "im/ui/recent/SoundMgr.h"

#include "im/ui/recent/RecentTestSupport.h"
#include "support/LogCapture.h"

namespace {

using Strings = std::vector<std::string>;

class SoundMgrTest : public RecentTest {
 protected:
  void alert() {
    SoundMgr::instance().playChatMsgSoundAndVibrate();
    ui->settle();
  }
};

TEST_F(SoundMgrTest, SoundAndVibrationEachRunAtMostOnceInTwoSeconds) {
  enableAlerts();
  alert();
  advance(1);
  alert();
  // This makes 2.5 s since the first alert, so both run. The alert dropped at 1 s did not restart
  // the window, or this one would be dropped too.
  advance(1.5);
  alert();
  EXPECT_EQ(played(), (Strings{"sound", "vibrate", "sound", "vibrate"}));
  // Exactly two seconds later is still inside the window.
  advance(2);
  alert();
  EXPECT_EQ(played().size(), 4u);
}

TEST_F(SoundMgrTest, TheSettingsChooseWhatRuns) {
  struct Case {
    bool sound, vibrate;
    Strings played;
  };
  for (const auto& c :
       std::vector<Case>{{false, true, {"vibrate"}}, {false, false, {}}, {true, false, {"sound"}}}) {
    // The clock does not move between cases, so without the resets the last case's window would
    // swallow this alert.
    plat::SystemSound::reset();
    SoundMgr::reset();
    enableAlerts(c.sound, c.vibrate);
    alert();
    EXPECT_EQ(played(), c.played) << c.sound << c.vibrate;
  }
}

TEST_F(SoundMgrTest, AFreshInstallIsSilentUntilTheUserTurnsAlertsOn) {
  // The sound file exists, so the silence comes from the settings and not from a missing file.
  std::ofstream(IMBundleManager::instance().getIMBundle() + "/" + SoundMgr::kNewMessageSound) << "RIFF";
  alert();
  EXPECT_TRUE(played().empty());
}

TEST_F(SoundMgrTest, ASoundStillPlayingIsDroppedAndAMissingFileLeavesTheVibration) {
  enableAlerts();
  plat::SystemSound::setPlayDuration(10);
  alert();
  advance(3);
  alert();
  EXPECT_EQ(played(), (Strings{"sound", "vibrate", "vibrate"}));
  // At 13 s the ten-second sound is over, so sound and vibration both run: three entries become
  // five.
  advance(10);
  alert();
  EXPECT_EQ(played().size(), 5u);

  SoundMgr::reset();
  plat::SystemSound::reset();
  std::filesystem::remove(IMBundleManager::instance().getIMBundle() + "/" + SoundMgr::kNewMessageSound);
  LogCapture log;
  alert();
  advance(3);
  alert();
  EXPECT_EQ(played(), (Strings{"vibrate", "vibrate"}));
  std::size_t missing = 0;
  for (const auto& line : log.lines())
    missing += line.message.find("sound file not exist: ") != std::string::npos;
  // Both alerts looked for the file, so one failure does not stop later attempts.
  EXPECT_EQ(missing, 2u);
}

}  // namespace
