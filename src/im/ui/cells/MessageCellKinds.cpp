#include "im/ui/cells/MessageCellKinds.h"

#include "im/sdk/conversation/IMSArticleMessage.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "platform/ui/Button.h"

SummaryMessageCell::SummaryMessageCell(Style style, std::string reuseIdentifier)
    : MessageCell(style, std::move(reuseIdentifier)), summary_(std::make_shared<plat::Label>()) {
  chatContentView()->longPressView()->addSubview(summary_);
}

std::string SummaryMessageCell::summaryOf(const IMSMessage& message) {
  if (const auto* text = dynamic_cast<const IMSTextMessage*>(&message)) return text->text;
  if (const auto* custom = dynamic_cast<const IMSCustomMessage*>(&message))
    return custom->customType.value_or("");
  return message.contentType().value_or("");
}

void SummaryMessageCell::willShowMessage(const IMSMessage::Ptr& message) {
  summary_->setText(message ? summaryOf(*message) : "");
  summary_->sizeToFit();
  summary_->setOrigin({15, 10});
  chatContentView()->longPressView()->setSize(
      {summary_->frame().size.width + 30, summary_->frame().size.height + 20});
}

void PublicMsgCell::createSubViews() {
  // The bubble stays beside the content view; the item rows are made for each article.
  items_.clear();
}

void PublicMsgCell::willShowMessage(const IMSMessage::Ptr& message) {
  // The article's rows stand alone, without a bubble.
  chatContentView()->setHidden(true);
  const auto article = std::dynamic_pointer_cast<IMSArticleMessage>(message);
  if (!article) return;
  const std::weak_ptr<PublicMsgCell> weak = std::static_pointer_cast<PublicMsgCell>(shared_from_this());
  double top = 0;
  for (std::size_t index = 0; index < article->items.size(); ++index) {
    auto row = std::make_shared<plat::Button>();
    row->setTitle(article->items[index].title.value_or(""));
    row->setFrame({{0, top}, {250, 44}});
    top += 44;
    row->addTarget(
        [weak, article, index](plat::Control&) {
          const auto cell = weak.lock();
          if (const auto target = cell ? cell->actionDelegate.lock() : nullptr)
            target->publicMsg(article, index);
        },
        plat::kTouchUpInside);
    contentView()->addSubview(row);
    items_.push_back(row);
  }
}
