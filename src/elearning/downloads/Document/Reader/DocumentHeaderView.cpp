/*
 * Builds a reader's top bar and turns button taps into delegate calls. The factory first puts the
 * view under a shared_ptr and then runs loadUI, which widens the bar to the screen before the
 * buttons and title are placed from that width. Each tap handler reaches the bar and its delegate
 * through weak pointers, so a tap does nothing once either is gone.
 */
#include "elearning/downloads/Document/Reader/DocumentHeaderView.h"

#include "elearning/downloads/Document/Reader/DocumentReaderColors.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/app/Device.h"

std::shared_ptr<DocumentHeaderView> DocumentHeaderView::create(plat::Rect frame) {
  auto header = std::make_shared<DocumentHeaderView>(frame);
  // Must follow make_shared: loadUI calls shared_from_this, which throws while no shared_ptr owns
  // the view.
  header->loadUI();
  return header;
}

// Makes a 50-point button against the right edge, not yet added to the bar. It reads bounds(), so
// the bar must already have its final width: at 320 the button starts at x = 270, and the flexible
// left margin keeps it at the edge when the bar is resized.
std::shared_ptr<plat::Button> DocumentHeaderView::barButton(const std::string& title,
                                                            const std::string& image,
                                                            const std::string& highlighted) {
  const double width = bounds().size.width;
  auto button = std::make_shared<plat::Button>(plat::Rect{{width - 50, kTop}, {50, kBarHeight}});
  button->setAutoresizingMask(plat::kFlexibleLeftMargin);
  button->setBackgroundColor(plat::Color::clearColor());
  button->setTitle(title);
  button->titleLabel()->setFont(plat::Font::systemFont(10));
  button->setTitleColor(plat::Color::whiteColor(), plat::kStateNormal);
  button->setTitleColor(plat::Color::white(1, 0.5), plat::kStateHighlighted);
  button->setImage(imageFrombundle(image), plat::kStateNormal);
  button->setImage(imageFrombundle(highlighted), plat::kStateHighlighted);
  button->setTitleEdgeInsets({15, -20, -10, 0});
  button->setImageEdgeInsets({-16, 12, 0, 0});
  return button;
}

void DocumentHeaderView::loadUI() {
  plat::Rect frame = this->frame();
  // Replaces whatever width the caller passed to create; origin and height stay.
  frame.size.width = plat::Device::current(&plat::DeviceFacts::screenWidth);
  setFrame(frame);
  const double width = frame.size.width;
  setBackgroundColor(documentReaderHex(0x111111, 0.8));
  // The bar owns the buttons and they own these handlers, so a strong pointer here would form a
  // cycle and keep the bar alive for good.
  std::weak_ptr<DocumentHeaderView> weak = std::static_pointer_cast<DocumentHeaderView>(shared_from_this());
  const auto tell = [weak](void (DocumentHeaderViewDelegate::*operation)()) {
    return [weak, operation](plat::Control&) {
      if (const auto self = weak.lock())
        if (const auto delegate = self->delegate()) ((*delegate).*operation)();
    };
  };

  btnBack_ = std::make_shared<plat::Button>(plat::Rect{{7, kTop}, {50, kBarHeight}});
  btnBack_->setImage(imageFrombundle("nav_back"), plat::kStateNormal);
  btnBack_->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
  btnBack_->addTarget(tell(&DocumentHeaderViewDelegate::backTap), plat::kTouchUpInside);
  addSubview(btnBack_);

  btnNote_ = barButton(localStringByKey("ls_notes"), "answer_nav_note_normal", "answer_nav_note_click");
  btnNote_->setHidden(true);
  btnNote_->addTarget(tell(&DocumentHeaderViewDelegate::noteTap), plat::kTouchUpInside);

  btnQuestion_ =
      barButton(localStringByKey("ls_ask_question"), "answer_nav_qa_normal", "answer_nav_qa_click");
  btnQuestion_->addTarget(tell(&DocumentHeaderViewDelegate::questionTap), plat::kTouchUpInside);
  addSubview(btnQuestion_);

  // Sits directly left of the question button: at width 320 it spans x = 220 to 270.
  btnProgress_ = std::make_shared<plat::Button>(plat::Rect{{width - 100, kTop}, {50, kBarHeight}});
  btnProgress_->setEnabled(false);
  btnProgress_->setImage(imageFrombundle("document_read_total_progress"), plat::kStateNormal);
  addSubview(btnProgress_);

  labelTitle_ = std::make_shared<plat::Label>(plat::Rect{{40, kTop}, {width - 100, kBarHeight}});
  labelTitle_->setText("");
  labelTitle_->setFont(plat::Font::systemFont(20));
  labelTitle_->setTextColor(documentReaderHex(0xE1E1E1));
  labelTitle_->setBackgroundColor(plat::Color::clearColor());
  labelTitle_->setAutoresizingMask(plat::kFlexibleWidth);
  addSubview(labelTitle_);
}
