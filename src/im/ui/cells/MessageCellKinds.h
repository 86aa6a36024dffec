#pragma once
// The message cells whose own views are still to come: each shows a one-line summary of its
// message in the bubble and answers a fixed height, so that the chains can make and reuse them.

#include <memory>
#include <string>

#include "im/ui/cells/MessageCell.h"
#include "platform/ui/Label.h"

// A cell that shows its message's summary in the bubble.
class SummaryMessageCell : public MessageCell {
 public:
  SummaryMessageCell(Style style, std::string reuseIdentifier);
  // The one-line summary of a message.
  static std::string summaryOf(const IMSMessage& message);
  void willShowMessage(const IMSMessage::Ptr& message) override;
  const std::shared_ptr<plat::Label>& summaryLabel() const { return summary_; }

 private:
  std::shared_ptr<plat::Label> summary_;
};

#define CHAT_SUMMARY_CELL(Name, Height)                                                   \
  class Name : public SummaryMessageCell {                                                \
   public:                                                                                \
    using SummaryMessageCell::SummaryMessageCell;                                         \
    std::string className() const override { return #Name; }                              \
    static double cellHeightForMsg(const IMSMessage::Ptr& /*message*/) { return Height; } \
  }

CHAT_SUMMARY_CELL(ChatFileCell, 92);
CHAT_SUMMARY_CELL(SystemMessageCell, 80);
#undef CHAT_SUMMARY_CELL
