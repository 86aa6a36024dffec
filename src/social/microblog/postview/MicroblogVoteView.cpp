/*
 * Shows a post's vote as a card and, without needing an instance, computes a height for it.
 * Drawing runs from drawVoteViewWithInfo, which stores the post and its tick list, to
 * refreshContent, which chooses the visible parts and sets three offsets, and ends in
 * layoutSubviews, which turns those offsets into frames. The height functions add up their own
 * fixed numbers instead of reading the offsets, so a spacing change has to be considered in both
 * places. Taps on the header and the vote button leave through the weakly held delegate.
 */
#include "social/microblog/postview/MicroblogVoteView.h"

#include <algorithm>

#include "platform/base/Value.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TextMetrics.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {

constexpr double kSideInset = 14;
constexpr double kButtonHeight = 40;

plat::Font skinFont(const char* key, double fallback) {
  return MicroBlogComponentHelper::fontWithKey(key).value_or(plat::Font::systemFont(fallback));
}
void paint(plat::View& view, const char* key) {
  if (auto color = MicroBlogComponentHelper::colorWithKey(key)) view.setBackgroundColor(*color);
}
void paintText(plat::Label& label, const char* key) {
  if (auto color = MicroBlogComponentHelper::colorWithKey(key)) label.setTextColor(*color);
}

bool hasResults(const MicroblogVoteInfoAndResult& vote) {
  return !vote.voteResults.empty();
}

// Points into the post, so the result is valid only while the post lives and its vote is not
// replaced. Null covers both a post without a record and a record without a vote.
const MicroblogVoteInfo* voteOf(const UIMicroblogInfo& post) {
  if (!post.voteInfoAndResult || !post.voteInfoAndResult->voteInfo) return nullptr;
  return &*post.voteInfoAndResult->voteInfo;
}

// Measures with the same font key and fallback that initSubViews gives the description label;
// change them together or the text may no longer fit its frame.
double descriptionTextHeight(const std::string& text, double width) {
  return plat::TextMetrics::boundingSize(text, skinFont("character_5", 15), width, 0,
                                         plat::LineBreakMode::TruncateTail)
      .height;
}

}  // namespace

bool MicroblogVoteView::isOpen(const MicroblogVoteInfo& vote) {
  if (vote.dead_line == MicroblogVoteInfo::kNoDeadLine) return true;
  // The deadline is compared in milliseconds. Clamping at 0 matters because converting a negative
  // double to an unsigned integer is undefined behaviour. At the exact deadline the vote already
  // counts as closed.
  const auto now = static_cast<std::uint64_t>(std::max(0.0, plat::Date::now().secondsSince1970 * 1000));
  return now < vote.dead_line;
}

// refreshContent makes the same tests in its own steps, so a changed condition must go into both,
// or the measured height and the drawn parts disagree. Five options, or a closed vote without
// results, give false.
bool MicroblogVoteView::showsOptions(const UIMicroblogInfo& post) {
  const auto* vote = voteOf(post);
  if (!vote || vote->items.empty() || vote->items.size() > kMaxInlineOptions || post.type != 0) return false;
  return isOpen(*vote) || hasResults(*post.voteInfoAndResult);
}

double MicroblogVoteView::calContentViewHeightWithInfo(const UIMicroblogInfo& post, bool showOptionView,
                                                       double width) {
  const auto* vote = voteOf(post);
  const std::string content = vote && vote->content ? *vote->content : "";
  // A description 36 high measures 36 + 16 = 52, and 52 + 19 = 71 with the results title; no
  // description counts as 7.
  double height = content.empty() ? 7 : descriptionTextHeight(content, width - 2 * kSideInset) + 16;
  if (showOptionView && vote) {
    if (hasResults(*post.voteInfoAndResult))
      height += 19;
    else if (vote->item_type == 0)
      height += 0.5;
  }
  return height;
}

// Assumes a card 20 narrower than the screen. A vote with no options shown and no description
// gives 70 + 0.5 + 7 = 77.5.
double MicroblogVoteView::calVoteViewHeightWithInfo(const UIMicroblogInfo& post) {
  const double width = plat::Screen::main().bounds().width() - 20;
  const auto* vote = voteOf(post);
  if (!vote) return 0;
  const bool shown = showsOptions(post);
  double height = kHeaderHeight + kHeaderGap;
  if (shown) {
    const double grid = MicroblogVoteParts::current().gridHeight(*post.voteInfoAndResult, kOptionsPerLine,
                                                                 kOptionSpacing, width);
    if (grid > 0) height += grid;
    // Results need less room below the grid because the vote button is hidden; the extra 13 for
    // item_type 1 is the offset refreshContent puts above the grid.
    if (hasResults(*post.voteInfoAndResult))
      height += 39 + (vote->item_type == 1 ? 13 : 0);
    else
      height += 85;
  }
  return height + calContentViewHeightWithInfo(post, shown, width);
}

MicroblogVoteView::MicroblogVoteView() {
  initSubViews();
}

void MicroblogVoteView::initSubViews() {
  paint(*this, "color_10");
  setClipsToBounds(true);
  const auto& parts = MicroblogVoteParts::current();

  editVoteView_ = parts.makeHeader();
  editVoteView_->setDeleteButtonHidden(true);
  addSubview(editVoteView_->view());

  contentView_ = std::make_shared<plat::View>();
  contentLable_ = std::make_shared<plat::Label>();
  contentLable_->setFont(skinFont("character_5", 15));
  paintText(*contentLable_, "color_1");
  contentLable_->setNumberOfLines(0);
  contentBottomlineView_ = std::make_shared<plat::View>();
  paint(*contentBottomlineView_, "color_8");
  contentResultTitleView_ = std::make_shared<plat::View>();
  resultTitleLabel_ = std::make_shared<plat::Label>();
  resultTitleLabel_->setFont(skinFont("character_6", 12));
  paintText(*resultTitleLabel_, "color_4");
  resultTitleLabel_->setText(MicroBlogComponentHelper::localizedString(kResultTitleKey));
  resultTitleLine_ = std::make_shared<plat::View>();
  paint(*resultTitleLine_, "color_8");
  contentResultTitleView_->addSubview(resultTitleLabel_);
  contentResultTitleView_->addSubview(resultTitleLine_);
  contentView_->addSubview(contentLable_);
  contentView_->addSubview(contentBottomlineView_);
  contentView_->addSubview(contentResultTitleView_);
  addSubview(contentView_);

  optionView_ = parts.makeGrid(kOptionsPerLine, kOptionSpacing);
  optionView_->setEdgeInsets({});
  addSubview(optionView_->view());

  bottomView_ = std::make_shared<plat::View>();
  voteTipLabel_ = std::make_shared<plat::Label>();
  paintText(*voteTipLabel_, "color_4");
  voteTipLabel_->setFont(skinFont("character_6", 12));
  voteTipLabel_->setTextAlignment(plat::TextAlignment::Center);
  voteButton_ = std::make_shared<plat::Button>();
  voteButton_->setShowsTouchWhenHighlighted(true);
  voteButton_->setTitle(MicroBlogComponentHelper::localizedString(kButtonTitleKey));
  voteButton_->titleLabel()->setFont(skinFont("character_4", 16));
  paint(*voteButton_, "color_3");
  voteButton_->layer().setCornerRadius(4);
  // The handler holds a bare pointer to the card, so the button must not be tapped after the card
  // is gone.
  voteButton_->addTarget([this](plat::Control&) { voteButtonClick(); }, plat::kTouchUpInside);
  bottomView_->addSubview(voteTipLabel_);
  bottomView_->addSubview(voteButton_);
  addSubview(bottomView_);
}

void MicroblogVoteView::drawVoteViewWithInfo(const std::shared_ptr<UIMicroblogInfo>& post) {
  if (!headerWired_) {
    // Wired on the first draw, when the card has an owner to hold weakly.
    std::weak_ptr<MicroblogVoteView> weak = std::static_pointer_cast<MicroblogVoteView>(plat::shared(this));
    // The card owns the header and the header owns this callback, so a strong pointer here would
    // form a cycle and keep the card alive for good.
    editVoteView_->setOnClick([weak] {
      if (auto self = weak.lock()) self->clickVoteView();
    });
    headerWired_ = true;
  }
  // The post and the list pointer are set together, so whenever a post is held the list is not
  // null either; voteButtonClick relies on that.
  uiMicroblogInfo_ = post;
  // The card ticks in the post's own list; the alias keeps the post alive with it.
  selectedOptionIdArray_ =
      post ? std::shared_ptr<std::vector<std::string>>(post, &post->voteSelectedIdArray) : nullptr;
  refreshContent();
}

void MicroblogVoteView::refreshContent() {
  const auto* vote = uiMicroblogInfo_ ? voteOf(*uiMicroblogInfo_) : nullptr;
  editVoteView_->reloadData(vote ? std::optional<MicroblogVoteInfo>(*vote) : std::nullopt);
  const auto optionArea = optionView_->view();
  // The !vote test must stay first: it also covers a null post, which the last test would
  // otherwise dereference.
  if (!vote || vote->items.empty() || vote->items.size() > kMaxInlineOptions || uiMicroblogInfo_->type != 0) {
    reloadContentData(false);
    optionArea->setHidden(true);
    bottomView_->setHidden(true);
    setNeedsLayout();
    return;
  }
  const auto& record = *uiMicroblogInfo_->voteInfoAndResult;
  const bool results = hasResults(record);
  reloadContentData(isOpen(*vote) || results);
  if (!isOpen(*vote) && !results) {
    optionArea->setHidden(true);
    bottomView_->setHidden(true);
    setNeedsLayout();
    return;
  }
  if (!results && vote->item_type == 1)
    optionView_->setEdgeInsets({});
  else
    optionView_->setEdgeInsets({0, kSideInset, 0, kSideInset});
  optionArea->setHidden(false);
  bottomView_->setHidden(false);
  optionView_->setVote(record, selectedOptionIdArray_);
  // Cleared first because the card can be drawn again for another vote; only results with
  // item_type 1 set it to 13 below.
  optionViewTopConstraint_.setOffset(0);
  if (results) {
    voteTipLabel_->setText(MicroBlogComponentHelper::localizedString(kTipTwoKey));
    voteTipLabelTopConstraint_.setOffset(12);
    voteButton_->setHidden(true);
    if (vote->item_type == 1) optionViewTopConstraint_.setOffset(13);
  } else {
    voteTipLabel_->setText(MicroBlogComponentHelper::localizedString(kTipOneKey));
    voteTipLabelTopConstraint_.setOffset(8);
    voteButton_->setHidden(false);
  }
  setNeedsLayout();
}

// Stores the space below the description in contentLableBottomConstraint_: 2 without text, 10 with
// it, plus 15 for the results title or 0.5 for the line above an open item_type 0 grid. With text
// and results that is 10 + 15 = 25.
void MicroblogVoteView::reloadContentData(bool optionsShown) {
  const auto* vote = uiMicroblogInfo_ ? voteOf(*uiMicroblogInfo_) : nullptr;
  double gap = 2;
  if (vote && vote->content && !vote->content->empty()) {
    contentLable_->setText(*vote->content);
    gap = 10;
  } else {
    contentLable_->setText("");
  }
  contentBottomlineView_->setHidden(true);
  contentResultTitleView_->setHidden(true);
  if (optionsShown && vote) {
    if (hasResults(*uiMicroblogInfo_->voteInfoAndResult)) {
      contentResultTitleView_->setHidden(false);
      gap += 15;
    } else if (vote->item_type == 0) {
      contentBottomlineView_->setHidden(false);
      gap += 0.5;
    }
  }
  contentLableBottomConstraint_.setOffset(gap);
}

// Works from top to bottom, since each block starts where the one before ends. With a description
// 20 high and a bottom offset of 10, the content view starts at 70.5 and is 10 + 20 + 10 = 40
// high, so a grid with offset 0 starts at 110.5.
void MicroblogVoteView::layoutSubviews() {
  plat::View::layoutSubviews();
  const double width = bounds().width();
  editVoteView_->view()->setFrame({0, 0, width, kHeaderHeight});

  const double textWidth = width - 2 * kSideInset;
  const double textHeight =
      contentLable_->text().empty() ? 0 : descriptionTextHeight(contentLable_->text(), textWidth);
  contentLable_->setFrame({kSideInset, 10, textWidth, textHeight});
  const double areaHeight = 10 + textHeight + contentLableBottomConstraint_.offset();
  contentView_->setFrame({0, kHeaderHeight + kHeaderGap, width, areaHeight});
  contentBottomlineView_->setFrame({kSideInset, areaHeight - 0.5, textWidth, 0.5});
  const double rowHeight = resultTitleLabel_->font().lineHeight();
  contentResultTitleView_->setFrame({0, areaHeight - rowHeight, width, rowHeight});
  const double titleWidth =
      plat::TextMetrics::boundingSize(resultTitleLabel_->text(), resultTitleLabel_->font(), 0).width;
  resultTitleLabel_->setFrame({kSideInset, 0, titleWidth, rowHeight});
  // Fills the rest of the title row: at width 320 and title width 60 it starts at 14 + 60 + 4 = 78
  // and is 292 - 64 = 228 wide, ending 14 short of the edge. The max keeps a long title from
  // giving a negative width.
  resultTitleLine_->setFrame(
      {kSideInset + titleWidth + 4, rowHeight / 2 - 0.25, std::max(0.0, textWidth - titleWidth - 4), 0.5});

  const auto optionArea = optionView_->view();
  double gridHeight = 0;
  if (!optionArea->isHidden() && uiMicroblogInfo_ && uiMicroblogInfo_->voteInfoAndResult)
    gridHeight = MicroblogVoteParts::current().gridHeight(*uiMicroblogInfo_->voteInfoAndResult,
                                                          kOptionsPerLine, kOptionSpacing, width);
  const double optionTop = contentView_->frame().maxY() + optionViewTopConstraint_.offset();
  optionArea->setFrame({0, optionTop, width, gridHeight});

  // These frames are relative to the bottom view, whose height is taken from the button, so the
  // button is placed first.
  const double tipTop = voteTipLabelTopConstraint_.offset();
  const double tipHeight = voteTipLabel_->font().lineHeight();
  voteTipLabel_->setFrame({0, tipTop, width, tipHeight});
  voteButton_->setFrame({kSideInset, tipTop + tipHeight + 8, textWidth, kButtonHeight});
  bottomView_->setFrame({0, optionArea->frame().maxY(), width, voteButton_->frame().maxY() + 14});
}

void MicroblogVoteView::clickVoteView() {
  if (!uiMicroblogInfo_ || uiMicroblogInfo_->type != 0) return;
  if (auto listener = delegate.lock()) listener->onClickVoteView(uiMicroblogInfo_);
}

void MicroblogVoteView::voteButtonClick() {
  if (!uiMicroblogInfo_ || uiMicroblogInfo_->type != 0) return;
  // The selection goes out as it stands, even when empty; the listener has to deal with that case.
  if (auto listener = delegate.lock()) listener->onClickBottomBtn(uiMicroblogInfo_, *selectedOptionIdArray_);
}
