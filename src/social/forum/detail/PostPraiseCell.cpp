/*
 * Builds the strip's views once in the constructor, then fills them on each draw. A draw first
 * settles what can be told without names: the button's state and the case of praisers not yet
 * known. Otherwise it copies the list, resolves names on a background queue and returns to the
 * main queue to compose and set the text. `generation_` ties an answer to the draw that asked for
 * it; it is read and changed on the main queue, so it needs no lock. The post must be set before
 * drawing, since both the highlight and the unknown case read it.
 */
#include "social/forum/detail/PostPraiseCell.h"

#include "foundation/categories/ZXUImageHelper.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr double kNameFontSize = 12;
constexpr std::size_t kNamedPraisers = 3;

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

// The look-up's error is dropped on purpose of the fallback: no user, no name and an empty name
// all end as the id in decimal, so the strip never shows a gap between separators.
std::string nameOf(std::uint64_t uid) {
  plat::Error error;
  const auto user = UCEUserInfoCache::sharedUserInfoCache()->userInfoSyncWithUid(uid, &error);
  const auto name = user ? user->uce_displayName() : std::nullopt;
  return name && !name->empty() ? *name : std::to_string(uid);
}

}  // namespace

PostPraiseCell::PostPraiseCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  const double width = screenWidth();
  bgImageView_ = ForumComponentHelper::getBgViewImageWithImageKey("social_forum_praisecell_bg_image",
                                                                  "forum_parisecell_background");
  bgImageView_->setFrame({0, 0, width, kHeight});
  lineView_ = std::make_shared<plat::View>(plat::Rect{0, 0, width, 1});
  if (const auto color = ForumComponentHelper::colorWithKey("forum_postgetmocommentsubcell_line"))
    lineView_->setBackgroundColor(*color);
  praiseNameLabel_ = std::make_shared<plat::Label>(plat::Rect{21, 0, width - 50, kHeight});
  praiseNameLabel_->setFont(plat::Font::systemFont(kNameFontSize));
  if (const auto color = ForumComponentHelper::colorWithKey("forum_praisecell_praisenamelabel"))
    praiseNameLabel_->setTextColor(*color);
  praiseNameLabel_->setBackgroundColor(plat::Color::clearColor());
  praiseNameLabel_->setTextAlignment(plat::TextAlignment::Left);
  praiseTap_ = std::make_shared<plat::ImageView>(plat::Rect{width - 50, 0, 50, kHeight});
  praiseTap_->setContentMode(plat::ContentMode::Center);
  praiseTap_->setImage(zxu_reSizeImage(ForumComponentHelper::imageNamed(kPraiseImage), {20, 20}));
  praiseTap_->setHighlightedImage(
      zxu_reSizeImage(ForumComponentHelper::imageNamed(kPraiseSelectedImage), {20, 20}));
  // Image views ignore touches by default; without this the tap recognizer added in `build` would
  // not fire.
  praiseTap_->setUserInteractionEnabled(true);
  for (const plat::ViewPtr& view :
       std::initializer_list<plat::ViewPtr>{bgImageView_, lineView_, praiseNameLabel_, praiseTap_})
    contentView()->addSubview(view);
}

// Runs at the first draw, not in the constructor, where no shared pointer owns the cell yet and so
// no weak one can be taken. The flag keeps a reused cell from gaining a second recognizer, which
// would report one tap twice.
void PostPraiseCell::build() {
  if (built_) return;
  built_ = true;
  // The cell owns the button, which owns the recognizer and its closure; a strong capture here
  // would keep the cell alive for good.
  std::weak_ptr<PostPraiseCell> weak = plat::shared(this);
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->addTarget([weak](plat::GestureRecognizer&) {
    const auto self = weak.lock();
    if (!self) return;
    if (const auto delegate = self->delegate()) delegate->postPraise(*self);
  });
  praiseTap_->addGestureRecognizer(tap);
}

std::string PostPraiseCell::shownName(const std::string& name, double labelWidth) {
  // With a label 270 wide, a name may take up to 90 points before it is cut.
  if (plat::TextMetrics::width(name, plat::Font::systemFont(kNameFontSize)) <= labelWidth / 3) return name;
  return ForumPostProgress::cutOutContent(name, kCutWidth) + "...";
}

std::vector<std::string> PostPraiseCell::praiserNames(const CmtIrtInterActionList& list) {
  std::vector<std::string> names;
  // The count can exceed the entries held: a count of 12 with 4 entries names 3, a count of 2 with
  // 1 entry names 1. The list's size keeps the index in range.
  const std::size_t named = std::min<std::size_t>({list.count, kNamedPraisers, list.interactionList.size()});
  for (std::size_t i = 0; i < named; ++i)
    names.push_back(nameOf(list.interactionList[i].userID));
  return names;
}

std::string PostPraiseCell::praiseText(const CmtIrtInterActionList& list,
                                       const std::vector<std::string>& names, double labelWidth) {
  const auto text = [](const char* key) { return ForumComponentHelper::localizedString(key); };
  if (list.count == 0) return text(kNoPraiseKey);
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) joined += kSeparator;
    joined += shownName(names[i], labelWidth);
  }
  // The count decides, not the number of names: 3 gives the names and the plain ending, 12 gives
  // three names and an ending formatted with the full 12, named praisers included.
  if (list.count <= kNamedPraisers) return joined + text(kPraisedKey);
  return joined + plat::formatText(text(kSomePraisedKey), {ForumPostProgress::countConversion(list.count)});
}

bool PostPraiseCell::praisersUnknown(const std::shared_ptr<PostPraiseListData>& list,
                                     const std::shared_ptr<UIForumPostInfo>& post) {
  // A missing post or one with no praises gives false, so the draw goes on to the ordinary text
  // even before the list has loaded.
  return !(list && list->loaded()) && post && post->praiseNum > 0;
}

std::string PostPraiseCell::unknownPraisersText(const std::shared_ptr<PostPraiseListData>& list) {
  if (list && list->state == PostPraiseListData::State::NotLoaded)
    return ForumComponentHelper::localizedString(kNotLoadedKey);
  return "";
}

void PostPraiseCell::drawCellWithData(const std::shared_ptr<PostPraiseListData>& data) {
  build();
  setPraiseImageView(postInfo_ && postInfo_->isPraised);
  if (praisersUnknown(data, postInfo_)) {
    // Nothing to look up; a look-up of an earlier draw still on its way is dropped.
    ++generation_;
    praiseNameLabel_->setText(unknownPraisersText(data));
    return;
  }
  const CmtIrtInterActionList list = data ? data->list : CmtIrtInterActionList{};
  const std::uint64_t generation = ++generation_;
  // Read here because views belong to the main thread; the background task just carries the number
  // along.
  const double labelWidth = praiseNameLabel_->frame().width();
  std::weak_ptr<PostPraiseCell> weak = plat::shared(this);
  // The look-ups block: they run in the background; the text is made and set on the main queue.
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Default)
      ->async([weak, list, generation, labelWidth] {
        auto names = praiserNames(list);
        plat::DispatchQueue::main()->async([weak, list, generation, labelWidth, names = std::move(names)] {
          const auto self = weak.lock();
          if (!self || self->generation_ != generation) return;
          self->praiseNameLabel_->setText(praiseText(list, names, labelWidth));
          // The post may have been praised or unpraised during the look-up, so its state is read
          // afresh.
          self->setPraiseImageView(self->postInfo_ && self->postInfo_->isPraised);
        });
      });
}

void PostPraiseCell::setPraiseImageView(bool highlighted) {
  praiseTap_->setHighlighted(highlighted);
}
