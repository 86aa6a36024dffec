/*
 * Fills the result row of a section search and the row shown when there is nothing to list. A
 * section can be drawn with search words, which colours them in the name and intro and names a
 * matching tag, or without words, which shows plain texts and the member count. Both ways first
 * reset the text lines and start the avatar, because a cell is reused for other sections. The
 * intro is the hard part: introMatchWithIntro chooses the stretch of text that must stay visible,
 * and setMatchStringWithLocation shows it in the intro label or across three labels laid over the
 * same line.
 */
#include "social/forum/sectionsearch/SearchSectionResultCell.h"

#include <algorithm>

#include "contentservice/CSDentry.h"
#include "platform/base/Text.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "platform/webimage/WebImageManager.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPrivateClass.h"
#include "social/forum/sectionsearch/SearchTextMatch.h"

namespace {

double screenWidth() {
  return plat::Screen::main().bounds().width();
}

std::shared_ptr<plat::Label> label(double size, const char* colorKey) {
  auto l = std::make_shared<plat::Label>(plat::Rect{});
  l->setFont(plat::Font::systemFont(size));
  l->setBackgroundColor(plat::Color::clearColor());
  if (const auto color = ForumComponentHelper::colorWithKey(colorKey)) l->setTextColor(*color);
  return l;
}

// The fixed orange is used only when the theme has no colour for the key.
plat::Color matchColor() {
  return ForumComponentHelper::colorWithKey(SearchSectionResultCell::kMatchColorKey)
      .value_or(plat::Color::rgb255(248, 178, 44));
}

// Drops the attributed text first, so that colours left from an earlier section do not stay on a
// reused label.
void showPlain(plat::Label& l, const std::string& text) {
  l.setAttributedText(std::nullopt);
  l.setText(text);
}

}  // namespace

std::shared_ptr<SearchSectionResultCell> SearchSectionResultCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<SearchSectionResultCell>(Style::Default, reuseIdentifier);
  cell->initSubViews();
  return cell;
}

SearchSectionResultCell::SearchSectionResultCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {}

void SearchSectionResultCell::initSubViews() {
  setBackgroundColor(plat::Color::clearColor());
  auto selected = std::make_shared<plat::View>(plat::Rect{});
  selected->setBackgroundColor(plat::Color::rgb255(248, 178, 44));
  setSelectedBackgroundView(selected);

  avatarImageView_ = std::make_shared<plat::ImageView>(plat::Rect{});
  avatarImageView_->setBackgroundColor(plat::Color::clearColor());
  nameLabel_ = label(15, kNameColorKey);
  introLabel_ = label(12, kLabelsColorKey);
  beforeLabel_ = label(12, kLabelsColorKey);
  // The text before a match is set against the match and loses its start when too long, so the
  // words next to the match stay readable.
  beforeLabel_->setTextAlignment(plat::TextAlignment::Right);
  beforeLabel_->setLineBreakMode(plat::LineBreakMode::TruncateHead);
  middleLabel_ = label(12, kLabelsColorKey);
  afterLabel_ = label(12, kLabelsColorKey);
  afterLabel_->setTextAlignment(plat::TextAlignment::Left);
  smallImageView_ = std::make_shared<plat::ImageView>(plat::Rect{});
  smallImageView_->setBackgroundColor(plat::Color::clearColor());
  smallImageView_->setImage(ForumComponentHelper::imageNamed(kMemberCountImage));
  followCountLabel_ = label(14, kCountColorKey);
  inLabel_ = label(14, kMatchColorKey);
  lineImageView_ = std::make_shared<plat::ImageView>(plat::Rect{});
  lineImageView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kLineColorKey));
  // All views are added once and stay; drawing changes only their contents, frames and hidden
  // state.
  for (const plat::ViewPtr& v :
       std::vector<plat::ViewPtr>{avatarImageView_, nameLabel_, introLabel_, beforeLabel_, middleLabel_,
                                  afterLabel_, smallImageView_, followCountLabel_, inLabel_, lineImageView_})
    contentView()->addSubview(v);
  placeFixedFrames();
}

// Each frame is derived from earlier ones, so the order matters. On a screen 320 wide the avatar
// ends at 66, the name runs from 80 to 243, the member icon starts at 253, and the count runs from
// 273 to 303. The before, middle and after labels are left out because their frames depend on the
// text.
void SearchSectionResultCell::placeFixedFrames() {
  const double W = screenWidth();
  avatarImageView_->setFrame({11, 10, 55, 55});
  const double nameX = avatarImageView_->frame().maxX() + 14;
  nameLabel_->setFrame({nameX, avatarImageView_->frame().minY() + 1, W - nameX - 77, 20});
  introLabel_->setFrame({nameX, nameLabel_->frame().maxY() + 9, W - nameX - 10, 18});
  smallImageView_->setFrame({nameLabel_->frame().maxX() + 10, nameLabel_->frame().minY(), 16, 16});
  const double countX = smallImageView_->frame().maxX() + 4;
  followCountLabel_->setFrame({countX, nameLabel_->frame().minY() + 3, W - countX - 17, 14});
  inLabel_->setFrame({smallImageView_->frame().minX() - 5, smallImageView_->frame().minY(),
                      16 + followCountLabel_->frame().width() + 15, 15});
  lineImageView_->setFrame({avatarImageView_->frame().maxX(), avatarImageView_->frame().maxY() + 1,
                            W - avatarImageView_->frame().maxX(), 1});
}

void SearchSectionResultCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  placeFixedFrames();
}

// The size must stay 12, the font of the intro, before, middle and after labels; otherwise the fit
// tests below would measure a different text from the one shown.
double SearchSectionResultCell::getLabelWidthWithText(const std::string& text) {
  return plat::TextMetrics::width(text, plat::Font::systemFont(12));
}

void SearchSectionResultCell::loadAvatar(const std::string& imageID, unsigned options) {
  // Stops the load of the section shown before, and the placeholder then replaces that section's
  // picture while the new one is on its way.
  if (avatarLoad_) avatarLoad_->cancel();
  avatarLoad_.reset();
  plat::PictureSources::showPlaceholder(*avatarImageView_,
                                        ForumComponentHelper::imageNamed(kPlaceholderImage));
  // An empty image ID or a failed address lookup both give an empty address, and the placeholder
  // stays.
  avatarURL_ = imageID.empty()
                   ? ""
                   : CSDentry::getDownURLWithSession("", imageID, "", static_cast<std::int64_t>(kAvatarSize))
                         .value_or("");
  if (avatarURL_.empty()) return;
  const auto& manager = ForumPrivateClass::sharedInstance()->imageManager();
  // A picture already in memory is shown at once, without a load and without the placeholder
  // remaining visible.
  if (auto cached = manager->imageFromMemoryCacheForKey(avatarURL_)) {
    avatarImageView_->setImage(cached);
    return;
  }
  // Held while the cell shows this section, so an avatar that failed offline fills in when the
  // network is back; a reused cell has cancelled it above, and only the last address lands.
  std::weak_ptr<SearchSectionResultCell> weak =
      std::static_pointer_cast<SearchSectionResultCell>(shared_from_this());
  // The handler needs its own copy, because avatarURL_ changes when the cell is reused. Comparing
  // the two on arrival rejects a picture for an earlier section.
  const std::string asked = avatarURL_;
  avatarLoad_ =
      manager->downloadImageWithURL(asked, options, nullptr,
                                    [weak, asked](const plat::Image& image, const plat::Error& error,
                                                  plat::WebImageManager::CacheType, const std::string&) {
                                      const auto cell = weak.lock();
                                      if (!cell || error || !image || cell->avatarURL_ != asked) return;
                                      cell->avatarImageView_->setImage(image);
                                    });
}

void SearchSectionResultCell::clearLines() {
  for (const auto& l : {introLabel_, middleLabel_, beforeLabel_, afterLabel_})
    showPlain(*l, "");
  // setMatchStringWithLocation may have turned the intro label to right alignment with its head
  // cut, so the normal settings are restored for the next section.
  introLabel_->setTextAlignment(plat::TextAlignment::Left);
  introLabel_->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  for (const auto& l : {middleLabel_, beforeLabel_, afterLabel_})
    l->setFrame({});
}

void SearchSectionResultCell::drawCellWithCommunityInfo(const ForumSectionInfo& section,
                                                        const std::vector<std::string>& hotWordArray) {
  // The count and its icon occupy the same corner as the label for the matching tag, so this form
  // hides them and the form without words hides the tag label.
  followCountLabel_->setHidden(true);
  smallImageView_->setHidden(true);
  clearLines();
  // Cookies are not kept by this platform: the address alone decides the image.
  loadAvatar(section.imageID.value_or(""), 0);
  // Must be set before the intro is matched, since every fit test there uses it. It equals the
  // intro label's width: 320 - 10 - 80 = 230 on a screen 320 wide.
  introLabelWidth_ = screenWidth() - 10 - nameLabel_->frame().minX();
  nameMatchWithName(section.name.value_or(""), hotWordArray);
  // A missing or empty intro needs no work, as clearLines has already blanked the line.
  if (section.intro && !section.intro->empty()) introMatchWithIntro(*section.intro, hotWordArray);
  if (section.tagList && !section.tagList->empty())
    tagMatchWithTags(*section.tagList, hotWordArray);
  else
    inLabel_->setText("");
}

void SearchSectionResultCell::drawCellWithCommunityInfo(const ForumSectionInfo& section) {
  inLabel_->setHidden(true);
  clearLines();
  loadAvatar(section.imageID.value_or(""), plat::WebImageManager::kRetryFailed);
  showPlain(*nameLabel_, section.name.value_or(""));
  showPlain(*introLabel_, section.intro.value_or(""));
  followCountLabel_->setText(std::to_string(section.memberNum));
}

// Each word colours one place, the one the finder reports, with its range counted in UTF-16 units.
// Words that are not found are skipped, and a name without a match is shown plain.
void SearchSectionResultCell::nameMatchWithName(const std::string& name,
                                                const std::vector<std::string>& hotwordArray) {
  plat::AttributedString coloured(name);
  bool found = false;
  for (const auto& word : hotwordArray) {
    const auto at = search_text::findIgnoringCase(name, word);
    if (at == search_text::kNotFound) continue;
    coloured.addColor({at, plat::text::utf16Length(word)}, matchColor());
    found = true;
  }
  if (found)
    nameLabel_->setAttributedText(coloured);
  else
    showPlain(*nameLabel_, name);
}

// Tries the simple answers first: no words or no match gives plain text, and an intro that fits,
// or whose first match is at the very start, is shown coloured in one label. Only a match that the
// cut tail could hide goes on to be placed.
void SearchSectionResultCell::introMatchWithIntro(const std::string& intro,
                                                  const std::vector<std::string>& hotWordArray) {
  const double L = introLabelWidth_;
  if (hotWordArray.empty()) {
    showPlain(*introLabel_, intro);
    return;
  }
  struct Match {
    std::string word;
    std::size_t location;
  };
  plat::AttributedString coloured(intro);
  std::vector<Match> matches;
  for (const auto& word : hotWordArray) {
    const auto at = search_text::findIgnoringCase(intro, word);
    if (at == search_text::kNotFound) continue;
    coloured.addColor({at, plat::text::utf16Length(word)}, matchColor());
    matches.push_back({word, at});
  }
  if (matches.empty()) {
    showPlain(*introLabel_, intro);
    return;
  }
  const auto showColoured = [&] { introLabel_->setAttributedText(coloured); };
  if (getLabelWidthWithText(intro) < L) return showColoured();
  // This is the first match in the order of the search words, which need not be the leftmost one
  // in the text.
  const Match& first = matches.front();
  if (first.location == 0) return showColoured();
  if (matches.size() == 1) return setMatchStringWithLocation(first.location, first.word, intro, coloured);

  // Each pass takes the stretch from the leftmost match so far to the end of the current one. With
  // a 5-unit word at 40 and another at 20, the two are swapped and the span is units 20 to 45.
  Match earliest = first;
  std::string span;
  for (std::size_t i = 1; i < matches.size(); ++i) {
    Match later = matches[i];
    if (later.location < earliest.location) std::swap(later, earliest);
    const std::size_t end = std::max(later.location + plat::text::utf16Length(later.word), earliest.location);
    span = plat::text::substring(intro, earliest.location, end - earliest.location);
    if (getLabelWidthWithText(span) > L) {
      // The span is too wide, so the later word is taken off its end: 20 to 45 becomes 20 to 40.
      // The min keeps the unsigned subtraction from wrapping round.
      const std::size_t spanUnits = plat::text::utf16Length(span);
      const std::size_t cut = std::min(spanUnits, plat::text::utf16Length(later.word));
      span = plat::text::substring(span, 0, spanUnits - cut);
      break;
    }
  }
  setMatchStringWithLocation(earliest.location, span, intro, coloured);
}

void SearchSectionResultCell::setMatchStringWithLocation(std::size_t location, const std::string& matchString,
                                                         const std::string& sourceString,
                                                         const plat::AttributedString& sourceAttrString) {
  const double L = introLabelWidth_;
  const std::size_t length = plat::text::utf16Length(matchString);
  // The text up to the end of the match fits, so the usual cut at the tail leaves the match
  // visible.
  if (getLabelWidthWithText(plat::text::substring(sourceString, 0, location + length)) < L) {
    introLabel_->setAttributedText(sourceAttrString);
    return;
  }
  // The text from the match to the end fits, so the line is aligned right and its head is cut
  // instead.
  if (getLabelWidthWithText(plat::text::substringFrom(sourceString, location)) < L) {
    introLabel_->setAttributedText(sourceAttrString);
    introLabel_->setTextAlignment(plat::TextAlignment::Right);
    introLabel_->setLineBreakMode(plat::LineBreakMode::TruncateHead);
    return;
  }
  // Neither end works, so the match is centred. The intro label is blanked because the three
  // labels take its place on the line.
  showPlain(*introLabel_, "");
  const plat::Rect intro = introLabel_->frame();
  const double w = getLabelWidthWithText(matchString);
  // A match wider than the line gets the whole line; the sides then get none.
  const double side = std::max(0.0, (L - w) / 2);
  const double middleWidth = std::min(w, L);
  // Cut from the coloured intro and not from the plain text, so that the matched words keep their
  // colour.
  middleLabel_->setAttributedText(sourceAttrString.substring({location, length}));
  middleLabel_->setFrame({intro.minX() + side, intro.minY(), middleWidth, intro.height()});
  showPlain(*beforeLabel_, plat::text::substring(sourceString, 0, location));
  beforeLabel_->setFrame({intro.minX(), intro.minY(), side, intro.height()});
  showPlain(*afterLabel_, plat::text::substringFrom(sourceString, location + length));
  afterLabel_->setFrame({middleLabel_->frame().maxX(), intro.minY(), side, intro.height()});
}

void SearchSectionResultCell::tagMatchWithTags(const std::string& tags,
                                               const std::vector<std::string>& hotwords) {
  // The first search word found in the tags wins, and it is shown as it was searched, not as the
  // tag spells it. The tags are one string, so a word inside a longer tag counts too.
  for (const auto& word : hotwords)
    if (search_text::findIgnoringCase(tags, word) != search_text::kNotFound) {
      inLabel_->setText("#" + word + "#");
      return;
    }
  // Clears the text that a reused cell may still show from another section.
  inLabel_->setText("");
}

// ---- SearchEmplyCell

std::shared_ptr<SearchEmplyCell> SearchEmplyCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<SearchEmplyCell>(Style::Default, reuseIdentifier);
  cell->initSubViews();
  return cell;
}

SearchEmplyCell::SearchEmplyCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {}

void SearchEmplyCell::initSubViews() {
  const double W = screenWidth();
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);
  // The content is fixed, so this row has no draw method. On a screen 320 wide the tip picture
  // spans 80 to 240 and the label 90 to 230, inset by 10 on all sides. The label has to be added
  // after the picture to lie on top of it.
  iconImageView_ = std::make_shared<plat::ImageView>(plat::Rect{0, 140, W, 220});
  iconImageView_->setImage(ForumComponentHelper::imageNamed(kIconImage));
  tipImageView_ = std::make_shared<plat::ImageView>(plat::Rect{W / 4, 50, W / 2, 80});
  tipImageView_->setImage(ForumComponentHelper::imageNamed(kTipImage));
  tipLabel_ = label(14, kTipColorKey);
  tipLabel_->setFrame({W / 4 + 10, 60, W / 2 - 20, 60});
  tipLabel_->setNumberOfLines(2);
  tipLabel_->setTextAlignment(plat::TextAlignment::Center);
  tipLabel_->setText(ForumComponentHelper::localizedString(kTipKey));
  contentView()->addSubview(iconImageView_);
  contentView()->addSubview(tipImageView_);
  contentView()->addSubview(tipLabel_);
}
