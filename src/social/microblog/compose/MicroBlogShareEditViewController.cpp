#include "social/microblog/compose/MicroBlogShareEditViewController.h"

#include <algorithm>

#include "contentservice/CSDentry.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroblogScreenFactory.h"

std::shared_ptr<MicroBlogShareEditViewController> MicroBlogShareEditViewController::initWithSource(
    const std::string& source, const std::string& title, const std::string& imageId,
    const std::string& webUrl, const std::string& cmpUrl) {
  auto page = std::make_shared<MicroBlogShareEditViewController>();
  page->initData();
  page->setEditType(kShare);
  page->setTitleKey(kTitleKey);
  page->shareSource_ = source;
  page->shareTitle_ = title;
  page->shareImageId_ = imageId;
  page->shareWebUrl_ = webUrl;
  page->shareCmpUrl_ = cmpUrl;
  page->setLimit(kShortLimit);
  return page;
}

void MicroBlogShareEditViewController::registerScreens() {
  MicroblogScreenFactory::registerScreen(
      kShareScreenName, [](const plat::Value& a) -> plat::ViewControllerPtr {
        auto page =
            initWithSource(a["source"].stringValue(), a["title"].stringValue(), a["imageId"].stringValue(),
                           a["webUrl"].stringValue(), a["cmpUrl"].stringValue());
        page->setOrgId(a["orgId"].unsignedLongLongValue());
        page->setVOrgId(a["vOrgId"].unsignedLongLongValue());
        page->setHidesBottomBarWhenPushed(true);
        return page;
      });
}

void MicroBlogShareEditViewController::viewDidLoad() {
  MicroBlogEditViewController::viewDidLoad();
  createShareContentView();
}

void MicroBlogShareEditViewController::createShareContentView() {
  const auto& textView = inputAreaView();
  auto frame = textView->frame();
  frame.size.height = kMinimumTextHeight;
  textView->setFrame(frame);
  textView->setContentSize({frame.width(), kMinimumTextHeight});

  shareContentView_ =
      std::make_shared<plat::View>(plat::Rect{frame.origin.x, frame.maxY(), frame.width(), kCardHeight});
  if (const auto color = MicroBlogComponentHelper::colorWithKey(kCardColorKey))
    shareContentView_->setBackgroundColor(*color);
  contentScrollView()->addSubview(shareContentView_);

  pictureView_ = std::make_shared<plat::ImageView>(plat::Rect{5, 5, 60, 60});
  pictureView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  pictureView_->setClipsToBounds(true);
  const auto address = CSDentry::getDownURLWithSession("", shareImageId_, "", kPictureSize);
  plat::setImageWithURL(pictureView_, address.value_or(""),
                        MicroBlogComponentHelper::imageNamed(kPlaceholderImage),
                        plat::WebImageManager::kRetryFailed);
  shareContentView_->addSubview(pictureView_);

  const double cardWidth = shareContentView_->frame().width();
  const double pictureRight = pictureView_->frame().maxX();
  titleLabel_ =
      std::make_shared<plat::Label>(plat::Rect{pictureRight + 10, 5, cardWidth - pictureRight - 15, 60});
  titleLabel_->setTextAlignment(plat::TextAlignment::Left);
  if (const auto font = MicroBlogComponentHelper::fontWithKey(kSmallFontKey)) titleLabel_->setFont(*font);
  titleLabel_->setNumberOfLines(2);
  titleLabel_->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  if (const auto color = MicroBlogComponentHelper::colorWithKey(kTextColorKey))
    titleLabel_->setTextColor(*color);
  titleLabel_->setBackgroundColor(plat::Color::clearColor());
  titleLabel_->setText(shareTitle_);
  shareContentView_->addSubview(titleLabel_);

  sourceLabel_ = std::make_shared<plat::Label>(plat::Rect{10, 68, cardWidth - 20, 15});
  sourceLabel_->setBackgroundColor(plat::Color::clearColor());
  sourceLabel_->setTextAlignment(plat::TextAlignment::Left);
  if (const auto font = MicroBlogComponentHelper::fontWithKey(kSourceFontKey)) sourceLabel_->setFont(*font);
  if (const auto color = MicroBlogComponentHelper::colorWithKey(kSourceColorKey))
    sourceLabel_->setTextColor(*color);
  sourceLabel_->setText(MicroBlogComponentHelper::sourceTitle(shareSource_));
  shareContentView_->addSubview(sourceLabel_);
  resetSubViewsFrame();
}

void MicroBlogShareEditViewController::resetSubViewsFrame() {
  const auto& textView = inputAreaView();
  if (!textView || !shareContentView_) return;
  const double available = statusButtonView()->frame().origin.y - contentScrollView()->frame().origin.y;
  double content = textView->contentSize().height;
  if (content < 0) return;
  content = std::max(content, kMinimumTextHeight);
  const bool editing = microBlogEditDecorator() && microBlogEditDecorator()->isEditModel();
  auto frame = textView->frame();
  frame.size.height = (!editing || content < available) ? content : available;
  textView->setFrame(frame);
  auto card = shareContentView_->frame();
  card.origin.y = frame.maxY() + kCardGap;
  shareContentView_->setFrame(card);
  contentScrollView()->setContentSize({contentScrollView()->frame().width(), card.maxY()});
  contentScrollView()->setContentOffset({0, 0}, true);
}

void MicroBlogShareEditViewController::sendMicroBlog(const std::string& content) {
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) {
    // The share's button is meant to stay usable: give it back after the hint.
    setSendButtonCouldBeUse();
    return;
  }
  MicroBlogComponentHelper::weiboBuriedpointWithOperateName(kSendOperation);
  MicroBlogEditSendTarget::current()->sendWeiboWithShareType(
      orgId(), vOrgId(), shareSource_, shareTitle_, shareImageId_, shareWebUrl_, shareCmpUrl_, content,
      selectCircleList().value_or(std::vector<MicroblogServiceInfo>{}), geoInfo());
  goBack();
}
