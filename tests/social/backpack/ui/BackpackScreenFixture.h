#pragma once
// The backpack screens over a fresh sandbox, a visible window on the manual clock (driven by
// `ui`), a fresh audio platform (a microphone hearing a tone, permission granted), fresh toasts
// and smiley catalogue, the backpack service on a loopback server and a loopback content service.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "contentservice/CSTestSupport.h"
#include "foundation/audio/ZXUAudioPlayer.h"
#include "foundation/audio/ZXUAudioRecorder.h"
#include "platform/app/Application.h"
#include "platform/media/AudioCaptureDevice.h"
#include "platform/media/AudioSession.h"
#include "platform/ui/ProgressHUD.h"
#include "social/backpack/sdk/BackpackEnvironment.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "support/FakeContentService.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVToastHud.h"
#include "uikit/smiley/QYVSmileyManager.h"

struct BackpackSandbox {
  TempSandbox sandbox;
};

class BackpackScreenTest : public BackpackSandbox, public ScreenTest {
 protected:
  BackpackScreenTest() {
    resetShared();
    plat::AudioCaptureDevice::setSource(plat::AudioSampleSource::tone(440, 0.5));
    plat::AudioSession::sharedInstance()->setRecordPermission(plat::AudioSession::RecordPermission::Granted);
    BackpackEnvironment::setHostOfEnvironment(BackpackEnvironment::kProduction, server.baseUrl());
    BackpackManager::start();
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
  }
  ~BackpackScreenTest() override { resetShared(); }

  static void resetShared() {
    ZXUAudioRecorder::resetSharedInstance();
    ZXUAudioPlayer::resetSharedInstance();
    plat::AudioSession::resetShared();
    plat::AudioCaptureDevice::reset();
    QYVToastHud::resetInstance();
    QYVSmileyManager::resetInstance();
    BackpackManager::resetShared();
  }

  static std::string text(const std::string& key) { return BackpackUtil::localizedString(key); }

  // The texts of the HUDs that are direct subviews of the view (shown or fading).
  static std::vector<std::string> hudTexts(const plat::ViewPtr& view) {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(view))
      texts.push_back(hud->labelText().empty() ? hud->detailsLabelText() : hud->labelText());
    return texts;
  }

  // Lets background work and the main queue settle until the condition holds (bounded).
  static bool settleUntil(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::Settle, done);
  }

  LoopbackHttpServer server;
  FakeContentService cs;
};
