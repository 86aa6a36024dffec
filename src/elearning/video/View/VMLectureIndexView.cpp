/*
 * Builds a square badge of button, label and arrow, and turns page numbers into two-tone text. The
 * registered builder connects the outlets and the button's action, then runs awakeFromNib to give
 * the button its pictures. Presses travel from the button through btnSelectPress to the delegate,
 * while updateIndex writes the label and stores no page number. The outlets are weak: the view
 * tree owns the subviews, and the methods here check an outlet before using it.
 */
#include "elearning/video/View/VMLectureIndexView.h"

#include <string>

#include "appframework/NibRegistry.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/AttributedString.h"

namespace {

constexpr double kSide = 104;
const plat::Color kPageColor = plat::Color::rgb255(0xFF, 0x8D, 0x14);

}  // namespace

VMLectureIndexView::VMLectureIndexView(plat::Rect frame) : plat::View(frame) {}

void VMLectureIndexView::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto view = std::make_shared<VMLectureIndexView>(plat::Rect{{0, 0}, {kSide, kSide}});
    view->setBackgroundColor(plat::Color::clearColor());
    auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {kSide, kSide}});
    button->setAutoresizingMask(plat::kFlexibleSize);
    auto label = std::make_shared<plat::Label>(plat::Rect{{0, 30}, {kSide, 30}});
    label->setAutoresizingMask(plat::kFlexibleWidth);
    label->setBackgroundColor(plat::Color::clearColor());
    // The arrow is centred across the badge: (104 - 12) / 2 = 46, leaving 46 points on either
    // side.
    auto down = std::make_shared<plat::ImageView>(plat::Rect{{(kSide - 12) / 2, 70}, {12, 8}});
    down->setImage(imageFrombundle("video_mutilScreen_lectureIndex_down"));
    // The button covers the whole badge, so it is added first and the label and arrow lie over its
    // picture.
    view->addSubview(button);
    view->addSubview(label);
    view->addSubview(down);
    view->btnSelect_ = button;
    view->labelIndex_ = label;
    view->imageViewDown_ = down;
    // The view's tree holds the button and the button holds this action. A strong capture would
    // close that circle and keep the badge alive for good.
    std::weak_ptr<VMLectureIndexView> weakView = view;
    button->addTarget(
        [weakView](plat::Control& sender) {
          if (auto v = weakView.lock()) v->btnSelectPress(sender);
        },
        plat::kTouchUpInside);
    // Runs after the outlets are connected, since awakeFromNib finds the button through
    // btnSelect_.
    view->awakeFromNib();
    return appfw::NibRegistry::Objects{view};
  });
}

std::shared_ptr<VMLectureIndexView> VMLectureIndexView::loadFromNib() {
  return appfw::NibRegistry::shared().lastObject<VMLectureIndexView>(kNibName);
}

void VMLectureIndexView::awakeFromNib() {
  if (auto button = btnSelect()) {
    button->setImage(imageFrombundle("video_mutilScreen_lectureIndex_btn_bg_normal"), plat::kStateNormal);
    button->setImage(imageFrombundle("video_mutilScreen_lectureIndex_btn_bg_click"), plat::kStateHighlighted);
  }
}

void VMLectureIndexView::updateIndex(long long index, long long total) {
  auto label = labelIndex();
  if (!label) return;
  label->setFont(plat::Font::systemFont(16));
  label->setTextColor(plat::Color::whiteColor());
  // The index counts from 0. Neither number is range-checked, so index -1 with total 0 reads
  // "0/0".
  const std::string page = std::to_string(index + 1);
  plat::TextAttributes rest;
  rest.font = plat::Font::systemFont(16);
  rest.foregroundColor = plat::Color::whiteColor();
  // The base style covers the whole string and the lead style then overrides the page part. Index
  // 9 of 12 gives "10/12" with the range {0, 2}; index 4 gives "5/12" with {0, 1}.
  plat::AttributedString text(page + "/" + std::to_string(total), rest);
  plat::TextAttributes lead;
  lead.font = plat::Font::systemFont(21);
  lead.foregroundColor = kPageColor;
  // Digits are one UTF-16 unit each, so the page's length is its unit count.
  text.addAttributes({0, page.size()}, lead);
  label->setAttributedText(std::move(text));
  label->setTextAlignment(plat::TextAlignment::Center);
}

void VMLectureIndexView::btnSelectPress(plat::Control& sender) {
  auto d = delegate();
  auto* button = dynamic_cast<plat::Button*>(&sender);
  // The cast yields null for a sender that is not a button, and such a press is dropped, as it is
  // when the delegate has gone.
  if (d && button) d->lectureIndexViewSelectBtnPress(*this, *button);
}
