/*
 * Builds a scrolling form of three sections (title, options, settings) whose rows write straight
 * into one shared vote copy, so finishing has nothing to collect from the rows. viewDidLoad makes
 * that copy first, because the row blocks capture its pointer, and then builds the sections.
 * Blocks that change a section's height update the stored height or the option list and ask for
 * layout, and viewDidLayoutSubviews recomputes all frames from those. Keyboard notifications shift
 * the whole page up and back. Finish checks the copy, hands it over and goes back.
 */
#include "social/microblog/vote/MicroBlogStartVoteViewController.h"

#include <algorithm>

#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/Value.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "uikit/QYVToastHud.h"

namespace {

std::string text(const char* key) {
  return MicroBlogComponentHelper::localizedString(key);
}

plat::ViewPtr section() {
  auto view = std::make_shared<plat::View>();
  view->setBackgroundColor(plat::Color::white(1));
  return view;
}

}  // namespace

MicroBlogStartVoteViewController::MicroBlogStartVoteViewController() = default;

MicroBlogStartVoteViewController::~MicroBlogStartVoteViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Needs the page to be owned by a shared_ptr already, so it cannot be used in the constructor; the
// form is built in viewDidLoad instead. The blocks take this weak pointer because the page owns
// the rows that hold them, and a strong one would keep the page alive through its own rows.
std::weak_ptr<MicroBlogStartVoteViewController> MicroBlogStartVoteViewController::weakSelf() {
  return std::static_pointer_cast<MicroBlogStartVoteViewController>(shared_from_this());
}

// Meant to be called before viewDidLoad: the rows hold on to the copy made there and would not
// follow a vote set later.
void MicroBlogStartVoteViewController::setVoteInfo(std::optional<MicroblogVoteInfo> vote) {
  voteInfo_ = vote ? std::make_shared<MicroblogVoteInfo>(std::move(*vote)) : nullptr;
}

void MicroBlogStartVoteViewController::viewDidLoad() {
  MicroblogBaseViewController::viewDidLoad();
  setTitle(text("MicroBlogStartVoteViewController_title"));
  auto weak = weakSelf();
  rightBarButtonItem_ =
      std::make_shared<plat::BarButtonItem>(text("MicroBlogStartVoteViewController_finish"),
                                            plat::BarButtonItem::Style::Plain, [weak](plat::BarButtonItem&) {
                                              if (auto page = weak.lock()) page->finishEditing();
                                            });
  navigationItem().setRightBarButtonItem(rightBarButtonItem_);
  // The page edits its own copy: the opener's vote and options stay as they are (pictures are
  // shared, never changed in place).
  if (voteInfo_) {
    voteInfo_ = std::make_shared<MicroblogVoteInfo>(*voteInfo_);
  } else {
    voteInfo_ = std::make_shared<MicroblogVoteInfo>();
    voteInfo_->items = {MicroblogVoteItem(), MicroblogVoteItem()};
  }
  // Has to run before the three sections, which add themselves to the backgroundView_ it creates.
  initScrollView();
  initVoteTitleView();
  initVoteItemView();
  initVoteSettingView();
  auto center = plat::NotificationCenter::defaultCenter();
  auto self = std::static_pointer_cast<MicroBlogStartVoteViewController>(shared_from_this());
  center->addObserver(self, plat::kKeyboardWillShowNotification, [weak](const plat::Notification& n) {
    if (auto page = weak.lock()) page->keyboardWillShow(n);
  });
  center->addObserver(self, plat::kKeyboardWillHideNotification, [weak](const plat::Notification& n) {
    if (auto page = weak.lock()) page->keyboardWillHide(n);
  });
}

void MicroBlogStartVoteViewController::initScrollView() {
  scrollView_ = std::make_shared<plat::ScrollView>();
  scrollView_->setBackgroundColor(MicroBlogComponentHelper::colorWithKey("color_23"));
  scrollView_->setAlwaysBounceVertical(true);
  // As the scroll view's delegate the page hears when dragging begins and closes the keyboard.
  scrollView_->setDelegate(std::static_pointer_cast<MicroBlogStartVoteViewController>(shared_from_this()));
  view()->addSubview(scrollView_);
  backgroundView_ = std::make_shared<plat::View>();
  scrollView_->addSubview(backgroundView_);
}

void MicroBlogStartVoteViewController::initVoteTitleView() {
  voteTitleView_ = section();
  backgroundView_->addSubview(voteTitleView_);
  auto vote = voteInfo_;
  titleRow_ = std::make_shared<MicroBlogStartVoteTextCell>();
  titleRow_->setPlaceholder(text("MicroBlogStartVoteViewController_voteTitle_placeholder"));
  titleRow_->setOriginalText(vote->title.value_or(""));
  // The block shares ownership of the vote and makes no cycle, since the vote holds no row.
  titleRow_->textDidChangedBlock = [vote](const std::optional<std::string>& t) { vote->title = t; };
  voteTitleView_->addSubview(titleRow_);
  descriptionRow_ = std::make_shared<MicroBlogStartVoteTextCell>();
  // Comes before setOriginalText below, which would otherwise fill the hidden single-line field.
  descriptionRow_->setUseTextView(true);
  descriptionRow_->setPlaceholder(text("MicroBlogStartVoteViewController_voteDesc_placeholder"));
  if (vote->content) descriptionRow_->setOriginalText(*vote->content);
  descriptionRow_->textDidChangedBlock = [vote](const std::optional<std::string>& t) { vote->content = t; };
  descriptionRow_->setHidden(true);
  voteTitleView_->addSubview(descriptionRow_);
  descriptionButton_ = std::make_shared<MicroBlogStartVoteAddMoreCell>();
  descriptionButton_->setTitle(text("MicroBlogStartVoteViewController_addDesc"));
  auto weak = weakSelf();
  descriptionButton_->addMoreBlock = [weak] {
    if (auto page = weak.lock()) page->toggleDescription();
  };
  voteTitleView_->addSubview(descriptionButton_);
  // The row starts hidden, so one toggle opens it for a vote that has a description; an empty but
  // present text opens it too.
  if (vote->content) toggleDescription();
}

// Shows or hides the description row and sets the section height to match: 75 + 44 = 119 without
// it, 75 + 100 + 44 = 219 with it.
void MicroBlogStartVoteViewController::toggleDescription() {
  descriptionRow_->setHidden(!descriptionRow_->isHidden());
  if (descriptionRow_->isHidden()) {
    titleHeight_ = kTitleSectionHeight;
    // Clearing runs the row's block with nil, which removes the description from the vote; opening
    // the row again starts with an empty text.
    descriptionRow_->clearContent();
    descriptionButton_->setTitle(text("MicroBlogStartVoteViewController_addDesc"));
  } else {
    titleHeight_ = kTitleSectionWithDescriptionHeight;
    descriptionButton_->setTitle(text("MicroBlogStartVoteViewController_deleteDesc"));
  }
  view()->setNeedsLayout();
}

void MicroBlogStartVoteViewController::initVoteItemView() {
  voteItemView_ = section();
  backgroundView_->addSubview(voteItemView_);
  auto vote = voteInfo_;
  auto weak = weakSelf();
  itemTypeRow_ = std::make_shared<MicroBlogStartVoteSwitchTypeCell>();
  itemTypeRow_->setTitle(text("MicroBlogStartVoteViewController_voteItemType"));
  itemTypeRow_->setSelectButtonTitles({text("MicroBlogStartVoteViewController_voteItemType_text"),
                                       text("MicroBlogStartVoteViewController_voteItemType_image")});
  // Set before typeDidChangeBlock is attached and without calling it, so the vote's value is only
  // read here.
  itemTypeRow_->setOriginalIndex(vote->item_type == 1 ? 1 : 0);
  itemTypeRow_->typeDidChangeBlock = [vote, weak] {
    vote->item_type = vote->item_type == 0 ? 1 : 0;
    // Pictures stay with their options when the vote goes back to text.
    if (auto page = weak.lock()) page->optionView_->setHideImageView(vote->item_type == 0);
  };
  voteItemView_->addSubview(itemTypeRow_);
  optionView_ = std::make_shared<MicroBlogStartVoteOptionView>();
  optionView_->deleteVoteItemBlock = [vote, weak](const MicroblogVoteItem& item) {
    auto page = weak.lock();
    if (!page) return;
    // Compares addresses, not texts, so that of two options with equal texts only the one asked
    // for goes. The item must therefore be an element of vote->items itself. After the erase the
    // reference no longer names it: when B is removed from A, B, C, its place holds C.
    std::erase_if(vote->items, [&](const MicroblogVoteItem& each) { return &each == &item; });
    page->optionView_->updateView();
    // The list has a new height, and the rows and section below it have to move with it.
    page->view()->setNeedsLayout();
  };
  optionView_->getNavigationControllerBlock = [weak]() -> std::shared_ptr<plat::NavigationController> {
    auto page = weak.lock();
    return page ? page->navigationController() : nullptr;
  };
  optionView_->setHideImageView(vote->item_type != 1);
  // The view gets the address of the vote's own option list, so the blocks here change that list
  // and then call updateView to have it shown.
  optionView_->setVoteItemArray(MicroblogVoteItemList(vote, &vote->items));
  voteItemView_->addSubview(optionView_);
  addOptionRow_ = std::make_shared<MicroBlogStartVoteAddMoreCell>();
  addOptionRow_->setTitle(text("MicroBlogStartVoteViewController_addOption"));
  addOptionRow_->addMoreBlock = [vote, weak] {
    vote->items.push_back(MicroblogVoteItem());
    if (auto page = weak.lock()) {
      page->optionView_->updateView();
      page->view()->setNeedsLayout();
    }
  };
  voteItemView_->addSubview(addOptionRow_);
}

void MicroBlogStartVoteViewController::initVoteSettingView() {
  voteSettingView_ = section();
  // The setting rows keep their frames while collapsed; clipping to the height of 44 is what hides
  // the two rows at 44 and 88.
  voteSettingView_->setClipsToBounds(true);
  backgroundView_->addSubview(voteSettingView_);
  auto vote = voteInfo_;
  auto weak = weakSelf();
  settingHeader_ = std::make_shared<MicroBlogStartVoteExpandableCell>();
  settingHeader_->setTitle(text("MicroBlogStartVoteViewController_advancedSetting"));
  settingHeader_->clickBlock = [weak](bool wasExpanded) {
    if (auto page = weak.lock()) {
      // The flag tells the state before the tap, so true leads to the collapsed height. The
      // expanded 132 is three rows of 44.
      page->settingHeight_ = wasExpanded ? kSettingsCollapsedHeight : kSettingsExpandedHeight;
      page->view()->setNeedsLayout();
    }
  };
  voteSettingView_->addSubview(settingHeader_);
  voteTypeRow_ = std::make_shared<MicroBlogStartVoteSwitchTypeCell>();
  voteTypeRow_->setTitle(text("MicroBlogStartVoteViewController_voteType"));
  voteTypeRow_->setSelectButtonTitles({text("MicroBlogStartVoteViewController_voteType_single"),
                                       text("MicroBlogStartVoteViewController_voteType_multi")});
  voteTypeRow_->setOriginalIndex(vote->vote_type == 1 ? 1 : 0);
  voteTypeRow_->typeDidChangeBlock = [vote] { vote->vote_type = vote->vote_type == 0 ? 1 : 0; };
  voteSettingView_->addSubview(voteTypeRow_);
  deadLineRow_ = std::make_shared<MicroBlogStartVoteDatePickerCell>();
  deadLineRow_->setTitle(text("MicroBlogStartVoteViewController_deadLine"));
  // A deadline already passed (or none yet) opens as no deadline.
  if (plat::Date::now().secondsSince1970 > static_cast<double>(vote->dead_line / 1000))
    vote->dead_line = MicroblogVoteInfo::kNoDeadLine;
  deadLineRow_->setDate(plat::Date{static_cast<double>(vote->dead_line / 1000)});
  deadLineRow_->didPickDateBlock = [vote](const std::optional<plat::Date>& date) {
    // Back from seconds to milliseconds; a cleared date is stored as the no-deadline value, not as
    // zero.
    vote->dead_line =
        date ? static_cast<std::uint64_t>(date->secondsSince1970 * 1000.0) : MicroblogVoteInfo::kNoDeadLine;
  };
  deadLineRow_->getViewControllerBlock = [weak]() -> plat::ViewControllerPtr { return weak.lock(); };
  voteSettingView_->addSubview(deadLineRow_);
}

// Places everything from top to bottom, each section starting kGap below the one before. With the
// description closed, settings collapsed and an option list 100 high, the options section is 188
// high and starts at 128, the settings start at 325, and the background is 325 + 44 + 9 = 378
// high.
void MicroBlogStartVoteViewController::viewDidLayoutSubviews() {
  // Layout may come before viewDidLoad has built the form; the scroll view is created first there
  // and stands for all the rows.
  if (!scrollView_) return;
  const auto page = view()->bounds().size;
  const double w = page.width;
  scrollView_->setFrame({{0, 64}, {w, std::max(0.0, page.height - 64)}});
  voteTitleView_->setFrame({{0, 0}, {w, titleHeight_}});
  titleRow_->setFrame({{0, 0}, {w, 75}});
  descriptionRow_->setFrame({{0, 75}, {w, 100}});
  // Tied to the section's lower edge, so it moves from 75 to 175 when the description opens.
  descriptionButton_->setFrame({{0, titleHeight_ - 44}, {w, 44}});
  const double listHeight = optionView_->contentHeight();
  const double itemsHeight = 44 + listHeight + 44;
  voteItemView_->setFrame({{0, titleHeight_ + kGap}, {w, itemsHeight}});
  itemTypeRow_->setFrame({{0, 0}, {w, 44}});
  optionView_->setFrame({{0, 44}, {w, listHeight}});
  addOptionRow_->setFrame({{0, 44 + listHeight}, {w, 44}});
  const double settingTop = titleHeight_ + kGap + itemsHeight + kGap;
  voteSettingView_->setFrame({{0, settingTop}, {w, settingHeight_}});
  settingHeader_->setFrame({{0, 0}, {w, 44}});
  voteTypeRow_->setFrame({{0, 44}, {w, 44}});
  deadLineRow_->setFrame({{0, 88}, {w, 44}});
  const double backgroundHeight = settingTop + settingHeight_ + kGap;
  backgroundView_->setFrame({{0, kGap}, {w, backgroundHeight}});
  // One gap above the background, which starts at kGap, and one more below it.
  scrollView_->setContentSize({w, backgroundHeight + 2 * kGap});
}

void MicroBlogStartVoteViewController::goBack() {
  MicroblogBaseViewController::goBack();
}

void MicroBlogStartVoteViewController::scrollViewWillBeginDragging(plat::ScrollView&) {
  view()->endEditing(true);
}

// Searches depth first and returns the first match, or null if there is none. The view passed in
// is not tested itself, only what lies beneath it.
plat::ViewPtr MicroBlogStartVoteViewController::findFirstResponderInView(const plat::ViewPtr& view) {
  if (!view) return nullptr;
  for (const auto& subview : view->subviews()) {
    if (subview->isFirstResponder()) return subview;
    if (auto found = findFirstResponderInView(subview)) return found;
  }
  return nullptr;
}

void MicroBlogStartVoteViewController::keyboardWillShow(const plat::Notification& notification) {
  auto responder = findFirstResponderInView(view());
  if (!responder) return;
  const double duration = notification.userInfo[plat::kKeyboardAnimationDurationUserInfoKey].doubleValue();
  const plat::Rect end = plat::rectValue(notification.userInfo[plat::kKeyboardFrameEndUserInfoKey]);
  const auto bottom = responder->convertPointTo({0, responder->bounds().size.height}, nullptr);
  // Negative when the keyboard would cover the field: a keyboard top at 400 and a field bottom at
  // 450 give -50, and the page rises by 50.
  const double difference = end.origin.y - bottom.y;
  if (difference >= 0) return;
  auto page = view();
  plat::View::animate(duration, 0, plat::kAnimationBeginFromCurrentState, [page, difference] {
    auto frame = page->frame();
    // Added to the present position, since the field was measured where it stands now. If the
    // keyboard then grows by 20, the page rises by 20 more, not by 70 again.
    frame.origin.y += difference;
    page->setFrame(frame);
  });
}

void MicroBlogStartVoteViewController::keyboardWillHide(const plat::Notification& notification) {
  auto page = view();
  // A page that was never raised needs no animation.
  if (page->frame().origin.y >= 0) return;
  const double duration = notification.userInfo[plat::kKeyboardAnimationDurationUserInfoKey].doubleValue();
  plat::View::animate(duration, 0, plat::kAnimationBeginFromCurrentState, [page] {
    auto frame = page->frame();
    frame.origin.y = 0;
    page->setFrame(frame);
  });
}

void MicroBlogStartVoteViewController::showMessage(const char* key) {
  QYVToastHud::instance()->show(true, text(key), view());
}

// The order of the checks decides which message appears when several things are wrong, as the
// first failure returns.
bool MicroBlogStartVoteViewController::cheakVoteValidity() {
  const auto& vote = *voteInfo_;
  if (!vote.title || zxu_stringIsEmpty(*vote.title)) {
    showMessage("MicroBlogStartVoteViewController_emptyVoteTitle");
    return false;
  }
  for (const auto& item : vote.items) {
    if (!item.item_text || zxu_stringIsEmpty(*item.item_text)) {
      showMessage("MicroBlogStartVoteViewController_emptyOptionText");
      return false;
    }
  }
  // Only a picture vote needs pictures; a text vote passes whether or not its options still carry
  // some.
  if (vote.item_type == 1) {
    for (const auto& item : vote.items) {
      if (!item.image) {
        showMessage("MicroBlogStartVoteViewController_emptyOptionImage");
        return false;
      }
    }
  }
  // Compares each pair once; three options give 0-1, 0-2 and 1-2. The texts are known to be
  // present by now, so two missing ones cannot count as equal. The match is exact, so a difference
  // in case or spacing makes two options distinct.
  for (std::size_t i = 0; i < vote.items.size(); ++i) {
    for (std::size_t j = i + 1; j < vote.items.size(); ++j) {
      if (vote.items[i].item_text == vote.items[j].item_text) {
        showMessage("MicroBlogStartVoteViewController_sameOptionText");
        return false;
      }
    }
  }
  return true;
}

void MicroBlogStartVoteViewController::finishEditing() {
  if (!cheakVoteValidity()) return;
  // Handed over before the page goes back; after a failed check neither happens, and the user can
  // go on editing.
  if (didFinishEditing) didFinishEditing(*voteInfo_);
  goBack();
}
