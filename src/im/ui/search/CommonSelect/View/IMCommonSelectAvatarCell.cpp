/*
 * Builds, binds and lays out the parts common to the picker's rows. initSubViews must run before
 * bindRow or layoutSubviews, since both use the views it creates. A subclass's setViewModel calls
 * bindRow first and may then add observations of its own to the same controller, which the next
 * bindRow clears together with the separator's.
 */
#include "im/ui/search/CommonSelect/View/IMCommonSelectAvatarCell.h"

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/search/CallbackCopy.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

IMCommonSelectAvatarCell::IMCommonSelectAvatarCell(Style style, std::string reuseIdentifier, double lineLeft)
    : JWBaseTableViewCell(style, std::move(reuseIdentifier)), lineLeft_(lineLeft) {}

IMCommonSelectAvatarCell::~IMCommonSelectAvatarCell() {
  observations_.unobserveAll();
}

void IMCommonSelectAvatarCell::initSubViews() {
  JWBaseTableViewCell::initSubViews();
  // shared_from_this needs a cell already owned by a shared_ptr, so this cannot run from the
  // constructor. The capture is weak because the cell owns the avatar, which holds the recognizer;
  // a strong one would form a cycle.
  const std::weak_ptr<IMCommonSelectAvatarCell> weak =
      std::static_pointer_cast<IMCommonSelectAvatarCell>(shared_from_this());
  avatar_ = std::make_shared<CircleAvatarView>();
  avatar_->setUserInteractionEnabled(true);
  avatar_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        const auto self = weak.lock();
        // The handler is read at tap time, so one set after this setup is used too.
        if (self) callCopy(self->onAvatarClick_, *self);
      }));
  contentView()->addSubview(avatar_);
  titleLabel_ = std::make_shared<plat::Label>();
  titleLabel_->setFont(IMBundleManager::fontWithKey("character_4"));
  titleLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  contentView()->addSubview(titleLabel_);
  lineView_ = std::make_shared<plat::View>();
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  contentView()->addSubview(lineView_);
}

void IMCommonSelectAvatarCell::bindRow(const std::shared_ptr<IMCommonSelectRowViewModel>& row) {
  observations_.unobserveAll();
  // Applies the present value, as the observation below asks for new ones only. Without a row the
  // line shows.
  lineView_->setHidden(row && row->isLineViewHidden());
  if (!row) return;
  const std::weak_ptr<IMCommonSelectAvatarCell> weak =
      std::static_pointer_cast<IMCommonSelectAvatarCell>(shared_from_this());
  observations_.observe(row, IMCommonSelectRowViewModel::kIsLineViewHiddenKey, plat::kObserveNew,
                        [weak](const plat::KeyValueChange& change) {
                          if (const auto self = weak.lock())
                            self->lineView_->setHidden(change.newValue.boolValue());
                        });
}

void IMCommonSelectAvatarCell::layoutSubviews() {
  JWBaseTableViewCell::layoutSubviews();
  const plat::Rect bounds = contentView()->bounds();
  avatar_->setFrame({{kMargin, (bounds.height() - kAvatarSide) / 2}, {kAvatarSide, kAvatarSide}});
  const plat::Size title = titleLabel_->sizeThatFits({});
  // Virtual, so a subclass can shift the title without repeating this layout. With the default 60
  // and a width of 320, the title gets at most 320 - 60 - 10 = 250 points; the outer max keeps a
  // very narrow cell from giving a negative width.
  const double x = titleX();
  titleLabel_->setFrame({{x, (bounds.height() - title.height) / 2},
                         {std::max(0.0, std::min(title.width, bounds.width() - x - kMargin)), title.height}});
  // One physical pixel: 0.5 points at a scale of 2.
  const double hairline = 1 / plat::Screen::main().scale();
  lineView_->setFrame({{lineLeft_, bounds.height() - hairline}, {bounds.width() - lineLeft_, hairline}});
}
