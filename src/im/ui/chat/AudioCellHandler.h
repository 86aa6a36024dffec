#pragma once
// The link of the chain that shows voice messages and plays them. A tap plays a voice (or stops
// the one playing); the first play of a voice marks it heard and stores the mark, and a voice
// heard for the first time goes on, when it ends, with the next unheard, downloaded voice of
// another person. While a voice plays the proximity sensor chooses the earpiece or the speaker.
// Playback stops on a long press, when the page closes, when the app goes to the background, when
// a recording starts (stopPlayAudio), on an audio interruption and when another component
// announces its own sound.

#include <memory>
#include <optional>
#include <string>

#include "im/ui/cells/ChatAudioCell.h"
#include "im/ui/chat/AudioControlDelegate.h"
#include "im/ui/chat/CellHandler.h"
#include "platform/media/AudioPlayer.h"
#include "platform/notify/NotificationCenter.h"

class IMSAudioMessage;

class AudioCellHandler : public FamilyCellHandler,
                         public ChatAudioCellDelegate,
                         public AudioControlDelegate,
                         public plat::AudioPlayerDelegate {
 public:
  static constexpr const char* kAudioActiveNotification = "IMAudioActive";
  static constexpr const char* kOtherComponentPlaysNotification =
      "VIEW_NOTIFY_ASKMESSAGEVIEW_START_PLAY_AUDIO";
  static constexpr const char* kStartPlayEvent = "event_ims_chat_start_play_audio";

  // Observes the proximity sensor, the other components' sound, the background and audio
  // interruptions until released.
  AudioCellHandler(const std::shared_ptr<MessageViewController>& controller,
                   std::shared_ptr<CellHandler> successor);
  ~AudioCellHandler() override;
  std::string className() const override { return "AudioCellHandler"; }

  void audioContentDidClick(ChatAudioCell& cell) override;
  void audioDownloadDidClick(ChatAudioCell& cell) override;
  void longPressDidTriger(ChatAudioCell& cell) override;
  void stopPlayAudio() override;
  // Passes the call on, then stops.
  void clearState() override;
  void audioPlayerDidFinishPlaying(const std::shared_ptr<plat::AudioPlayer>& player,
                                   bool successfully) override;
  void audioPlayerBeginInterruption();

  void playAudio(const std::shared_ptr<IMSAudioMessage>& message);
  void stopPlay();
  void setMessageBeenPlayed(const std::shared_ptr<IMSAudioMessage>& message);
  std::shared_ptr<plat::AudioPlayer> createPlayerWithPath(const std::string& path);
  // Plays the first unheard, downloaded voice of another person from the row on; false at the end.
  bool autoPlayNextUnplayedMessage(std::size_t row);
  void onReceiveAskMessageViewStartPlayAudioNotification();

  // The voice playing or last asked to play; none when stopped.
  std::shared_ptr<IMSAudioMessage> playMsg;
  std::shared_ptr<plat::AudioPlayer> player;
  bool isNeedAutoPlayNext = false;

 protected:
  bool recognises(const IMSMessage& message) const override;
  double heightOf(const IMSMessage::Ptr& message) const override;
  plat::TableViewCellPtr cellOf(const IMSMessage::Ptr& message) override;

 private:
  void proximityChanged();
  // The page's cell of the row when it shows a voice.
  std::shared_ptr<ChatAudioCell> audioCellAt(std::size_t row) const;

  std::vector<plat::NotificationCenter::Token> observations_;
  // The handler while it lives, for the observers' blocks (main thread).
  std::shared_ptr<AudioCellHandler*> alive_;
};
