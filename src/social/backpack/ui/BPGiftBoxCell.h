/*
 * Declares a table cell whose views are built once and then filled from outside: the controller
 * puts texts and pictures in through the setters and accessors, and the cell itself keeps just the
 * sender's uid and the height of its wish area. Actions travel the other way, to a delegate the
 * cell holds weakly. A wish document is laid out by calculateWishDocumentHeight first; its row
 * height and its display both build on that layout.
 */
#pragma once
// One row of the gift box: a time line with the sender's avatar and a voice button on the left;
// on the right a bubble with the item's picture, name and quantity, the sender, the relative
// time, the wish with smileys and the thank and return buttons. The row grows with the wish.

#include <cstdint>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "uikit/richtext/QYVDocumentView.h"

class BPGiftBoxCell;
class QYVDocument;
class UCECircleAvatarView;

// Thank and return need just the sender, so they carry the uid. Playing concerns one row, and a
// uid can't name a row because one sender may have sent several gifts, so the cell itself is
// passed.
class BPGiftBoxCellCellDelegate {
 public:
  virtual ~BPGiftBoxCellCellDelegate() = default;
  virtual void onThankGiftAction(std::uint64_t uid) = 0;
  virtual void onReturnGiftAction(std::uint64_t uid) = 0;
  virtual void onPlayAudio(BPGiftBoxCell& cell) = 0;
};

class BPGiftBoxCell : public plat::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "GiftBoxCellIdentifier";
  // Also the height the controller answers for a row index past the end of its list.
  static constexpr double kDefaultHeight = 162;
  static constexpr double kWishHeight = 60;
  static constexpr double kColumnShare = 0.178125;

  static std::shared_ptr<BPGiftBoxCell> create();
  BPGiftBoxCell();
  std::string className() const override { return "BPGiftBoxCell"; }

  void setDelegate(std::weak_ptr<BPGiftBoxCellCellDelegate> delegate) { delegate_ = std::move(delegate); }
  std::uint64_t uid() const { return uid_; }
  // Has to be set each time the cell is filled for another row, or the cell goes on naming the
  // previous sender.
  void setUid(std::uint64_t uid) { uid_ = uid; }

  void showVoiceImageView();
  void hideVoiceImageView();
  void setGiftNumber(std::int64_t number);
  void setTimerText(const std::string& text);
  // Lays the document out for the wish view's width, once per document.
  void calculateWishDocumentHeight(const std::shared_ptr<QYVDocument>& document);
  // Call it after calculateWishDocumentHeight for the same document. Rows without a wish pass
  // null, which a reused cell needs so that it drops the earlier wish.
  void setWishDocument(const std::shared_ptr<QYVDocument>& document);
  // Static, so that the table can ask for a height before any cell exists for the row.
  static double cellHeightForDocument(const std::shared_ptr<QYVDocument>& document);

  void onThank();
  void onReturnGift();

  const plat::ViewPtr& leftView() const { return leftView_; }
  const std::shared_ptr<UCECircleAvatarView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::ImageView>& lineImageView() const { return lineImageView_; }
  const plat::ViewPtr& voiceView() const { return voiceView_; }
  const std::shared_ptr<plat::ImageView>& voiceImageView() const { return voiceImageView_; }
  const std::shared_ptr<plat::ImageView>& rightImageView() const { return rightImageView_; }
  const std::shared_ptr<plat::ImageView>& giftImageView() const { return giftImageView_; }
  const std::shared_ptr<plat::Label>& giftNameLabel() const { return giftNameLabel_; }
  const std::shared_ptr<plat::Label>& giftNumLabel() const { return giftNumLabel_; }
  const std::shared_ptr<plat::Label>& senderNameLabel() const { return senderNameLabel_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<QYVDocumentView>& wishDocumentView() const { return wishDocumentView_; }
  const std::shared_ptr<plat::Button>& thankButton() const { return thankButton_; }
  const std::shared_ptr<plat::Button>& returnButton() const { return returnButton_; }

  void layoutSubviews() override;

 private:
  void initSubView();
  void placeViews();
  void handleSingleFingerEvent(plat::GestureRecognizer& recognizer);

  // Weak, since the controller owns the table that holds the cells; a strong pointer would close
  // an ownership cycle.
  std::weak_ptr<BPGiftBoxCellCellDelegate> delegate_;
  std::uint64_t uid_ = 0;
  double wishHeight_ = kWishHeight;
  plat::ViewPtr leftView_;
  std::shared_ptr<UCECircleAvatarView> avatarImageView_;
  std::shared_ptr<plat::ImageView> lineImageView_;
  plat::ViewPtr voiceView_;
  std::shared_ptr<plat::ImageView> voiceBackground_;
  std::shared_ptr<plat::ImageView> voiceImageView_;
  std::shared_ptr<plat::ImageView> rightImageView_;
  std::shared_ptr<plat::ImageView> giftImageView_;
  std::shared_ptr<plat::Label> giftNameLabel_;
  std::shared_ptr<plat::Label> giftNumLabel_;
  std::shared_ptr<plat::Label> senderNameLabel_;
  std::shared_ptr<plat::Label> timeLabel_;
  std::shared_ptr<QYVDocumentView> wishDocumentView_;
  std::shared_ptr<plat::Button> thankButton_;
  std::shared_ptr<plat::Button> returnButton_;
};
