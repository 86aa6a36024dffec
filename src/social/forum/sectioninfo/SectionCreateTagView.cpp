/*
 * Keeps the chosen tags, the batch on offer and the tags seen in the current cycle as separate
 * lists, and rebuilds the strip or the board from them after a change. A tap on the board changes
 * the choice at once, while a tap on the strip first goes through an alert whose answer arrives in
 * clickedButtonAtIndex. The change button works out the next page from the number of tags seen, so
 * that list must hold just what the server returned, without the random fill. Replies and button
 * handlers hold the view weakly.
 */
#include "social/forum/sectioninfo/SectionCreateTagView.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/base/RandomSource.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "uikit/QYVMessageHud.h"

namespace {

constexpr std::uint64_t kWriteThreshold = 1000;
constexpr const char* kChipImages[] = {"tag_dongman.png", "tag_fashion.png", "tag_erciyuan.png",
                                       "tag_homeboy.png"};

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}
double screenWidth() {
  return plat::Device::current(&plat::DeviceFacts::screenWidth);
}
// Once this has been called, each way out of a request must reach endTiming(), including a reply
// that finds the view gone.
void beginTiming() {
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(SectionCreateTagView::kTiming);
}
void endTiming() {
  ForumTimeCostRecord::shareInstance()->endRecordTimeKey(SectionCreateTagView::kTiming, "", kWriteThreshold);
}
void showFailure() {
  QYVMessageHud::instance()->showMsg(text(SectionCreateTagView::kGetTagFailureKey), false,
                                     SectionCreateTagView::kHudDelay);
}

}  // namespace

// The container must exist before loadData() and showSelectedTags(), since the board and the strip
// are both added to it. The given tags are stored first so that the board can mark those already
// chosen.
std::shared_ptr<SectionCreateTagView> SectionCreateTagView::create(plat::Rect frame,
                                                                   const std::vector<ForumTagInfo>& tags) {
  auto view = std::make_shared<SectionCreateTagView>(frame);
  view->saveTagArray_ = tags;
  view->tagsView_ = std::make_shared<plat::View>(view->bounds());
  view->tagsView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));
  view->addSubview(view->tagsView_);
  view->loadData();
  view->showSelectedTags();
  return view;
}

// Resizes only the container; the strip and the board keep their frames until they are next
// rebuilt.
void SectionCreateTagView::resetFrame() {
  tagsView_->setFrame(bounds());
}

// Without a network nothing is requested and no board appears. A missing list in the reply counts
// as an empty one and still produces a board, with just the change button on it.
void SectionCreateTagView::loadData() {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  beginTiming();
  std::weak_ptr<SectionCreateTagView> weak = plat::shared(this);
  ForumServiceManager::currentManager()->sectionService()->getTagList(
      true, page_, kPageSize,
      [weak](const std::optional<std::vector<ForumTagInfo>>& tags) {
        const auto self = weak.lock();
        if (!self) return endTiming();
        self->waitTagArray_ = tags.value_or(std::vector<ForumTagInfo>{});
        self->allWaitTags_.insert(self->allWaitTags_.end(), self->waitTagArray_.begin(),
                                  self->waitTagArray_.end());
        self->showWaitTags();
        endTiming();
      },
      [](const plat::Error&) {
        endTiming();
        showFailure();
      });
}

// The next page is the count of seen tags divided by 12. After a full first page, 12 / 12 asks for
// page 1; after two full pages, 24 / 12 asks for page 2. If the first page held only 7 tags, 7 /
// 12 is 0, the page already shown, and the press does nothing.
void SectionCreateTagView::onclickchangeTagButton(plat::Control&) {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  const std::size_t seen = allWaitTags_.size();
  const auto next = std::uint32_t(seen / kPageSize);
  // Everything seen so far fits in the page on the board: there is no other batch.
  if (next == page_ && seen != 0) return;
  page_ = next;
  // Page 0 is asked for again only after a finished cycle has left a total. With nothing seen and
  // no total, as after an empty first page, there is nothing to offer.
  if (page_ == 0 && tagsTotal_ == 0) return;
  beginTiming();
  std::weak_ptr<SectionCreateTagView> weak = plat::shared(this);
  ForumServiceManager::currentManager()->sectionService()->getTagList(
      false, page_, kPageSize,
      [weak](const std::optional<std::vector<ForumTagInfo>>& tags) {
        const auto self = weak.lock();
        if (!self) return endTiming();
        const auto received = tags.value_or(std::vector<ForumTagInfo>{});
        self->waitTagArray_ = received;
        const bool shortPage = received.size() < kPageSize;
        // The fill must come before the new tags join allWaitTags_, or it could draw a tag that is
        // already in this batch. It must also come before the clear below, which empties its pool.
        if (shortPage) self->fillAtRandom();
        // Appends the server's tags and not the filled batch, so that repeats don't count. With 24
        // seen and 5 received, the total becomes 29 although the board shows 12.
        self->allWaitTags_.insert(self->allWaitTags_.end(), received.begin(), received.end());
        if (shortPage) {
          self->tagsTotal_ = self->allWaitTags_.size();
          // Page 0 together with an empty seen list starts the next cycle: the next press computes
          // 0 / 12 = 0 and gets past the checks because tagsTotal_ is no longer 0.
          self->page_ = 0;
          self->allWaitTags_.clear();
        }
        self->showWaitTags();
        endTiming();
      },
      [](const plat::Error&) {
        endTiming();
        showFailure();
      });
}

// Draws without replacement from a copy, so one entry isn't drawn twice and the seen list stays
// whole. With 5 tags received and 24 seen, it draws 7. The check for an empty pool ends the loop
// early when too few tags were seen, and also prevents a modulo by zero.
void SectionCreateTagView::fillAtRandom() {
  std::vector<ForumTagInfo> pool = allWaitTags_;
  while (waitTagArray_.size() < kPageSize && !pool.empty()) {
    const std::size_t index = plat::RandomSource::next32() % pool.size();
    waitTagArray_.push_back(pool[index]);
    pool.erase(pool.begin() + std::ptrdiff_t(index));
  }
}

bool SectionCreateTagView::isChosen(const ForumTagInfo& tag) const {
  return std::find(saveTagArray_.begin(), saveTagArray_.end(), tag) != saveTagArray_.end();
}

// The button is traced back to its tag by its title, so of two offered tags with the same name the
// first is taken. If no offered tag has that title, a tag with only the name stands in.
void SectionCreateTagView::onclickselectTagButton(plat::Control& sender) {
  auto& button = static_cast<plat::Button&>(sender);
  const std::string title = button.titleForState(plat::kStateNormal);
  ForumTagInfo candidate;
  candidate.name = title;
  const auto named = std::find_if(waitTagArray_.begin(), waitTagArray_.end(),
                                  [&](const ForumTagInfo& tag) { return tag.name.value_or("") == title; });
  if (named != waitTagArray_.end()) candidate = *named;

  if (const auto chosen = std::find(saveTagArray_.begin(), saveTagArray_.end(), candidate);
      chosen != saveTagArray_.end()) {
    button.setBackgroundImage(ForumComponentHelper::imageNamed(kWaitImage));
    saveTagArray_.erase(chosen);
  } else if (saveTagArray_.size() >= kMaxTags) {
    std::make_shared<plat::AlertView>(text(kTipTitleKey), text(kSelectedLimitKey), text(kYesKey))->show();
    showSelectedTags();
    return;
  } else {
    // Only the pressed button's picture changes; the board is not rebuilt here, so the button
    // stays in place while its own handler runs.
    button.setBackgroundImage(ForumComponentHelper::imageNamed(kSelectedImage));
    saveTagArray_.push_back(candidate);
  }
  showSelectedTags();
}

// The name is kept in a member because the answer comes later, through the alert's delegate call.
void SectionCreateTagView::onclickdeleteTagButton(plat::Control& sender) {
  deleteTagName_ = static_cast<plat::Button&>(sender).titleForState(plat::kStateNormal);
  auto alert =
      std::make_shared<plat::AlertView>(" ", plat::formatText(text(kDeleteTagTipKey), {deleteTagName_}),
                                        text(kYesKey), std::vector<std::string>{text(kCancelKey)});
  alert->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(plat::shared(this)));
  alert->show();
}

// Index 0 confirms; any other answer leaves the choice alone. The tag is searched for again by
// name, and a miss erases nothing. The board is redrawn, so that the dropped tag loses its
// selected picture, only if there is one: showWaitTags() would otherwise create it before a load
// succeeded.
void SectionCreateTagView::clickedButtonAtIndex(plat::AlertView&, long index) {
  if (index != 0) return;
  const auto found = std::find_if(saveTagArray_.begin(), saveTagArray_.end(), [&](const ForumTagInfo& tag) {
    return tag.name.value_or("") == deleteTagName_;
  });
  if (found != saveTagArray_.end()) saveTagArray_.erase(found);
  if (waitTagsImageView_) showWaitTags();
  showSelectedTags();
}

void SectionCreateTagView::removeAllSubviews() {
  if (!selectedView_) return;
  // A copy of the list, so that removing subviews doesn't disturb the loop.
  const auto subviews = selectedView_->subviews();
  for (const auto& subview : subviews)
    subview->removeFromSuperview();
}

std::shared_ptr<plat::Button> SectionCreateTagView::tagButton(const ForumTagInfo& tag, plat::Rect frame,
                                                              double fontSize) {
  auto button = std::make_shared<plat::Button>(frame);
  const std::string name = tag.name.value_or("");
  button->setTitle(name);
  button->titleLabel()->setFont(plat::Font::systemFont(fontSize));
  if (const auto color = ForumComponentHelper::colorWithKey(kTitleColorKey)) button->setTitleColor(*color);
  // The width is measured at size 12 whatever fontSize is, so for the strip's size 10 this is a
  // cautious estimate.
  if (getLabelWidthWithText(name) >= frame.width())
    button->titleLabel()->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  button->setTag(long(tag.tid));
  return button;
}

void SectionCreateTagView::showSelectedTags() {
  removeAllSubviews();
  if (selectedView_) selectedView_->removeFromSuperview();
  selectedButtons_.clear();
  selectedView_ =
      std::make_shared<plat::View>(plat::Rect{bounds().x(), bounds().y(), screenWidth(), kStripHeight});
  selectedView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));
  tagsView_->addSubview(selectedView_);
  // The 44 points are the left margin of 12, four gaps of 6 and 8 left over at the right. On a 320
  // screen a chip is 55.2 wide, and the fifth runs from 256.8 to 312.
  const double width = (screenWidth() - 44) / 5;
  // The view owns the buttons and they own their handlers; a strong pointer here would form a
  // cycle and keep the view alive.
  std::weak_ptr<SectionCreateTagView> weak = plat::shared(this);
  for (std::size_t i = 0; i < saveTagArray_.size(); ++i) {
    auto chip = tagButton(saveTagArray_[i], {double(i % 5) * (width + 6) + 12, 15, width, 24}, 10);
    chip->setBackgroundImage(ForumComponentHelper::imageNamed(kChipImages[i % 4]));
    chip->addTarget(
        [weak](plat::Control& sender) {
          if (const auto self = weak.lock()) self->onclickdeleteTagButton(sender);
        },
        plat::kTouchUpInside);
    selectedView_->addSubview(chip);
    selectedButtons_.push_back(chip);
  }
}

void SectionCreateTagView::showWaitTags() {
  if (waitTagsImageView_) waitTagsImageView_->removeFromSuperview();
  waitButtons_.clear();
  waitTagsImageView_ =
      std::make_shared<plat::ImageView>(plat::Rect{5, kBoardY, frame().width() - 10, kBoardHeight});
  waitTagsImageView_->setImage(ForumComponentHelper::imageNamed(kBoardImage));
  waitTagsImageView_->setUserInteractionEnabled(true);
  tagsView_->addSubview(waitTagsImageView_);
  // Four columns with gaps of 15: at 320 a button is 61.25 wide and the last column ends at 300.
  // The row comes from integer division, so button 7 is in row 1 at y = 12 + 31 = 43. Twelve tags
  // fill three rows that end at 98, above the change button at 124 - 21 = 103.
  const double e = (screenWidth() - 75) / 4;
  std::weak_ptr<SectionCreateTagView> weak = plat::shared(this);
  for (std::size_t i = 0; i < waitTagArray_.size(); ++i) {
    const auto& tag = waitTagArray_[i];
    auto button = tagButton(tag, {(e + 15) * double(i % 4) + 10, 12 + 31 * double(i / 4), e, 24}, 12);
    button->setBackgroundImage(ForumComponentHelper::imageNamed(isChosen(tag) ? kSelectedImage : kWaitImage));
    button->addTarget(
        [weak](plat::Control& sender) {
          if (const auto self = weak.lock()) self->onclickselectTagButton(sender);
        },
        plat::kTouchUpInside);
    waitTagsImageView_->addSubview(button);
    waitButtons_.push_back(button);
  }
  // Made anew each time because it is a child of the board that was just replaced.
  changeButton_ = std::make_shared<plat::Button>(
      plat::Rect{frame().width() - 72, waitTagsImageView_->frame().height() - 21, 50, 14});
  changeButton_->setTitle(text(kChangeButtonTitleKey));
  changeButton_->titleLabel()->setFont(plat::Font::systemFont(12));
  if (const auto color = ForumComponentHelper::colorWithKey(kChangeColorKey))
    changeButton_->setTitleColor(*color);
  changeButton_->setBackgroundColor(plat::Color::clearColor());
  changeButton_->addTarget(
      [weak](plat::Control& sender) {
        if (const auto self = weak.lock()) self->onclickchangeTagButton(sender);
      },
      plat::kTouchUpInside);
  waitTagsImageView_->addSubview(changeButton_);
}

double SectionCreateTagView::getLabelWidthWithText(const std::string& text) {
  return plat::TextMetrics::width(text, plat::Font::systemFont(12));
}
