/*
 * Stacks the form's blocks in one scroll view and keeps positions and insets in step with the tree
 * and the keyboard. Layout runs downwards: after a new row count the blocks under the tree are
 * placed from the bottom edge of the one above, and the content size follows. Once
 * offsetScrollView has moved an input, isScroll_ makes further keyboard changes be ignored until
 * hideKeyboard resets it. Touches pass shouldReceiveTouch before tapOnScrollView, and touchArea_
 * carries the touched view between them.
 */
#include "social/forum/sectioncreate/SectionCreateScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Shared.h"
#include "platform/ui/Touch.h"
#include "social/forum/common/ForumComponentHelper.h"

namespace {

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}
double bottom(const plat::Rect& r) {
  return r.y() + r.height();
}
// The system version read as a number ("10.3.1" is 10.3).
double systemVersion() {
  return std::strtod(plat::Device::current(&plat::DeviceFacts::systemVersion).c_str(), nullptr);
}

}  // namespace

std::shared_ptr<SectionCreateScrollView> SectionCreateScrollView::create(plat::Rect frame) {
  auto view = std::make_shared<SectionCreateScrollView>(frame);
  view->build();
  return view;
}

// The accessors let others hold the blocks longer than the form, so they are detached here. The
// null tests cover a form whose build did not run.
SectionCreateScrollView::~SectionCreateScrollView() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (nameView_) nameView_->setDelegate({});
  if (avatarView_) avatarView_->setTapdelegate({});
  if (introView_) introView_->setDelegate({});
}

void SectionCreateScrollView::build() {
  const double w = frame().width();
  const auto self = std::static_pointer_cast<SectionCreateScrollView>(plat::shared(this));
  scrollBaseView_ = std::make_shared<plat::ScrollView>(bounds());
  scrollBaseView_->setAutoresizingMask(plat::kFlexibleSize);
  scrollBaseView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));
  addSubview(scrollBaseView_);

  // The starting blocks meet edge to edge: avatar 5 to 150, name 150 to 220, tree 220 to 382, then
  // the tag title. Changing one height means moving those below it.
  avatarView_ = SectionCreateAvatarView::create({0, 5, w, 145});
  avatarView_->setTapdelegate(std::static_pointer_cast<SectionCreateAvatarViewDelegate>(self));
  scrollBaseView_->addSubview(avatarView_);
  nameView_ = SectionCreateNameView::create({0, 150, w, 70}, text(kNameTitleKey));
  nameView_->setDelegate(std::static_pointer_cast<SectionCreateNameViewDelegate>(self));
  scrollBaseView_->addSubview(nameView_);
  typeView_ =
      SectionCreateCategoryView::create({0, 220, w, 162}, text(kCategoryTitleKey),
                                        std::static_pointer_cast<SectionCreateCategoryViewDelegate>(self));
  scrollBaseView_->addSubview(typeView_);
  tagLineView_ =
      SectionSeperatorLineView::create({0, 382, w, SectionSeperatorLineView::kHeight}, text(kTagsTitleKey));
  scrollBaseView_->addSubview(tagLineView_);
  tagsView_ = SectionCreateTagView::create({0, 414, w, SectionCreateTagView::kViewHeight}, {});
  tagsView_->setDelegate(std::static_pointer_cast<SectionCreateTagViewDelegate>(self));
  scrollBaseView_->addSubview(tagsView_);
  introView_ = SectionCreateIntroView::create({0, 590, w, kIntroHeight}, text(kIntroTitleKey));
  introView_->setDelegate(std::static_pointer_cast<SectionCreateIntroViewDelegate>(self));
  scrollBaseView_->addSubview(introView_);
  scrollBaseView_->setContentSize({w, introView_->frame().y() + kIntroHeight + 10});

  // Weak, because the form owns the scroll view, which holds the recognizer and its closure; a
  // strong pointer would close a cycle.
  std::weak_ptr<SectionCreateScrollView> weak = self;
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (const auto form = weak.lock()) form->tapOnScrollView();
  });
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  tap->setDelegate(std::static_pointer_cast<plat::GestureRecognizerDelegate>(self));
  scrollBaseView_->addGestureRecognizer(tap);

  plat::NotificationCenter::defaultCenter()->addObserver(self, plat::kKeyboardWillChangeFrameNotification,
                                                         [weak](const plat::Notification& note) {
                                                           if (const auto form = weak.lock())
                                                             form->keyboardWillChangeFrame(note.userInfo);
                                                         });
}

// Last step of both layout methods: the tags view must have its final frame before this runs. The
// page is told at the end, when the frames are settled.
void SectionCreateScrollView::layoutBelowTags() {
  const double w = frame().width();
  const plat::Rect tags = tagsView_->frame();
  introView_->setFrame({0, bottom(tags), w, kIntroHeight});
  scrollBaseView_->setContentSize({w, introView_->frame().y() + kIntroHeight + 10});
  if (const auto delegate = delegate_.lock()) delegate->resetTipTextViewFrame();
}

void SectionCreateScrollView::resetScrollViewFrame(long rowCount) {
  // Zero rows keep the present layout instead of folding the tree to its title.
  if (rowCount == 0) return;
  const double w = frame().width();
  const plat::Rect type = typeView_->frame();
  // Five rows give 5 * 44 + 32 = 252 points, so a tree at y 220 ends at 472, where the tag title
  // goes.
  typeView_->setFrame({type.x(), type.y(), type.width(), double(rowCount) * 44 + 32});
  typeView_->resetFrame();
  tagLineView_->setFrame({0, bottom(typeView_->frame()), w, tagLineView_->frame().height()});
  tagsView_->setFrame({0, bottom(tagLineView_->frame()), w, tagsView_->frame().height()});
  layoutBelowTags();
}

// The count is not used: the tags get the fixed kViewHeight however many are chosen.
void SectionCreateScrollView::resetScrollViewFrameWithTagCount(std::size_t) {
  const double w = frame().width();
  tagLineView_->setFrame({0, bottom(typeView_->frame()), w, SectionSeperatorLineView::kHeight});
  const plat::Rect tags = tagsView_->frame();
  tagsView_->setFrame(
      {tags.x(), bottom(tagLineView_->frame()), tags.width(), SectionCreateTagView::kViewHeight});
  tagsView_->resetFrame();
  layoutBelowTags();
}

void SectionCreateScrollView::onclickAvatar(const std::shared_ptr<plat::ImageView>&) {
  if (const auto delegate = delegate_.lock()) delegate->onclickAvatar(scrollBaseView_);
}

void SectionCreateScrollView::keyboardWillChangeFrame(const plat::Value& userInfo) {
  const plat::Rect end = plat::rectValue(userInfo[plat::kKeyboardFrameEndUserInfoKey]);
  // Negative when the keyboard rises. If offsetScrollView moves the form it sets isScroll_ and its
  // own insets, which keepReachableAbove would overwrite, hence the second test. A falling
  // keyboard goes straight to keepReachableAbove.
  const double shift = end.y() - plat::rectValue(userInfo[plat::kKeyboardFrameBeginUserInfoKey]).y();
  if (isScroll_) return;
  if (shift < 0) offsetScrollView(shift);
  if (!isScroll_) keepReachableAbove(end);
}

void SectionCreateScrollView::keepReachableAbove(const plat::Rect& keyboard) {
  // An input with room above the keyboard leaves the form where it is, yet the blocks below it
  // (the introduction under the name) lie under the keys, where a tap types instead of reaching
  // them: the form's end scrolls up to the keyboard's top, so a person can bring them up.
  const plat::Rect area = scrollBaseView_->convertRectTo(scrollBaseView_->bounds(), nullptr);
  // A form from y 64 to 504 under a keyboard with its top at 315 has 189 points covered. A
  // keyboard top at 568 gives -64, which the outer max turns into 0, so the inset goes away. The
  // inner max limits the result to the form's height.
  const double covered = std::max(0.0, bottom(area) - std::max(keyboard.y(), area.y()));
  const plat::EdgeInsets insets{0, 0, covered, 0};
  scrollBaseView_->setContentInset(insets);
  scrollBaseView_->setScrollIndicatorInsets(insets);
}

// With neither input holding the keyboard, field stays an empty rectangle and the room is the
// whole form height, so a keyboard no taller than the form moves nothing.
void SectionCreateScrollView::offsetScrollView(double shift) {
  plat::Rect field;
  if (nameView_->nameTextField()->isFirstResponder())
    field = nameView_->frame();
  else if (introView_->introTextView()->isFirstResponder())
    field = introView_->frame();
  // For the introduction at 590 to 752 and a shift of -253 the offset is 499, or 479 on systems
  // before 8.
  const double target =
      systemVersion() >= 8 ? field.y() + shift + field.height() : bottom(field) + shift - 20;
  // A form 440 high has 440 - 752 = -312 points beneath that block, less than the 253 wanted, so
  // it scrolls.
  const double room = scrollBaseView_->frame().height() - (field.y() + field.height());
  if (room >= std::abs(shift)) return;
  isScroll_ = true;
  const plat::EdgeInsets insets{0, 0, std::abs(shift), 0};
  scrollBaseView_->setContentInset(insets);
  scrollBaseView_->setScrollIndicatorInsets(insets);
  std::weak_ptr<plat::ScrollView> scroll = scrollBaseView_;
  plat::View::animate(kAnimation, [scroll, target] {
    if (const auto s = scroll.lock()) s->setContentOffset({0, target}, true);
  });
}

void SectionCreateScrollView::hideKeyboard() {
  // Cleared first, so that the keyboard change caused by resigning is handled again and not
  // ignored.
  isScroll_ = false;
  if (nameView_->nameTextField()->isFirstResponder()) nameView_->nameTextField()->resignFirstResponder();
  if (introView_->introTextView()->isFirstResponder()) introView_->introTextView()->resignFirstResponder();
  std::weak_ptr<plat::ScrollView> scroll = scrollBaseView_;
  plat::View::animate(kAnimation, [scroll] {
    if (const auto s = scroll.lock()) {
      s->setContentInset({});
      s->setScrollIndicatorInsets({});
    }
  });
}

void SectionCreateScrollView::gotoNextEvent() {
  hideKeyboard();
  std::weak_ptr<plat::ScrollView> scroll = scrollBaseView_;
  const double y = typeView_->frame().y();
  plat::View::animate(kAnimation, [scroll, y] {
    if (const auto s = scroll.lock()) s->setContentOffset({0, y});
  });
}

// More than a filter: with an input in use it hides the keyboard itself, before the tap is
// recognised. Otherwise it refuses the touch, which leaves taps to the views beneath, such as the
// tree's rows.
bool SectionCreateScrollView::shouldReceiveTouch(plat::GestureRecognizer&, const plat::Touch& touch) {
  const auto touched = touch.view();
  if (std::dynamic_pointer_cast<plat::TextView>(touched) ||
      std::dynamic_pointer_cast<plat::TextField>(touched)) {
    touchArea_ = touched;
    return false;
  }
  const plat::ViewPtr name = nameView_->nameTextField();
  const plat::ViewPtr intro = introView_->introTextView();
  // A tap on an input goes to the input alone and may never reach this filter, so an input
  // holding the keyboard counts as the last touched.
  const bool editing = (touchArea_ && (touchArea_ == name || touchArea_ == intro)) ||
                       name->isFirstResponder() || intro->isFirstResponder();
  if (editing) hideKeyboard();
  // Replaced after the test above, which needs the previous touch.
  touchArea_ = touched;
  return editing;
}

void SectionCreateScrollView::tapOnScrollView() {
  const plat::ViewPtr name = nameView_->nameTextField();
  const plat::ViewPtr intro = introView_->introTextView();
  const plat::ViewPtr type = typeView_;
  // The comparison is by identity: a view inside the tree is not the tree itself, so tapping it
  // while editing still gets to hideKeyboard.
  if (touchArea_ == name || touchArea_ == intro || touchArea_ == type) return;
  hideKeyboard();
}
