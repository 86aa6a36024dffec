#pragma once
// The gift box: what the signed-in user received into the backpack, newest as the service sends
// them, twenty rows at a time, with who sent it, a relative time, the item, the wish with
// smileys and a voice message that plays on a tap (downloaded on the first tap). Gifts from
// people offer thank (the chat with the sender) and return (the gift-choice grid for the
// sender). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/audio/ZXUAudioPlayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "social/backpack/ui/BPBaseViewController.h"
#include "social/backpack/ui/BPGiftBox.h"
#include "social/backpack/ui/BPGiftBoxCell.h"
#include "uikit/QYVTableRedraw.h"
#include "uikit/richtext/QYVElement.h"

class BPGiftBoxViewController : public BPBaseViewController,
                                public BPGiftBoxCellCellDelegate,
                                public ZXUAudioPlayerDelegate,
                                public plat::TableViewDataSource,
                                public plat::TableViewDelegate {
 public:
  static constexpr std::uint64_t kPageSize = 20;
  static constexpr const char* kChatComponentId = "zad.av.uvariz.ed";

  std::string className() const override { return "BPGiftBoxViewController"; }

  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  const std::shared_ptr<plat::Label>& emptyLabel() const { return emptyLabel_; }
  const std::vector<std::shared_ptr<BPGiftBox>>& giftInfoArray() const { return giftInfoArray_; }
  const std::shared_ptr<BPGiftBox>& playItem() const { return playItem_; }
  void setPlayItem(std::shared_ptr<BPGiftBox> item) { playItem_ = std::move(item); }

  void viewDidLoad() override;
  // The gifts' times are said again on coming back and each minute on show (QYVTableRedraw).
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void loadData();
  void loadMoreData();
  void reloadTable(bool more);
  static std::vector<std::shared_ptr<BPGiftBox>> parseGiftBoxData(const std::vector<BPAddItemLog>& logs);
  static std::vector<QYVElementPtr> separateFaceElements(const std::string& text);
  // The relative time of a gift at `send` seen at `now` (whole seconds since 1970), in the
  // device's calendar and time zone.
  static std::string decodeSendGiftDate(std::uint64_t send, std::uint64_t now);
  // The time-of-day key of an hour (0 to 23).
  static const char* timeOfDayKey(int hour);

  void onThankGiftAction(std::uint64_t uid) override;
  void onReturnGiftAction(std::uint64_t uid) override;
  void onPlayAudio(BPGiftBoxCell& cell) override;
  void playAudio(const std::string& path);
  void stopPlayAudio();
  void downloadAudioMessage(const std::shared_ptr<BPGiftBox>& row);
  void audioPlayerDidFinishPlaying(ZXUAudioPlayer& player, bool success) override;
  void audioPlayerDidEndInterruption(ZXUAudioPlayer& player) override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void showEmptyLabel();
  void configure(BPGiftBoxCell& cell, const std::shared_ptr<BPGiftBox>& row);
  long rowIndex(const std::shared_ptr<BPGiftBox>& row) const;
  std::shared_ptr<BPGiftBoxCell> visibleCell(const std::shared_ptr<BPGiftBox>& row) const;
  void setHostFlag(bool keepsLook);
  std::shared_ptr<BPGiftBoxViewController> self();

  std::shared_ptr<plat::TableView> contentTableView_;
  std::shared_ptr<plat::Label> emptyLabel_;
  std::vector<std::shared_ptr<BPGiftBox>> giftInfoArray_;
  std::shared_ptr<BPGiftBox> playItem_;
  std::shared_ptr<BPGiftBoxCell> cellForCalculateWishDocumentHeight_;
  std::uint64_t generation_ = 0;
  QYVTableRedraw redraw_;
};
