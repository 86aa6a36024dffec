/*
 * Shows one vote as a scrolling page and casts the user's choice. The vote lives in a post or in
 * the page itself; voteInfoAndResult() and vote() hide which. A finished read or cast writes into
 * it and calls displayVoteInfoAndResult(), which fills the views and asks for a layout. Service
 * calls run on a global queue with copied values and a weak page, then return to the main queue.
 * The page and the option grid share one list of chosen ids. A successful cast is also announced
 * through the notification center, even when the page is gone.
 */
#include "social/microblog/vote/MicroBlogVoteDetailViewController.h"

#include <algorithm>

#include "foundation/ZXUOperationManager.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Layer.h"
#include "social/me/sdk/MeUserInterface.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogVoteCast.h"
#include "social/microblog/service/MicroblogVoteProtocol.h"
#include "uikit/QYVToastHud.h"

namespace {

std::string text(const char* key) {
  return MicroBlogComponentHelper::localizedString(key);
}

// A skin without the font keeps the label's own, or the size given for a text that must fit its
// place (the badge's caption lies on its 16-point pill).
std::shared_ptr<plat::Label> label(const char* color, const char* font, int lines = 1,
                                   std::optional<double> fallbackSize = std::nullopt) {
  auto view = std::make_shared<plat::Label>();
  if (auto c = MicroBlogComponentHelper::colorWithKey(color)) view->setTextColor(*c);
  if (auto f = MicroBlogComponentHelper::fontWithKey(font))
    view->setFont(*f);
  else if (fallbackSize)
    view->setFont(plat::Font::systemFont(*fallbackSize));
  view->setNumberOfLines(lines);
  return view;
}

plat::ViewPtr plainView(std::optional<plat::Color> background) {
  auto view = std::make_shared<plat::View>();
  view->setBackgroundColor(std::move(background));
  return view;
}

// A label's size at most `width` wide.
plat::Size fit(const plat::Label& label, double width) {
  // A place too narrow comes in as a negative width and is treated as 0. The result is cut to the
  // width as well, in case the label asks for more than it was offered.
  auto size = label.sizeThatFits({std::max(0.0, width), 0});
  size.width = std::min(size.width, std::max(0.0, width));
  return size;
}

}  // namespace

// Puts a builder for this page into the screen factory, so others can open it by name with a bag
// of arguments. A post given along with a vote wins, because voteInfoAndResult() looks at the post
// first.
void MicroBlogVoteDetailViewController::registerScreens() {
  MicroblogScreenFactory::registerScreen(
      kScreenName, [](const plat::Value& arguments) -> plat::ViewControllerPtr {
        auto page = std::make_shared<MicroBlogVoteDetailViewController>();
        const auto vote = arguments[kVoteArgument];
        if (!vote.isNull()) page->setVoteInfoAndResult(MicroblogVoteInfoAndResult::fromJSONDictionary(vote));
        // A list hands over the post itself: its vote and what was chosen on its card.
        if (const auto post = arguments[kPostArgument].as<UIMicroblogInfo>()) {
          // The ids are copied into a new list, so choices made on this page do not change the
          // list held by the post.
          page->setSelectedOptionIdArray(
              std::make_shared<std::vector<std::string>>(post->voteSelectedIdArray));
          page->setPost(post);
        }
        const auto chosen = arguments[kSelectionArgument];
        // A selection passed on its own is read after the post and replaces the post's. An
        // argument that is not an array leaves the earlier choice alone.
        if (const auto* list = chosen.asArray()) {
          auto ids = std::make_shared<std::vector<std::string>>();
          for (const auto& id : *list)
            ids->push_back(id.stringValue());
          page->setSelectedOptionIdArray(std::move(ids));
        }
        page->setOrgId(arguments[kOrgIdArgument].unsignedLongLongValue());
        page->setVOrgId(arguments[kVOrgIdArgument].unsignedLongLongValue());
        page->setHidesBottomBarWhenPushed(true);
        return page;
      });
}

// Counts below kTenThousand are written in full. From there on the integer division drops the
// remainder, so a count one short of twice kTenThousand still shows 1 before the unit.
std::string MicroBlogVoteDetailViewController::voterNumText(std::int64_t joinNum) {
  if (joinNum < kTenThousand) return std::to_string(joinNum);
  return std::to_string(joinNum / kTenThousand) +
         text("MicroBlogVoteDetailViewController_voterNumTenThousand");
}

std::string MicroBlogVoteDetailViewController::deadLineText(std::uint64_t deadLine) {
  // kNoDeadLine is a marker and not a time, so it has to be caught before it is formatted as a
  // date.
  if (deadLine == MicroblogVoteInfo::kNoDeadLine) return text("MicroBlogStartVoteDatePickerCell_noLimit");
  const plat::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
  // The division is done in integers before the conversion to double, so 1999 becomes 1 and the
  // part below a second is dropped.
  return formatter.stringFromDate(plat::Date{static_cast<double>(deadLine / 1000)});
}

// The order matters: initScrollView() makes the view the three blocks are added to, and the labels
// must exist before the vote is shown. What was handed over appears at once, and the fresh read
// replaces it when it arrives.
void MicroBlogVoteDetailViewController::viewDidLoad() {
  MicroblogBaseViewController::viewDidLoad();
  setTitle(text("MicroBlogVoteDetailViewController_title"));
  initScrollView();
  initTopView();
  initMiddleView();
  initBottomView();
  if (voteInfoAndResult()) displayVoteInfoAndResult();
  readVoteAgain();
}

// Asks the service for the current state of the vote on a global queue and passes the answer to
// takeRead() on the main queue. Without a vote id there is nothing to ask for.
void MicroBlogVoteDetailViewController::readVoteAgain() {
  const auto& shown = voteInfoAndResult();
  const std::string voteId = shown && shown->voteInfo ? shown->voteInfo->vote_id.value_or("") : "";
  if (plat::text::isBlank(voteId)) return;
  // These values are copied here so that the background block does not touch the page. The number
  // of casts is remembered to tell later whether one began during the read.
  const std::uint64_t org = orgId(), vOrg = vOrgId(), casts = castsStarted_;
  // A weak reference lets the page go away while the request is still running.
  std::weak_ptr<MicroBlogVoteDetailViewController> weak =
      std::static_pointer_cast<MicroBlogVoteDetailViewController>(shared_from_this());
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, voteId, org, vOrg, casts] {
    plat::Error error;
    std::optional<std::vector<MicroblogVoteInfoAndResult>> read;
    if (auto service = MicroblogServiceManager::currentManager()->voteService())
      read = service->postVotesInfo({voteId}, org, vOrg, &error);
    ZXUOperationManager::dispatchAsyncMainQueue([weak, voteId, read, casts] {
      // A cast's own answer is newer than this read; a failed read leaves what was handed over.
      const auto page = weak.lock();
      if (!page || !read || page->castsStarted_ != casts) return;
      // The answer is a list, so the entry with this id is looked up. If it is not there, the page
      // stays as it is.
      for (const auto& vote : *read)
        if (vote.voteInfo && vote.voteInfo->vote_id == voteId) return page->takeRead(vote);
    });
  });
}

void MicroBlogVoteDetailViewController::takeRead(const MicroblogVoteInfoAndResult& read) {
  // vote() is the post's own vote when there is a post, so everyone who holds that post sees the
  // new data too.
  auto& vote = this->vote();
  if (!vote) return;
  vote->voteInfo = read.voteInfo;
  // Results come only to one who voted; without them the page goes on offering the options.
  if (!read.voteResults.empty()) vote->voteResults = read.voteResults;
  displayVoteInfoAndResult();
}

void MicroBlogVoteDetailViewController::initScrollView() {
  scrollView_ = std::make_shared<plat::ScrollView>();
  scrollView_->setBackgroundColor(MicroBlogComponentHelper::colorWithKey("color_23"));
  scrollView_->setAlwaysBounceVertical(true);
  view()->addSubview(scrollView_);
  // Holds the top, middle and bottom blocks, so the whole content can be moved down by one frame.
  backgroundView_ = plainView(std::nullopt);
  scrollView_->addSubview(backgroundView_);
}

void MicroBlogVoteDetailViewController::initTopView() {
  topView_ = plainView(plat::Color::white(1));
  backgroundView_->addSubview(topView_);
  // 0 lines lets the title wrap as far as it needs, while the description below stops at 3.
  titleLabel_ = label("color_1", "character_2", 0);
  starterLabel_ = label("color_3", "character_6");
  timeLabel_ = label("color_4", "character_6");
  descriptionLabel_ = label("color_1", "character_13", 3);
  for (const auto& view : {titleLabel_, starterLabel_, timeLabel_, descriptionLabel_})
    topView_->addSubview(view);
}

void MicroBlogVoteDetailViewController::initMiddleView() {
  middleView_ = plainView(plat::Color::white(1));
  backgroundView_->addSubview(middleView_);
  headerView_ = plainView(std::nullopt);
  middleView_->addSubview(headerView_);
  separator_ = plainView(MicroBlogComponentHelper::colorWithKey("color_8"));
  headerView_->addSubview(separator_);
  voteTypeLabel_ = label("color_4", "character_5", 2);
  headerView_->addSubview(voteTypeLabel_);
  // The badge is added before its caption and the voter number, so both are drawn on top of it.
  badgeView_ =
      std::make_shared<plat::ImageView>(MicroBlogComponentHelper::imageNamed("social_note_center_pic"));
  headerView_->addSubview(badgeView_);
  badgeCaption_ = label("color_7", "character_7", 1, 10);
  badgeCaption_->setText(text("MicroBlogVoteDetailViewController_voterNum"));
  headerView_->addSubview(badgeCaption_);
  voterNumLabel_ = label("color_3", "character_9");
  headerView_->addSubview(voterNumLabel_);
  voteCountLabel_ = label("color_4", "character_5", 2);
  headerView_->addSubview(voteCountLabel_);
  voteOptionView_ = std::make_shared<MicroBlogVoteDetailVoteOptionView>();
  middleView_->addSubview(voteOptionView_);
}

void MicroBlogVoteDetailViewController::initBottomView() {
  bottomView_ = plainView(std::nullopt);
  backgroundView_->addSubview(bottomView_);
  voteTipLabel_ = label("color_4", "character_5");
  bottomView_->addSubview(voteTipLabel_);
  voteButton_ = std::make_shared<plat::Button>();
  voteButton_->setTitle(text("MicroBlogVoteDetailViewController_voteButton_title"));
  if (auto font = MicroBlogComponentHelper::fontWithKey("character_4"))
    voteButton_->titleLabel()->setFont(*font);
  voteButton_->setBackgroundColor(MicroBlogComponentHelper::colorWithKey("color_3"));
  voteButton_->layer().setCornerRadius(4);
  voteButton_->setShowsTouchWhenHighlighted(true);
  auto self = std::static_pointer_cast<MicroBlogVoteDetailViewController>(shared_from_this());
  voteButton_->addTarget(self, &MicroBlogVoteDetailViewController::voteButtonClick, plat::kTouchUpInside);
  bottomView_->addSubview(voteButton_);
}

// Runs when the name of the starter is known, which may be after the rest of the page is shown.
// The whole line is coloured first and the name after it, so that the name's colour wins.
void MicroBlogVoteDetailViewController::showStarter(const std::string& name) {
  const std::string format = text("MicroBlogVoteDetailViewController_startedByWho");
  const std::string whole = plat::formatText(format, {name});
  plat::AttributedString attributed(whole);
  const plat::Range all{0, attributed.length()};
  if (auto font = MicroBlogComponentHelper::fontWithKey("character_6")) attributed.addFont(all, *font);
  if (auto color = MicroBlogComponentHelper::colorWithKey("color_4")) attributed.addColor(all, *color);
  // The name stands where the placeholder stood; a text without one gets no colouring.
  const auto at = plat::text::find(format, "%@");
  if (at != plat::text::npos) {
    // The place is looked for in the format, not in the finished text. For a format "by %@" and
    // the name "Ann" the coloured range starts at 3 and is 3 long. The length is in UTF-16 units,
    // so an emoji outside the basic plane counts as 2.
    if (auto color = MicroBlogComponentHelper::colorWithKey("color_3"))
      attributed.addColor({at, plat::text::utf16Length(name)}, *color);
  }
  starterLabel_->setAttributedText(attributed);
  // The name changes the label's width, and its frame is computed in viewDidLayoutSubviews().
  view()->setNeedsLayout();
}

// The post comes before the page's own copy. vote() has to choose in the same way, or changes
// would be written to one and shown from the other.
const std::optional<MicroblogVoteInfoAndResult>& MicroBlogVoteDetailViewController::voteInfoAndResult()
    const {
  return post_ ? post_->voteInfoAndResult : voteInfoAndResult_;
}

std::optional<MicroblogVoteInfoAndResult>& MicroBlogVoteDetailViewController::vote() {
  return post_ ? post_->voteInfoAndResult : voteInfoAndResult_;
}

// Stores the post without redrawing. On a page already on screen, displayVoteInfoAndResult() has
// to follow for it to show.
void MicroBlogVoteDetailViewController::setPost(std::shared_ptr<UIMicroblogInfo> post) {
  post_ = std::move(post);
}

// Fills every view from the current vote and can be called again after each change. Before the
// view is loaded the labels do not exist, so it returns; viewDidLoad() calls it once they do.
void MicroBlogVoteDetailViewController::displayVoteInfoAndResult() {
  const auto& shown = voteInfoAndResult();
  if (!isViewLoaded() || !shown) return;
  // A vote without its info is shown with the default values of MicroblogVoteInfo.
  const MicroblogVoteInfo vote = shown->voteInfo.value_or(MicroblogVoteInfo());
  // Having results is what switches the page from choosing to showing: it decides the insets, the
  // tip, the heading and whether the button is hidden.
  const bool results = !shown->voteResults.empty();
  titleLabel_->setText(vote.title.value_or(""));
  std::weak_ptr<MicroBlogVoteDetailViewController> weak =
      std::static_pointer_cast<MicroBlogVoteDetailViewController>(shared_from_this());
  // The name may come later, so the callback holds the page weakly and does nothing if the page
  // has gone.
  MeUserInterface::me_setTextWithUid(starterLabel_, vote.uid,
                                     [weak](const MeUserNameItem& item, const plat::Error&) {
                                       if (auto page = weak.lock()) page->showStarter(item.name);
                                     });
  timeLabel_->setText(
      plat::formatText(text("MicroBlogVoteDetailViewController_deadLine"), {deadLineText(vote.dead_line)}));
  descriptionLabel_->setText(vote.content.value_or(""));
  // The first half of the heading, by kind of vote; the second half, results or options, is added
  // further down.
  std::string type = text(vote.vote_type != 0 ? "MicroBlogStartVoteViewController_voteType_multi"
                                              : "MicroBlogStartVoteViewController_voteType_single");
  voteCountLabel_->setText(plat::formatText(text("MicroBlogVoteDetailViewController_voteCount"),
                                            {std::to_string(vote.vote_count)}));
  voterNumLabel_->setText(voterNumText(vote.join_num));
  const bool images = vote.item_type != 0;
  if (results) {
    voteOptionView_->setContentInset(images ? plat::EdgeInsets{12, 10, 20, 25}
                                            : plat::EdgeInsets{0, 25, 30, 25});
  } else {
    voteOptionView_->setContentInset(images ? plat::EdgeInsets{15, 10, 20, 10}
                                            : plat::EdgeInsets{4, 16, 0, 0});
  }
  voteOptionView_->setVoteInfoAndResult(shown);
  // A list must exist before it is given to the grid. Both then hold the same one, and
  // voteButtonClick() reads the choices the grid has put there.
  if (!selectedOptionIdArray_) selectedOptionIdArray_ = std::make_shared<std::vector<std::string>>();
  voteOptionView_->setSelectedOptionIdArray(selectedOptionIdArray_);
  voteButton_->setHidden(results);
  voteTipLabel_->setText(text(results ? "MicroBlogVoteDetailViewController_voteTipTwo"
                                      : "MicroBlogVoteDetailViewController_voteTipOne"));
  type += text(results ? "MicroBlogVoteDetailViewController_voteResult"
                       : "MicroBlogVoteDetailViewController_voteOption");
  voteTypeLabel_->setText(type);
  // The texts and the grid have new sizes, and the blocks below are placed from them.
  view()->setNeedsLayout();
}

// Sends the chosen options to the service. The tap is ignored while a cast is running or without a
// vote, and an empty choice gives a hint instead of a request.
void MicroBlogVoteDetailViewController::voteButtonClick() {
  const auto& shown = voteInfoAndResult();
  if (casting_ || !shown) return;
  if (!selectedOptionIdArray_ || selectedOptionIdArray_->empty()) {
    QYVToastHud::instance()->show(true, text("MicroBlogVoteDetailViewController_nonSelectedVoteOption"),
                                  view());
    return;
  }
  // Set before the work is handed over, so a second tap cannot start another cast. finishCast()
  // clears it on success and on failure.
  casting_ = true;
  // Makes a read that is still under way out of date: if it began at 0 and this makes 1, its
  // answer is dropped.
  ++castsStarted_;
  QYVToastHud::instance()->showWithLable(true, "", "", view());
  // The choice as it stands now; the grid may go on editing its list meanwhile.
  const std::vector<std::string> ids = *selectedOptionIdArray_;
  const std::string voteId = shown->voteInfo ? shown->voteInfo->vote_id.value_or("") : "";
  const std::uint64_t org = orgId();
  const std::uint64_t vOrg = vOrgId();
  std::weak_ptr<MicroBlogVoteDetailViewController> weak =
      std::static_pointer_cast<MicroBlogVoteDetailViewController>(shared_from_this());
  // A vote without info counts as single choice.
  const bool multiple = shown->voteInfo && shown->voteInfo->vote_type != 0;
  // The block works with copies alone; the page is reached again on the main queue, where views
  // may be changed.
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, ids, voteId, multiple, org, vOrg] {
    plat::Error error;
    std::optional<MicroblogVoteCast> cast;
    if (auto service = MicroblogServiceManager::currentManager()->voteService())
      cast = castMicroblogVote(*service, voteId, ids, multiple, org, vOrg, &error);
    ZXUOperationManager::dispatchAsyncMainQueue([weak, voteId, cast, error] {
      auto page = weak.lock();
      if (page) {
        page->finishCast(cast, error);
        return;
      }
      // The page is gone: the lists still learn of the cast.
      if (!cast) return;
      // The same notice that finishCast() posts, built from the copied vote id because the page's
      // data can no longer be reached.
      auto change = MicroblogNotificationObject::initWithVoteID(voteId, cast->results);
      change->voterCount = cast->voters;
      plat::NotificationCenter::defaultCenter()->post(mb_notification::kPostVoteSuccess, plat::Value(change));
    });
  });
}

// Takes the answer of a cast on the main queue. On failure it shows the error and leaves vote,
// choice and button as they were, so the user can try again.
void MicroBlogVoteDetailViewController::finishCast(const std::optional<MicroblogVoteCast>& cast,
                                                   const plat::Error& error) {
  casting_ = false;
  QYVToastHud::instance()->hide(true, view());
  if (!cast) {
    QYVToastHud::instance()->show(true, MicroBlogComponentHelper::parseError(error), view());
    return;
  }
  auto& vote = *this->vote();
  // Without an info there would be no place for the totals set below.
  if (!vote.voteInfo) vote.voteInfo = MicroblogVoteInfo();
  // The total is taken from the same results that are shown, so that the shares fit the counts.
  // Results of 3 and 5 votes should be read against their own sum, not an older total.
  vote.voteInfo->vote_count = microblogVoteTotal(cast->results);
  vote.voteResults = cast->results;
  // The voters the service counts; the lists holding the post leave them so, and count the caster
  // only where they are unknown.
  if (cast->voters) vote.voteInfo->join_num = *cast->voters;
  auto change =
      MicroblogNotificationObject::initWithVoteID(vote.voteInfo->vote_id.value_or(""), cast->results);
  change->voterCount = cast->voters;
  plat::NotificationCenter::defaultCenter()->post(mb_notification::kPostVoteSuccess, plat::Value(change));
  // With results present the page turns to its result form and the vote button is hidden.
  displayVoteInfoAndResult();
  QYVToastHud::instance()->show(true, text("MicroBlogVoteDetailViewController_vote_success"), view());
}

// Places the blocks from top to bottom. The height of each depends on its texts and decides where
// the next begins, so measuring has to come before placing.
void MicroBlogVoteDetailViewController::viewDidLayoutSubviews() {
  // A layout can be asked for before viewDidLoad() has made the views.
  if (!scrollView_) return;
  const auto page = view()->bounds().size;
  const double w = page.width;
  scrollView_->setFrame({{0, 64}, {w, std::max(0.0, page.height - 64)}});
  // Top block.
  const auto title = fit(*titleLabel_, w - 32);
  titleLabel_->setFrame({{16, 16}, title});
  const auto time = timeLabel_->sizeThatFits({0, 0});
  // The time keeps its full width and the starter gets the rest: with a page of 320 and a time of
  // 120 that is 320 - 32 - 120 - 8 = 160.
  const auto starter = fit(*starterLabel_, w - 32 - time.width - 8);
  const double starterTop = 16 + title.height + 8;
  starterLabel_->setFrame({{16, starterTop}, starter});
  // The time is centred on the starter's line: for heights of 14 and 16 it sits 1 lower than the
  // starter's top.
  timeLabel_->setFrame({{w - 16 - time.width, starterTop + (starter.height - time.height) / 2}, time});
  const auto description = fit(*descriptionLabel_, w - 32);
  const double descriptionTop = starterTop + starter.height + 16;
  descriptionLabel_->setFrame({{16, descriptionTop}, {std::max(0.0, w - 32), description.height}});
  // With a title 24 high, a starter of 16 and a description of 40, the starter begins at 48, the
  // description at 80 and the block is 152 high.
  const double topHeight = descriptionTop + description.height + 32;
  topView_->setFrame({{0, 0}, {w, topHeight}});
  // Middle block: the header strip, then the grid.
  headerView_->setFrame({{0, 0}, {w, 44}});
  separator_->setFrame({{0, 0}, {w, 0.5}});
  const auto badge = badgeView_->intrinsicContentSize();
  // The badge rises 8 above the header into the top block. It stays visible because the middle
  // block was added later and lies above it.
  badgeView_->setFrame({{(w - badge.width) / 2, -8}, badge});
  const auto caption = badgeCaption_->sizeThatFits({0, 0});
  // 0.25 is the middle of the 0.5 high separator, so the caption is centred on that line: 14 high,
  // it runs from -6.75 to 7.25.
  badgeCaption_->setFrame({{(w - caption.width) / 2, 0.25 - caption.height / 2}, caption});
  const auto voters = voterNumLabel_->sizeThatFits({0, 0});
  voterNumLabel_->setFrame({{(w - voters.width) / 2, 8}, voters});
  const double badgeLeft = (w - badge.width) / 2;
  // The two side texts must not run under the badge. On a page of 320 with a badge of 60 its left
  // edge is at 130, which leaves 114 for the type and, by the next fit, 114 for the count.
  const auto type = fit(*voteTypeLabel_, badgeLeft - 16);
  voteTypeLabel_->setFrame({{16, 8}, type});
  const auto count = fit(*voteCountLabel_, w - 16 - (badgeLeft + badge.width));
  voteCountLabel_->setFrame({{w - 16 - count.width, 8}, count});
  // The grid's height depends on the width and on the vote it was given, so it is asked before the
  // frame is set.
  const double gridHeight = voteOptionView_->heightForWidth(w);
  voteOptionView_->setFrame({{0, 44}, {w, gridHeight}});
  const double middleHeight = 44 + gridHeight;
  middleView_->setFrame({{0, topHeight}, {w, middleHeight}});
  // Bottom block; a hidden vote button keeps its place.
  const auto tip = voteTipLabel_->sizeThatFits({0, 0});
  voteTipLabel_->setFrame({{(w - tip.width) / 2, 20}, tip});
  voteButton_->setFrame({{10, 20 + tip.height + 20}, {std::max(0.0, w - 20), 40}});
  // Follows the frames above: a tip 16 high puts the button at 56, and 40 for the button and 30
  // below it make 126.
  const double bottomHeight = 20 + tip.height + 20 + 40 + 30;
  bottomView_->setFrame({{0, topHeight + middleHeight}, {w, bottomHeight}});
  const double contentHeight = topHeight + middleHeight + bottomHeight;
  backgroundView_->setFrame({{0, 10}, {w, contentHeight}});
  // The content starts 10 down, so the extra 20 leaves the same 10 free below it.
  scrollView_->setContentSize({w, contentHeight + 20});
}
