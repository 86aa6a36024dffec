#pragma once
// An official-account article: a full-width card instead of a bubble, made as a small table of
// its own so each item is a row that can be tapped. One item shows its title, a large picture,
// the summary and a prompt to read the whole article; several show the first as a large picture
// with its title over the picture's bottom and each further one as a compact row.

#include <cstddef>
#include <memory>
#include <string>

#include "im/sdk/conversation/IMSArticleMessage.h"
#include "im/ui/cells/MessageCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

// The article handler's side of an article cell: the item tapped.
class PublicMsgDelegate {
 public:
  virtual ~PublicMsgDelegate() = default;
  virtual void publicMsg(const std::shared_ptr<IMSArticleMessage>& message, std::size_t index) = 0;
};

class PublicMsgCell : public MessageCell, public plat::TableViewDataSource, public plat::TableViewDelegate {
 public:
  // Tags of the parts of a further row.
  static constexpr long kRowTitleTag = 40301;
  static constexpr long kRowPictureTag = 40302;
  static constexpr long kRowSeparatorTag = 40303;

  using MessageCell::MessageCell;
  ~PublicMsgCell() override;
  std::string className() const override { return "PublicMsgCell"; }

  // The card height + 20; 0 without items.
  static double cellHeightForMsg(const IMSMessage::Ptr& message);
  // 212, plus the summary's height + 10 and the title's (two lines at most) + 10 when present.
  static double calculateCellHeightForSingleMsg(const IMSArticleMessage& message);
  // 170 for the first item and 70 for each further one.
  static double calculateCellHeightForMoreMsg(const IMSArticleMessage& message);

  // A fresh inner table (the handler has removed the content view's subviews).
  void createSubViews();
  void willShowMessage(const IMSMessage::Ptr& message) override;
  void didShowMessage(const IMSMessage::Ptr& message) override;
  // An arrived picture: the rows are filled again.
  void showFileTransmiting(const IMSMessage::Ptr& message, const std::shared_ptr<IMSFile>& file) override;

  // plat::TableViewDataSource / plat::TableViewDelegate
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  const std::shared_ptr<IMSArticleMessage>& articleMessage() const { return articleMessage_; }
  const std::shared_ptr<plat::TableView>& publicTableView() const { return publicTableView_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::ImageView>& contentImageView() const { return contentImageView_; }
  const std::shared_ptr<plat::Label>& contentLabel() const { return contentLabel_; }
  const plat::ViewPtr& lineView() const { return lineView_; }
  const std::shared_ptr<plat::Label>& singleMsgPromptLabel() const { return singleMsgPromptLabel_; }
  std::weak_ptr<PublicMsgDelegate> actionDelegate;

 private:
  void handleSingleMsgDisplay(plat::TableViewCell& cell);
  void handleMoreMsgDisplay(plat::TableViewCell& cell);
  void loadThumb(const IMSArticleItem& item, const std::shared_ptr<plat::ImageView>& into);

  std::shared_ptr<IMSArticleMessage> articleMessage_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::ImageView> contentImageView_;
  std::shared_ptr<plat::Label> contentLabel_;
  plat::ViewPtr lineView_;
  std::shared_ptr<plat::Label> singleMsgPromptLabel_;
  std::shared_ptr<plat::TableView> publicTableView_;
};
