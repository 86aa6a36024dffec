#include "im/ui/cells/PublicMsgCell.h"

#include <algorithm>
#include <cmath>

#include "foundation/categories/ZXUImageColor.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFileTypeIconHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/QYVHexColors.h"

namespace {

constexpr const char* kFirstRowIdentifier = "PublicImageTextFirstRowIdentifier";
constexpr const char* kRowIdentifier = "PublicImageTextIdentifier";
constexpr double kFirstRowOfMany = 170;
constexpr double kFurtherRow = 70;

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}
double tableWidth() {
  return screenWidth() - 20;
}
double textWidth() {
  return screenWidth() - 40;
}

plat::Color hex(const char* text) {
  return qyv_colorWithHexString(text).value_or(plat::Color::blackColor());
}

double summaryHeight(const std::string& summary) {
  return std::min(1000.0,
                  plat::TextMetrics::boundingSize(summary, plat::Font::systemFont(14), textWidth()).height);
}

double titleHeight(const std::string& title) {
  return std::min(40.0, plat::TextMetrics::boundingSize(title, plat::Font::boldSystemFont(16), textWidth(), 2,
                                                        plat::LineBreakMode::TruncateTail)
                            .height);
}

std::string firstTitle(const IMSArticleMessage& message) {
  return message.items.empty() ? std::string() : message.items.front().title.value_or("");
}

}  // namespace

PublicMsgCell::~PublicMsgCell() {
  if (publicTableView_) {
    publicTableView_->setDelegate({});
    publicTableView_->setDataSource({});
  }
}

double PublicMsgCell::calculateCellHeightForSingleMsg(const IMSArticleMessage& message) {
  double height = 212;
  if (!message.summary.empty()) height += summaryHeight(message.summary) + 10;
  if (const auto title = firstTitle(message); !title.empty()) height += titleHeight(title) + 10;
  return height;
}

double PublicMsgCell::calculateCellHeightForMoreMsg(const IMSArticleMessage& message) {
  return kFurtherRow * static_cast<double>(message.items.size()) + 100;
}

double PublicMsgCell::cellHeightForMsg(const IMSMessage::Ptr& message) {
  const auto article = std::dynamic_pointer_cast<IMSArticleMessage>(message);
  if (!article || article->items.empty()) return 0;
  return (article->items.size() == 1 ? calculateCellHeightForSingleMsg(*article)
                                     : calculateCellHeightForMoreMsg(*article)) +
         20;
}

void PublicMsgCell::createSubViews() {
  if (publicTableView_) {
    publicTableView_->setDelegate({});
    publicTableView_->setDataSource({});
  }
  publicTableView_ = std::make_shared<plat::TableView>(plat::Rect{}, plat::TableView::Style::Plain);
  publicTableView_->setScrollEnabled(false);
  const auto background = IMBundleManager::skinColor("chat_public_cellbg_color");
  publicTableView_->setBackgroundColor(background.value_or(IMBundleManager::colorWithKey("color_10")));
  publicTableView_->layer().setCornerRadius(5);
  publicTableView_->setClipsToBounds(true);
  publicTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  const auto self = std::static_pointer_cast<PublicMsgCell>(shared_from_this());
  publicTableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  publicTableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  contentView()->addSubview(publicTableView_);
  setUserInteractionEnabled(true);
  setSelectionStyle(SelectionStyle::None);
}

void PublicMsgCell::willShowMessage(const IMSMessage::Ptr& message) {
  MessageCell::willShowMessage(message);
  articleMessage_ = std::dynamic_pointer_cast<IMSArticleMessage>(message);
  if (!publicTableView_) createSubViews();
  const double card = cellHeightForMsg(message);
  publicTableView_->setFrame({{10, 0}, {tableWidth(), std::max(0.0, card - 20)}});
  publicTableView_->reloadData();
}

void PublicMsgCell::didShowMessage(const IMSMessage::Ptr& message) {
  MessageCell::didShowMessage(message);
  chatContentView()->setHidden(true);
}

void PublicMsgCell::showFileTransmiting(const IMSMessage::Ptr& message,
                                        const std::shared_ptr<IMSFile>& file) {
  articleMessage_ = std::dynamic_pointer_cast<IMSArticleMessage>(message);
  if (file && file->transmitStatus() == IMSFileTransferStateDone && publicTableView_)
    publicTableView_->reloadData();
}

long PublicMsgCell::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  return articleMessage_ ? static_cast<long>(articleMessage_->items.size()) : 0;
}

std::optional<double> PublicMsgCell::heightForRow(plat::TableView& /*table*/, plat::IndexPath indexPath) {
  if (!articleMessage_) return 0.0;
  if (indexPath.row == 0)
    return articleMessage_->items.size() == 1 ? calculateCellHeightForSingleMsg(*articleMessage_)
                                              : kFirstRowOfMany;
  return kFurtherRow;
}

plat::TableViewCellPtr PublicMsgCell::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto& items = articleMessage_->items;
  const auto index = static_cast<std::size_t>(indexPath.row);
  if (index == 0) {
    auto cell = table.dequeueReusableCell(kFirstRowIdentifier);
    if (!cell) {
      cell = std::make_shared<plat::TableViewCell>(Style::Default, kFirstRowIdentifier);
      cell->setBackgroundColor(plat::Color::clearColor());
      if (items.size() == 1)
        handleSingleMsgDisplay(*cell);
      else
        handleMoreMsgDisplay(*cell);
    }
    if (titleLabel_) titleLabel_->setText(items.front().title.value_or(""));
    if (contentLabel_) contentLabel_->setText(articleMessage_->summary);
    loadThumb(items.front(), contentImageView_);
    return cell;
  }
  auto cell = table.dequeueReusableCell(kRowIdentifier);
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(Style::Default, kRowIdentifier);
    cell->setBackgroundColor(plat::Color::clearColor());
    auto title = std::make_shared<plat::Label>(plat::Rect{{10, 10}, {tableWidth() - 80, 50}});
    title->setBackgroundColor(plat::Color::clearColor());
    title->setFont(plat::Font::boldSystemFont(15));
    title->setTextColor(plat::Color::blackColor());
    title->setNumberOfLines(2);
    title->setTag(kRowTitleTag);
    cell->contentView()->addSubview(title);
    auto picture = std::make_shared<plat::ImageView>(plat::Rect{{tableWidth() - 60, 10}, {50, 50}});
    picture->setClipsToBounds(true);
    picture->setContentMode(plat::ContentMode::ScaleAspectFill);
    picture->setTag(kRowPictureTag);
    cell->contentView()->addSubview(picture);
    auto separator = std::make_shared<plat::View>(plat::Rect{{0, 69}, {tableWidth(), 1}});
    separator->setBackgroundColor(hex("bababa").withAlpha(0.5));
    separator->setTag(kRowSeparatorTag);
    cell->contentView()->addSubview(separator);
  }
  if (const auto title = cell->contentView()->viewWithTagAs<plat::Label>(kRowTitleTag))
    title->setText(items[index].title.value_or(""));
  loadThumb(items[index], cell->contentView()->viewWithTagAs<plat::ImageView>(kRowPictureTag));
  if (const auto separator = cell->contentView()->viewWithTag(kRowSeparatorTag))
    separator->setHidden(index + 1 == items.size());
  return cell;
}

void PublicMsgCell::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  if (const auto target = actionDelegate.lock())
    target->publicMsg(articleMessage_, static_cast<std::size_t>(indexPath.row));
}

void PublicMsgCell::handleSingleMsgDisplay(plat::TableViewCell& cell) {
  const auto& content = cell.contentView();
  const double width = textWidth();
  double a = 0;
  const std::string title = firstTitle(*articleMessage_);
  titleLabel_.reset();
  if (!title.empty()) {
    const double t = titleHeight(title);
    titleLabel_ = std::make_shared<plat::Label>(plat::Rect{{10, 10}, {width, t}});
    titleLabel_->setBackgroundColor(plat::Color::clearColor());
    titleLabel_->setTextColor(hex("333333"));
    titleLabel_->setFont(plat::Font::boldSystemFont(16));
    titleLabel_->setNumberOfLines(2);
    content->addSubview(titleLabel_);
    a = std::floor(t + 10);
  }
  contentImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{10, a + 10}, {width, 150}});
  contentImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  contentImageView_->setClipsToBounds(true);
  content->addSubview(contentImageView_);
  double o = a + 160;
  contentLabel_.reset();
  if (!articleMessage_->summary.empty()) {
    const double s = summaryHeight(articleMessage_->summary);
    contentLabel_ = std::make_shared<plat::Label>(plat::Rect{{10, a + 170}, {width, s}});
    contentLabel_->setBackgroundColor(plat::Color::clearColor());
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setTextColor(hex("666666"));
    contentLabel_->setFont(plat::Font::systemFont(14));
    content->addSubview(contentLabel_);
    o = std::floor(o + s + 10);
  }
  lineView_ = std::make_shared<plat::View>(plat::Rect{{10, o + 10}, {width, 0.5}});
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  content->addSubview(lineView_);
  singleMsgPromptLabel_ = std::make_shared<plat::Label>(plat::Rect{{10, o + 22}, {width, 20}});
  singleMsgPromptLabel_->setBackgroundColor(plat::Color::clearColor());
  singleMsgPromptLabel_->setTextColor(plat::Color::blackColor());
  singleMsgPromptLabel_->setFont(plat::Font::systemFont(15));
  singleMsgPromptLabel_->setText(IMBundleManager::localizedText("PublicMsgCell_read_the_full_article"));
  content->addSubview(singleMsgPromptLabel_);
}

void PublicMsgCell::handleMoreMsgDisplay(plat::TableViewCell& cell) {
  const auto& content = cell.contentView();
  const double width = textWidth();
  contentImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{10, 10}, {width, 150}});
  contentImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  contentImageView_->setClipsToBounds(true);
  content->addSubview(contentImageView_);
  titleLabel_.reset();
  contentLabel_.reset();
  if (const std::string title = firstTitle(*articleMessage_); !title.empty()) {
    const double t = titleHeight(title);
    const plat::Rect band{{0, 150 - t - 5}, {width, t + 5}};
    auto shade = std::make_shared<plat::ImageView>(band);
    shade->setImage(zxu_imageWithColor(plat::Color(0, 0, 0, 0.5), {1, 1}));
    contentImageView_->addSubview(shade);
    titleLabel_ = std::make_shared<plat::Label>(plat::Rect{{10, band.minY()}, band.size});
    titleLabel_->setBackgroundColor(plat::Color::clearColor());
    titleLabel_->setFont(plat::Font::boldSystemFont(16));
    titleLabel_->setTextColor(hex("#ffffff"));
    titleLabel_->setNumberOfLines(2);
    contentImageView_->addSubview(titleLabel_);
  }
  lineView_ = std::make_shared<plat::View>(plat::Rect{{0, 169}, {tableWidth(), 0.5}});
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  content->addSubview(lineView_);
  singleMsgPromptLabel_.reset();
}

void PublicMsgCell::loadThumb(const IMSArticleItem& item, const std::shared_ptr<plat::ImageView>& into) {
  const auto thumb = item.pictureCouple ? item.pictureCouple->thumbPicture : nullptr;
  if (!thumb || !into) return;
  const std::weak_ptr<plat::ImageView> weak = into;
  getImage(thumb,
           [weak](std::shared_ptr<plat::AnimatedImage> picture) {
             if (!picture) return;
             plat::DispatchQueue::main()->async([weak, picture] {
               if (const auto view = weak.lock()) view->setImage(picture->image());
             });
           },
           {0, 0});
}
