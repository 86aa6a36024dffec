#pragma once
// A shared page: a card in the bubble with a square picture on the left, the title (on a second
// line where it is too long for one), the summary (with inline smileys) and the source line. The
// card is 90 points high and grows to hold the title and the summary whole, up to two lines of
// title and five of summary. A tap anywhere on the card hands the link address to the link
// delegate.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/cells/MessageCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class IMSLinkMessageCell;
class IMSLinkMessage;

class IMSLinkMessageCellDelegate {
 public:
  virtual ~IMSLinkMessageCellDelegate() = default;
  virtual void onClickLinkMessageCell(IMSLinkMessageCell& cell, const std::string& url) = 0;
};

class IMSLinkMessageCell : public MessageCell {
 public:
  // The message's "ex" key of the summary's rich-text elements.
  static constexpr const char* kSummaryElementsTag = "kLinkMessageSummaryChildElementsTag";
  static constexpr const char* kShareIcon = "social_system_icon_share.png";

  IMSLinkMessageCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "IMSLinkMessageCell"; }
  static std::string identifier() { return "IMSLinkMessageCell"; }
  // 110 for a link message whose title and summary fit the card, more for one that grows it; 0
  // for any other message.
  static double cellHeightForMsg(const IMSMessage::Ptr& message);

  void willShowMessage(const IMSMessage::Ptr& message) override;
  void didShowMessage(const IMSMessage::Ptr& message) override;
  // An arrived thumbnail is loaded again.
  void showFileTransmiting(const IMSMessage::Ptr& message, const std::shared_ptr<IMSFile>& file) override;
  // New fonts when the user's font step changed since they were made.
  void resetLabelFont();
  void onClickBackButton();

  std::weak_ptr<IMSLinkMessageCellDelegate> linkDelegate;
  const std::shared_ptr<plat::ImageView>& linkIconView() const { return linkIconView_; }
  const std::shared_ptr<plat::Label>& fromLabel() const { return fromLabel_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::Label>& summaryLabel() const { return summaryLabel_; }
  const std::shared_ptr<plat::Button>& backTapButton() const { return backTapButton_; }
  const std::shared_ptr<plat::ImageView>& backImageView() const { return backImageView_; }

 private:
  struct CardText {
    std::string title, summary, from;
    std::optional<plat::AttributedString> richSummary;
  };
  struct CardLayout {
    double titleHeight = 0, summaryTop = 0, summaryHeight = 0, fromHeight = 0, bubbleHeight = 0;
  };
  // What the card shows of the message; the summary's smileys are split once per message.
  static CardText cardText(const std::shared_ptr<IMSLinkMessage>& link);
  // One measure for the row's height and the card's layout, so the two always agree.
  static CardLayout measureCard(const CardText& text, const plat::Font& titleFont,
                                const plat::Font& summaryFont, const plat::Font& fromFont);
  void layoutCard();
  void loadPicture(const IMSMessage::Ptr& message);

  std::shared_ptr<plat::ImageView> linkIconView_;
  std::shared_ptr<plat::Label> fromLabel_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::Label> summaryLabel_;
  std::shared_ptr<plat::Button> backTapButton_;
  double currentFontIndex_ = 0;
  std::shared_ptr<plat::ImageView> backImageView_;
  plat::EdgeInsets backInsets_{0, 0, 0, 4};
  CardLayout card_;
  bool targetInstalled_ = false;
};
