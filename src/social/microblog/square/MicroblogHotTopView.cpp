/*
 * Draws one pinned item in one of two layouts chosen by top_type, and can predict its height
 * before any view exists. Positions build on each other: the content hangs from the lower edge of
 * the period mark and the read count from that of the content, so the mark's frame must be set
 * first in both layouts. Names inside a hot post are looked up on a background queue and drawn
 * back on the main queue, where drawGeneration_ tells whether the view still shows the same item.
 */
#include "social/microblog/square/MicroblogHotTopView.h"

#include <regex>
#include <utility>
#include <vector>

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

// Measuring and the labels both get their fonts here, so they agree even when the skin lacks the
// key and the 14-point system font steps in.
plat::Font skinFont(const char* key) {
  return MicroBlogComponentHelper::fontWithKey(key).value_or(plat::Font::systemFont(14));
}

void skinColour(plat::Label& label, const char* key) {
  if (const auto colour = MicroBlogComponentHelper::colorWithKey(key)) label.setTextColor(*colour);
}

// The 100 points are the 90 to the left of the text and a 10-point right margin: a 375-point
// screen leaves 275.
double textWidth() {
  return plat::Screen::main().bounds().size.width - 100;
}

double titleHeight(const std::string& title) {
  return plat::TextMetrics::boundingSize(title, skinFont("character_4"), textWidth(), 0,
                                         plat::LineBreakMode::TruncateTail)
      .height;
}

// Passes 1 to match the content label's single line, so long content is measured as one cut-off
// line.
double contentHeight(const std::string& content, double width) {
  return plat::TextMetrics::boundingSize(content, skinFont("character_13"), width, 1,
                                         plat::LineBreakMode::TruncateTail)
      .height;
}

// Gives 0 when there is no current user or it carries no user record.
std::uint64_t currentUid() {
  const auto current = UCManager::getCurrentUser();
  return current && current->user() ? current->user()->uid() : 0;
}

}  // namespace

MicroblogHotTopView::MicroblogHotTopView(plat::Rect frame) : plat::Button(frame) {
  avatarImageView_ = std::make_shared<plat::ImageView>();
  avatarImageView_->setBackgroundColor(plat::Color::clearColor());
  avatarImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  avatarImageView_->setClipsToBounds(true);
  // Added before bgImageView_, so the mask image drawn there lies over the avatar. The labels are
  // children of bgImageView_ and share its coordinates.
  addSubview(avatarImageView_);

  bgImageView_ = std::make_shared<plat::ImageView>();
  bgImageView_->setBackgroundColor(plat::Color::clearColor());
  addSubview(bgImageView_);

  listTitleLabel_ = std::make_shared<plat::Label>();
  listTitleLabel_->setBackgroundColor(plat::Color::clearColor());
  skinColour(*listTitleLabel_, "color_19");
  listTitleLabel_->setFont(skinFont("character_4"));
  bgImageView_->addSubview(listTitleLabel_);

  contentLabel_ = std::make_shared<plat::Label>();
  contentLabel_->setBackgroundColor(plat::Color::clearColor());
  skinColour(*contentLabel_, "color_1");
  contentLabel_->setFont(skinFont("character_13"));
  contentLabel_->setTextAlignment(plat::TextAlignment::Left);
  contentLabel_->setNumberOfLines(1);
  contentLabel_->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  bgImageView_->addSubview(contentLabel_);

  glanuceLabel_ = std::make_shared<plat::Label>();
  glanuceLabel_->setBackgroundColor(plat::Color::clearColor());
  skinColour(*glanuceLabel_, "color_4");
  glanuceLabel_->setFont(skinFont("character_6"));
  glanuceLabel_->setTextAlignment(plat::TextAlignment::Left);
  bgImageView_->addSubview(glanuceLabel_);

  tipImageView_ = std::make_shared<plat::ImageView>();
  tipImageView_->setBackgroundColor(plat::Color::clearColor());
  bgImageView_->addSubview(tipImageView_);

  lineImageView_ = std::make_shared<plat::ImageView>();
  lineImageView_->setBackgroundColor(MicroBlogComponentHelper::colorWithKey("color_25"));
  bgImageView_->addSubview(lineImageView_);
}

// Uses the same type numbers as the hot list's segment titles. An unknown type gives an empty
// name, which the drawing code turns into an empty image.
std::string MicroblogHotTopView::periodMarkImage(std::int64_t secType) {
  switch (secType) {
    case 0:
      return "social_hotweibo_icon_new";
    case 1:
      return "social_hotweibo_icon_week";
    case 2:
      return "social_hotweibo_icon_month";
    case 3:
      return "social_hotweibo_icon_quarter";
    case 5:
      return "social_hotweibo_icon_year";
    default:
      return "";
  }
}

std::string MicroblogHotTopView::glanceText(std::int64_t glance) {
  return std::to_string(glance) + MicroBlogComponentHelper::localizedString(kReadKey);
}

// With a title of 20, content of 17 and a read count of 14, the result is 51 + 56 = 107. The
// item's top_type plays no part, so items drawn without title and count follow the same sum. It
// measures at screen width while drawing uses the view's own width, so the two match only for a
// row as wide as the screen.
double MicroblogHotTopView::calculateViewHeightWithHotInfo(const MicroblogHotInfo& info) {
  const double glance =
      plat::TextMetrics::boundingSize(glanceText(info.glance_num), skinFont("character_6"), textWidth())
          .height;
  return titleHeight(info.title) + 8 + 20 + contentHeight(info.content, textWidth()) + 8 + glance + 20;
}

void MicroblogHotTopView::setLineImageViewHide(bool hide) {
  lineImageView_->setHidden(hide);
}

void MicroblogHotTopView::placeLine() {
  const plat::Size size = bounds().size;
  // Half a point high along the lower edge and starting where the text starts: in a view 107 high
  // it lies at y = 106.5.
  lineImageView_->setFrame({90, size.height - 0.5, size.width - 90, 0.5});
}

void MicroblogHotTopView::drawMicroblogTopCellWithMicroblogTopInfo(const MicroblogHotInfo& info) {
  // Kept so that the cell can report the item when the row is tapped.
  hotInfo_ = info;
  // Must change before drawing starts: a name lookup still running for the previous item then no
  // longer matches and cannot overwrite the new content.
  ++drawGeneration_;
  if (info.top_type == 1)
    drawWithHotWeiboInfo(info);
  else
    drawWithOtherInfo(info);
  placeLine();
}

void MicroblogHotTopView::drawWithHotWeiboInfo(const MicroblogHotInfo& info) {
  const plat::Size size = bounds().size;
  tipImageView_->setHidden(false);
  listTitleLabel_->setHidden(false);
  bgImageView_->setFrame(bounds());
  // The top 100 and bottom 5 points keep their size and only the strip between them stretches. The
  // avatar ends at 20 + 68 = 88, inside the fixed top part, so the mask keeps its shape over it at
  // any row height.
  bgImageView_->setImage(MicroBlogComponentHelper::imageNamed(kFacemaskImage).resizableImage({100, 0, 5, 0}));

  avatarImageView_->setFrame({9, 20, 68, 68});
  avatarImageView_->setBackgroundColor(plat::Color::clearColor());
  // An item without uids shows the current user's avatar.
  const std::uint64_t uid = info.uids.empty() ? currentUid() : info.uids.front();
  UCUserInterface::setAvatarWithUid(avatarImageView_, uid,
                                    MicroBlogComponentHelper::imageNamed(kAvatarPlaceholder), kImageSize);

  listTitleLabel_->setText(info.title);
  const std::string mark = periodMarkImage(info.sec_type);
  // Setting an empty image clears a mark left by an earlier draw.
  tipImageView_->setImage(mark.empty() ? plat::Image() : MicroBlogComponentHelper::imageNamed(mark));
  tipImageView_->setFrame({90, 20, 18, 18});
  const plat::Rect tip = tipImageView_->frame();
  // The mark ends at x = 108, so the title starts at 116; in a view 375 wide it gets 375 - 108 -
  // 18 = 249 points.
  listTitleLabel_->setFrame(
      {tip.maxX() + 8, tip.origin.y - 2, size.width - tip.maxX() - 8 - 10, titleHeight(info.title)});

  // Matches digits only: "${123}" counts as a name, while "${abc}" and "${}" stay in the text as
  // they are. Being static, the pattern is compiled once.
  static const std::regex names(R"(\$\{\d+?\})");
  std::vector<std::string> matches;
  for (auto it = std::sregex_iterator(info.content.begin(), info.content.end(), names);
       it != std::sregex_iterator(); ++it)
    matches.push_back(it->str());
  if (matches.empty()) {
    // Without names there is nothing to look up, so the content is drawn at once. With names,
    // content and read count are drawn only after the lookup returns.
    drawContentAndGlanceNum(std::nullopt, info.content, info.glance_num, true);
    return;
  }
  std::weak_ptr<MicroblogHotTopView> weak =
      std::static_pointer_cast<MicroblogHotTopView>(plat::Object::shared_from_this());
  const std::uint64_t generation = drawGeneration_;
  // The task holds copies of the strings because info is a reference that may be gone when it
  // runs, and a weak pointer so that a slow lookup does not keep the view alive.
  plat::DispatchQueue::global()->async(
      [weak, generation, matches, content = info.content, glance = info.glance_num] {
        std::vector<std::pair<std::string, std::string>> replacements;
        const auto service = MeServiceManager::currentManager()->userService();
        for (const auto& match : matches) {
          // Cuts off "${" and "}": "${12345}" has 8 characters, so 5 are taken from position 2,
          // giving "12345".
          const std::string digits = match.substr(2, match.size() - 3);
          // The digits remain as the name when there is no service, the lookup fails or the name
          // found is empty.
          std::string name = digits;
          if (service) {
            plat::Error error;
            const auto item = service->getUserNameCache(std::stoull(digits), &error);
            if (!error && !item.name.empty()) name = item.name;
          }
          replacements.emplace_back(match, name);
        }
        plat::DispatchQueue::main()->async([weak, generation, replacements, content, glance] {
          const auto self = weak.lock();
          // The view may have gone or been drawn with another item meanwhile; either way the
          // result is dropped.
          if (!self || self->drawGeneration_ != generation) return;
          std::string text = content;
          // The search goes on behind the inserted name, so a name that itself contains the mark
          // cannot make the loop run forever. The inner loop replaces every occurrence of a mark,
          // so a user mentioned twice is handled in one go.
          for (const auto& [match, name] : replacements)
            for (std::size_t at = text.find(match); at != std::string::npos;
                 at = text.find(match, at + name.size()))
              text.replace(at, match.size(), name);
          plat::AttributedString attributed(text);
          if (const auto colour = MicroBlogComponentHelper::colorWithKey("color_19")) {
            // Colour ranges count UTF-16 units, not the bytes of the std::string. Behind two
            // Chinese characters a name starts at byte 6 but at unit 2, so both strings are
            // converted before searching.
            const std::u16string units = plat::text::toUTF16(text);
            for (const auto& [match, name] : replacements) {
              const std::u16string wanted = plat::text::toUTF16(name);
              const std::size_t at = wanted.empty() ? std::u16string::npos : units.find(wanted);
              if (at != std::u16string::npos) attributed.addColor({at, wanted.size()}, *colour);
            }
          }
          // The plain text goes along because the content height is measured from it.
          self->drawContentAndGlanceNum(attributed, text, glance, true);
        });
      });
}

void MicroblogHotTopView::drawWithOtherInfo(const MicroblogHotInfo& info) {
  tipImageView_->setHidden(true);
  listTitleLabel_->setHidden(true);
  bgImageView_->setFrame(bounds());
  bgImageView_->setImage(plat::Image());
  avatarImageView_->setFrame({9, 20, 68, 68});
  // The mark is hidden here, but its frame still places the content: 20 + 18 + 8 puts it at y =
  // 46, as in a hot post.
  tipImageView_->setFrame({90, 20, 18, 18});
  const auto colour11 = MicroBlogComponentHelper::colorWithKey("color_11");
  if (info.images.empty()) {
    // Stops a load started by an earlier draw, whose picture could otherwise arrive in the emptied
    // avatar.
    plat::cancelCurrentImageLoad(*avatarImageView_);
    avatarImageView_->setBackgroundColor(colour11);
    avatarImageView_->setImage(plat::Image());
  } else {
    const std::string url =
        CSDentry::getDownURLWithSession("", info.images.front(), "", kImageSize).value_or("");
    // The load can outlast the view, so its callback must not hold the avatar.
    std::weak_ptr<plat::ImageView> weakAvatar = avatarImageView_;
    plat::setImageWithURL(avatarImageView_, url, plat::Image(), 0,
                          [weakAvatar, colour11](const plat::Image& image, const plat::Error& error,
                                                 const std::string& address) {
                            const auto avatar = weakAvatar.lock();
                            if (!avatar) return;
                            if (!image.isEmpty()) {
                              // The fill colour belongs to the state without a picture; left in
                              // place it would show through transparent parts of the loaded one.
                              avatar->setBackgroundColor(plat::Color::clearColor());
                              return;
                            }
                            ZXU_LOG_ERROR(kImageFailedLog, address, error.code);
                            avatar->setBackgroundColor(colour11);
                            avatar->setImage(plat::Image());
                          });
  }
  drawContentAndGlanceNum(std::nullopt, info.content, info.glance_num, false);
}

void MicroblogHotTopView::drawContentAndGlanceNum(const std::optional<plat::AttributedString>& attributed,
                                                  const std::string& content, std::int64_t glance,
                                                  bool isShowGlanceNum) {
  const double width = bounds().size.width - 100;
  // Measured from the plain content even when attributed text is shown, so content must be the
  // same text without the colours.
  const double height = contentHeight(content, width);
  // With the mark ending at 38, the content starts at 46; at a content height of 17 the read count
  // follows at 46 + 17 + 8 = 71.
  contentLabel_->setFrame({90, tipImageView_->frame().maxY() + 8, width, height});
  // Missing or empty attributed text falls back to the plain content.
  if (attributed && attributed->length() > 0)
    contentLabel_->setAttributedText(*attributed);
  else
    contentLabel_->setText(content);
  // The label is hidden, not emptied, and the path below shows it again, so one view can switch
  // between both kinds of item.
  if (!isShowGlanceNum) {
    glanuceLabel_->setHidden(true);
    return;
  }
  const std::string text = glanceText(glance);
  const plat::Size size = plat::TextMetrics::boundingSize(text, glanuceLabel_->font(), width, 0,
                                                          plat::LineBreakMode::TruncateTail);
  glanuceLabel_->setText(text);
  glanuceLabel_->setFrame({90, contentLabel_->frame().maxY() + 8, size.width, size.height});
  glanuceLabel_->setHidden(false);
}
