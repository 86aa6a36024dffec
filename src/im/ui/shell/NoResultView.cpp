/*
 * Stacks a picture, two lines of text and a retry button, and refills them from a model. The
 * factory must build the view, since the subviews are made after construction, and reloading
 * writes into those subviews without moving them. A tap travels from the button through a weak
 * reference to the delegate.
 */
#include "im/ui/shell/NoResultView.h"

#include "im/ui/shell/IMBundleManager.h"
#include "uikit/QYVHexColors.h"

std::shared_ptr<NoResultView> NoResultView::create(plat::Rect frame, const NoResultViewModel* model) {
  auto view = std::make_shared<NoResultView>(frame);
  view->build(model);
  return view;
}

void NoResultView::build(const NoResultViewModel* model) {
  const double W = frame().width(), H = frame().height();
  // Without a model the picture size stays zero, so the column is laid out around an empty image.
  plat::Size picture;
  if (model) {
    const plat::Image image = IMBundleManager::imageNamed(model->imageName);
    picture = {image.width(), image.height()};
  }
  // In a 320 by 480 view a 100 by 80 picture lands at (110, 180), the title at y 275, the tip at
  // 300 and the button at 350.
  imageView = std::make_shared<plat::ImageView>(
      plat::Rect{{(W - picture.width) / 2, (H - picture.height) / 2 - 20}, picture});

  lbTitle = std::make_shared<plat::Label>(plat::Rect{{15, imageView->frame().maxY() + 15}, {W - 30, 20}});
  lbTitle->setBackgroundColor(plat::Color::clearColor());
  lbTitle->setFont(IMBundleManager::fontWithKey("character_5"));
  lbTitle->setTextColor(IMBundleManager::colorWithKey("color_4"));
  lbTitle->setTextAlignment(plat::TextAlignment::Center);
  lbTitle->setLineBreakMode(plat::LineBreakMode::TruncateMiddle);

  lbTip = std::make_shared<plat::Label>(plat::Rect{{15, lbTitle->frame().maxY() + 5}, {W - 30, 20}});
  lbTip->setBackgroundColor(plat::Color::clearColor());
  lbTip->setFont(IMBundleManager::fontWithKey("character_6"));
  lbTip->setTextColor(IMBundleManager::colorWithKey("color_4"));
  lbTip->setTextAlignment(plat::TextAlignment::Center);

  btnRetry =
      std::make_shared<plat::Button>(plat::Rect{{(W - 123) / 2, lbTip->frame().maxY() + 30}, {123, 42}});
  btnRetry->setBackgroundColor(plat::Color::rgba(0, 1, 0));
  btnRetry->titleLabel()->setFont(plat::Font::systemFont(16));
  btnRetry->setTitleColor(qyv_colorWithHexString("0093fa").value_or(plat::Color::blackColor()),
                          plat::kStateNormal);
  // The view owns the button and the button owns this handler, so a strong capture would be a
  // cycle. shared_from_this also needs an existing shared owner, which the constructor would not
  // have.
  std::weak_ptr<NoResultView> weak = std::static_pointer_cast<NoResultView>(shared_from_this());
  btnRetry->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->actionButton();
      },
      plat::kTouchUpInside);

  addSubview(imageView);
  addSubview(lbTitle);
  addSubview(lbTip);
  addSubview(btnRetry);
  if (model) reloadWithModel(*model);
}

void NoResultView::reloadWithModel(const NoResultViewModel& model) {
  imageView->setImage(IMBundleManager::imageNamed(model.imageName));
  lbTitle->setText(model.title);
  lbTip->setText(model.tip);
  if (!model.btnTitle.empty()) {
    btnRetry->setTitle(model.btnTitle, plat::kStateNormal);
    btnRetry->setHidden(false);
  } else {
    btnRetry->setHidden(true);
  }
}

void NoResultView::actionButton() {
  // A delegate that is gone or was never set makes the tap do nothing.
  if (auto d = delegate.lock()) d->onClickRetryButton();
}
