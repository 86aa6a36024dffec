#pragma once
// The cell of a notice in a chat: system notices, stream messages and recalled messages show as
// one centred hint line across the chat instead of a bubble.

#include <memory>
#include <string>

#include "im/sdk/conversation/IMSStreamMessage.h"
#include "im/ui/cells/MessageCell.h"
#include "platform/ui/Label.h"

class ChatDynamicTextCell : public MessageCell {
 public:
  ChatDynamicTextCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "ChatDynamicTextCell"; }

  // A system notice's text (with "&nbsp;" as blanks) or a stream message's, as a hint line; 0
  // for anything else.
  static double cellHeightForMsg(const IMSMessage::Ptr& message);
  // 0 when all three are empty; else 20, plus the title's height + 10 and the content's height +
  // 10 for those not empty. The detail only counts for the emptiness.
  static double calculateHeighWithTitle(const std::string& title, const std::string& detail,
                                        const std::string& content);
  // What a recalled message's line says: the user's own recall, or another's named by the nickname
  // the user-information cache holds in memory (empty until it does).
  static std::string recallText(const IMSMessage& message);
  // The height of a recalled message's row: `least`, or what its line takes when it wraps (a long
  // name), so the box is never cut by the row.
  static double cellHeightForRecalledMsg(const IMSMessage::Ptr& message, double least);
  // By sender (the user or another) and kind (file or folder), filled with the file's name.
  static std::string displayTextForStreamMessage(const IMSStreamMessage& message);
  // The hint font: the skin's "character_7" size plus the user's offset, less 1.
  static plat::Font hintFont();

  void willShowMessage(const IMSMessage::Ptr& message) override;
  // Only the hint line shows.
  void didShowMessage(const IMSMessage::Ptr& message) override;
  // Puts the text in the label and centres the holder 10 points below the row's top.
  void setTitleAndResizeTitle(const std::string& text);

  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const plat::ViewPtr& titleBackgroundView() const { return titleBackgroundView_; }

 private:
  static double textHeight(const std::string& text);
  // A recalled message's row made before the name was known and now too low for its line asks its
  // table again.
  void fitRowToTitle();

  std::shared_ptr<plat::Label> titleLabel_;
  plat::ViewPtr titleBackgroundView_;
};
