/*
 * Shows one activity as a single scrolling page: an optional poster, a web view with the
 * organisers' HTML, then native sections stacked below it. A load stores the answer in activity_,
 * createHtmlView gives the HTML to the web view, and only when that has finished and its height is
 * known does layoutSections place the sections. Members, photos and comments are then fetched
 * separately and fill their sections as they arrive. Notifications about comments, sign-ups and
 * uploads refresh parts of the same state. The page also acts as delegate of the photo browser it
 * opens, where photoView_'s imageArray decides what may be deleted.
 */
#include "social/activity/ui/ActivityDetailViewController.h"

#include <algorithm>
#include <cstdio>

#include "container/KQPSkin.h"
#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/files/Bundle.h"
#include "platform/net/URLEncoding.h"
#include "platform/net/URLObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "rest/NSError+VXRHelper.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ACCommentList.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityMapViewController.h"
#include "social/activity/ui/ActivityMemberListViewController.h"
#include "social/activity/ui/ActivityPhotoBrowserBar.h"
#include "social/activity/ui/ActivityPhotoListViewController.h"
#include "social/activity/ui/ActivityViews.h"
#include "social/activity/ui/ApplyFormViewController.h"
#include "social/activity/ui/CommentViewController.h"
#include "social/activity/ui/JWLBSService.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"

using activity_views::rect;
using plat::Value;

namespace {

constexpr double kHudSeconds = 1.5;

std::string text(const std::string& key) {
  return ActivityComponentHelper::localizedString(key);
}

double screenHeight() {
  return plat::Screen::main().bounds().height();
}

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: an empty one is found at every position and the
// loop would not end.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// std::stof throws on text without a leading number and on values out of range; both become 0
// here. Trailing text is ignored, so "12.5x" gives 12.5.
float asFloat(const std::string& number) {
  try {
    return std::stof(number);
  } catch (...) {
    return 0;
  }
}

// A section that is not there counts as height 0, which lets the position and content sums below
// list every section without asking which ones exist.
double heightOf(const std::shared_ptr<plat::View>& view) {
  return view ? view->frame().height() : 0;
}

}  // namespace

std::shared_ptr<ActivityDetailViewController> ActivityDetailViewController::initWithActivityId(
    std::int64_t activityId) {
  auto page = std::make_shared<ActivityDetailViewController>();
  page->activityId_ = activityId;
  return page;
}

// scrollView_ is still null if the page goes away before its view was loaded, hence the check.
ActivityDetailViewController::~ActivityDetailViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (scrollView_) scrollView_->setDelegate({});
}

// The table is built once, on the first call, and shared by all pages. The selector name must stay
// the same as kActivityDetailInitSelector, or makeActivityDetailPage cannot hand over the id.
const plat::SelectorTable& ActivityDetailViewController::classSelectors() {
  static const auto table = plat::SelectorTable::of<ActivityDetailViewController>(
      nullptr, {{"initWithActivityId:param:", &ActivityDetailViewController::initWithActivityIdSelector}});
  return table;
}

void ActivityDetailViewController::registerClass() {
  plat::ClassFactory::shared().registerClass<ActivityDetailViewController>(kClassName);
}

// Sets the id on a page that already exists, unlike initWithActivityId, which makes one. It has to
// run before the view loads, because viewDidLoad begins the refresh that asks for activityId_.
Value ActivityDetailViewController::initWithActivityIdSelector(const Value& /*caller*/, const Value& param) {
  activityId_ = param.integerValue();
  return Value();
}

// Needs a page that is already owned by a shared_ptr, since shared_from_this throws otherwise; it
// cannot be used in a constructor. Blocks stored by views or by the notification center take this
// instead of a strong pointer, so that they do not keep the page alive.
std::weak_ptr<ActivityDetailViewController> ActivityDetailViewController::weakSelf() {
  return std::static_pointer_cast<ActivityDetailViewController>(shared_from_this());
}

unsigned ActivityDetailViewController::supportedInterfaceOrientations() const {
  return plat::kOrientationPortrait;
}

// --- Building ---

void ActivityDetailViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto self = std::static_pointer_cast<ActivityDetailViewController>(shared_from_this());
  const auto weak = weakSelf();
  setTitle(text("actDetail_nav_title"));
  hiddenStatus_ = false;
  setEdgesForExtendedLayout(0);
  qyv_setLeftBarButtonItemWithImage(*this, KQPSkin::imageNamed("navigationbar_backitem_image.png"),
                                    plat::Image());
  const double width = view()->bounds().width();
  const double height = screenHeight();
  const auto grey = activity_views::color("actgrey");

  const double top = activity_views::kContentTop;
  // The scroll view and the bottom bar share the screen height left under the navigation bar: this
  // frame ends at top + height - kBottomHeight - kNavigationHeight, exactly where bottomView_
  // begins. Change both frames together.
  scrollView_ =
      std::make_shared<plat::ScrollView>(rect(0, top, width, height - kBottomHeight - kNavigationHeight));
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setBackgroundColor(grey);
  view()->setBackgroundColor(grey);
  // One point more than the frame leaves something to scroll before any data has come, so the page
  // can be pulled to refresh. setContentSize keeps the same rule later.
  scrollView_->setContentSize({width, scrollView_->frame().height() + 1});
  view()->addSubview(scrollView_);

  bottomView_ = std::make_shared<plat::View>(
      rect(0, top + height - kBottomHeight - kNavigationHeight, width, kBottomHeight));
  bottomView_->setBackgroundColor(activity_views::color("activity_detailvc_bottomview_bg"));
  // Centred in the bar: on a view 375 wide the button starts at (375 - 195) / 2 = 90.
  applyBtn_ = std::make_shared<plat::Button>(rect((width - 195) / 2, (kBottomHeight - 29) / 2, 195, 29),
                                             plat::Button::Type::Custom);
  applyBtn_->layer().setCornerRadius(14);
  applyBtn_->titleLabel()->setFont(plat::Font::systemFont(13));
  bottomView_->addSubview(applyBtn_);
  view()->addSubview(bottomView_);

  // Starts without a size; createHtmlView gives it a height only for activities that show a
  // poster.
  posterImg_ = std::make_shared<plat::ImageView>(plat::Rect{});
  scrollView_->addSubview(posterImg_);

  web_ = std::make_shared<plat::WebView>(rect(0, 0, width, kWebHeight));
  web_->setDelegate(std::static_pointer_cast<plat::WebViewDelegate>(self));
  // The web view is stretched to its whole document and never scrolls itself, so touches on it are
  // left to the outer scroll view. This also means that links in the HTML cannot be tapped.
  web_->setUserInteractionEnabled(false);
  web_->scrollView()->setBounces(false);
  web_->scalesPageToFit = false;
  scrollView_->addSubview(web_);

  // The location service is needed only while the map is open; layoutSections reads the same flag
  // to decide on the address row's tap and arrow.
  if (!ACSingleton::shareInstance()->isCloseMap)
    JWLBSService::sharedInstance()->initLBSService(ACSingleton::getMapAppkey().value_or(""));

  auto center = plat::NotificationCenter::defaultCenter();
  // Each block locks the weak pointer first, so a notification that arrives after the page is gone
  // does nothing.
  center->addObserver(self, kAddOneCommentNotification, [weak](const plat::Notification& n) {
    if (auto page = weak.lock()) page->onReciveNewComment(n);
  });
  center->addObserver(self, kApplySuccessNotification, [weak](const plat::Notification& n) {
    if (auto page = weak.lock()) page->onRecieveApplySuccess(n);
  });
  center->addObserver(self, kEditApplyFormSuccessNotification, [weak](const plat::Notification& n) {
    if (auto page = weak.lock()) page->onRecieveEditApplyFormSuccess(n);
  });
  center->addObserver(self, kUploadImageNotification, [weak](const plat::Notification& n) {
    if (auto page = weak.lock()) page->onRecieveUploadImage(n);
  });

  // This cell is never put on screen. getCommentViewHeight uses it to measure comment texts, so it
  // must exist before the first comment section is laid out.
  calCommentCell_ = std::make_shared<ACCommentCell>(plat::TableViewCell::Style::Default, "");

  // The first load also goes through the refresh control, so the handler has to be attached before
  // the refresh is begun below.
  QYV_addPullToRefreshWithActionHandler(*scrollView_, [weak](QYVRefreshControl&) {
    if (auto page = weak.lock()) page->requestActivityDeatails();
  });
  QYV_beginRefreshing(*scrollView_);
}

// Runs again whenever a pushed page is closed, so the filled-in parts follow an activity_ that
// changed in the meantime. Before the first answer there is nothing to fill in.
void ActivityDetailViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  if (activity_) fillUIVer2();
  showHeldAlerts();
}

// --- Loading ---

void ActivityDetailViewController::requestActivityDeatails() {
  if (!ACSingleton::isNetworkAvaible(true)) {
    // Each way out of a load must end the refresh, this early one included, or the indicator would
    // keep turning.
    QYV_endRefreshing(*scrollView_);
    return;
  }
  const auto weak = weakSelf();
  ActivityManager::getActivityDetailsWithActivityId(
      activityId_,
      [weak](const Activity& answer) {
        auto page = weak.lock();
        if (!page) return;
        QYV_endRefreshing(*page->scrollView_);
        page->activity_ = answer;
        page->createHtmlView();
      },
      [weak](const plat::Error& error) {
        auto page = weak.lock();
        if (!page) return;
        QYV_endRefreshing(*page->scrollView_);
        // activity_ is left alone on failure, so a page that was loaded before keeps its content
        // under the message.
        page->showResultWithHUD(ActivityComponentHelper::parseError(error));
      });
}

// Turns the icon names used in the HTML into file names that resolve against the skin bundle,
// which createHtmlView passes as base address. The arrow also changes its spelling and type, from
// icon-arrow-up.jpg to icon_arrowup.png.
std::string ActivityDetailViewController::filterHtml(const std::string& html) {
  std::string out = html;
  replaceAll(out, "@icon_list_time.png", "icon_list_time.png");
  replaceAll(out, "@icon_list_addr.png", "icon_list_addr.png");
  replaceAll(out, "@icon_list_detail.png", "icon_list_detail.png");
  replaceAll(out, "@icon_list_person.png", "icon_list_person.png");
  replaceAll(out, "@icon-arrow-up.jpg", "icon_arrowup.png");
  return out;
}

// Decodes the HTML, which arrives percent-encoded with "+" for a space. The plus signs are
// replaced before decoding so that an encoded plus survives: "a+b%2Bc" becomes "a%20b%2Bc" and
// then "a b+c". Text that cannot be decoded, or is not valid UTF-8 afterwards, gives an empty
// document.
std::string ActivityDetailViewController::prepareHtml(const std::string& html) {
  std::string spaced = html;
  replaceAll(spaced, "+", "%20");
  const auto decoded = plat::percentDecode(spaced);
  if (!decoded || !plat::text::isValidUTF8(*decoded)) return filterHtml("");
  return filterHtml(*decoded);
}

// Must run once for each answer, because the decoded HTML is written back to activity_. A second
// run on the same activity would decode twice: "a%2Bb" gives "a+b" the first time and "a b" the
// second. Both callers therefore store a fresh answer just before.
void ActivityDetailViewController::createHtmlView() {
  if (!activity_) return;
  const double width = view()->bounds().width();
  if (activity_->showPoster) {
    posterImg_->setFrame(rect(0, 0, scrollView_->frame().width(), kPosterHeight));
    const auto address = CSDentry::getDownURLWithSession("", activity_->poster, "", kPosterSize);
    plat::setImageWithURL(posterImg_, address.value_or(""), ActivityComponentHelper::imageNamed("test.png"));
  } else {
    // An empty frame ends at 0, so the web view moves up to the top of the page and the poster
    // adds nothing to the content height.
    posterImg_->setFrame(plat::Rect{});
  }
  // kWebHeight is only a starting height; webViewDidFinishLoad replaces it with the measured one.
  web_->setFrame(rect(0, posterImg_->frame().maxY(), width, kWebHeight));
  activity_->html = prepareHtml(activity_->html);
  const std::string base = plat::Bundle::main().pathForResource(kSkinBundle, "bundle");
  // Has to be set before the load begins, since shouldStartLoadWithRequest refuses the document
  // without it.
  webMayLoad_ = true;
  web_->loadHTMLString(activity_->html, base.empty() ? std::string() : "file://" + base + "/");
  fillUIVer2();
}

bool ActivityDetailViewController::shouldStartLoadWithRequest(plat::WebView& /*webView*/,
                                                              const plat::URLRequest& /*request*/,
                                                              plat::WebViewNavigationType /*type*/) {
  // Only the page's own document: the organisers' HTML may not take the view elsewhere.
  const bool allowed = webMayLoad_;
  // The permission is used up by the first request. Whatever the document asks to open afterwards
  // is refused until createHtmlView loads the next one.
  webMayLoad_ = false;
  return allowed;
}

// The sections hang below the web view, so its frame must get the document's real height before
// layoutSections reads sectionsBase.
void ActivityDetailViewController::webViewDidFinishLoad(plat::WebView& webView) {
  if (&webView != web_.get()) return;
  auto frame = web_->frame();
  frame.size.height = web_->sizeThatFits({0, 0}).height;
  web_->setFrame(frame);
  layoutSections();
}

// --- Sections ---

double ActivityDetailViewController::sectionsBase() const {
  return web_->frame().maxY();
}

void ActivityDetailViewController::styleSection(plat::View& section) const {
  section.setBackgroundColor(activity_views::color("activity_activitydetailvc_common_background"));
  section.layer().setBorderColor(activity_views::color("activity_activitydetailvc_common_border"));
  section.layer().setBorderWidth(0.5);
  section.layer().setCornerRadius(1);
}

// Brings the sections in line with the show flags of activity_ and runs after each finished
// document. A section is built the first time its flag is set, only moved on later passes, and
// removed when the flag is cleared. The order of the blocks is the order on screen, and
// creatActivityPhotoView, createCommentView and setContentSize add up the same sections, so a new
// one has to be added there too.
void ActivityDetailViewController::layoutSections() {
  if (!activity_) return;
  const auto weak = weakSelf();
  const double width = view()->bounds().width();
  const bool mapClosed = ACSingleton::shareInstance()->isCloseMap;
  // Starts from zero in each pass, otherwise the gaps of earlier passes would add up and push the
  // sections down on every refresh.
  divisionHeight_ = 0;
  const double base = sectionsBase();
  // Each section goes under the ones placed before it in this pass: a section that appears
  // (the form row after a sign-up) pushes the later ones down instead of leaving its own
  // height as a gap above itself.
  double placed = 0;
  // Reads the running sums at the moment of the call, so a section must be placed before its own
  // height and gap are added. Say base is 500, a row 44 and a gap 10: the first section lands at
  // 500 and the second at 500 + 44 + 10 = 554.
  auto top = [&] { return base + placed + divisionHeight_; };
  auto place = [&](const std::shared_ptr<plat::View>& section) {
    auto frame = section->frame();
    frame.origin.y = top();
    section->setFrame(frame);
  };

  if (activity_->showApplyFormInfo) {
    if (!applyFormView_) {
      applyFormView_ = AddressInfoView::initWithFrame(rect(5, top(), width - 10, AddressInfoView::kHeight));
      styleSection(*applyFormView_);
      applyFormView_->addrImg()->setImage(ActivityComponentHelper::imageNamed("icon_editor.png"));
      applyFormView_->title()->setText(text("actDetail_edit_apply_form"));
      applyFormView_->addGestureRecognizer(
          std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
            if (auto page = weak.lock()) page->showApplyFormViewController();
          }));
      scrollView_->addSubview(applyFormView_);
    } else {
      place(applyFormView_);
    }
    placed += heightOf(applyFormView_);
    divisionHeight_ += kGap;
  } else if (applyFormView_) {
    applyFormView_->removeFromSuperview();
    // Dropping the pointer matters as much as leaving the superview: heightOf would otherwise
    // still count the removed row in the photo, comment and content sums.
    applyFormView_.reset();
  }

  if (activity_->showMap) {
    if (!addrView_) {
      addrView_ = AddressInfoView::initWithFrame(rect(5, top(), width - 10, AddressInfoView::kHeight));
      styleSection(*addrView_);
      // With the map closed the row still shows the place name, but takes no tap and, further
      // down, hides its arrow.
      if (!mapClosed)
        addrView_->addGestureRecognizer(
            std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
              if (auto page = weak.lock()) page->showMapController();
            }));
      scrollView_->addSubview(addrView_);
    } else {
      place(addrView_);
    }
    // Set on every pass and not just when the row is built, because a refresh may bring another
    // place name.
    addrView_->arrowImg()->setHidden(mapClosed);
    addrView_->title()->setText(activity_->geoName);
    placed += heightOf(addrView_);
    divisionHeight_ += kGap;
  } else if (addrView_) {
    addrView_->removeFromSuperview();
    addrView_.reset();
  }

  if (activity_->showUsers) {
    if (!userListView_) {
      userListView_ = UserListView::initWithFrame(rect(5, top(), width - 10, UserListView::kHeight));
      styleSection(*userListView_);
      userListView_->setController(weakSelf());
      userListView_->addGestureRecognizer(
          std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
            if (auto page = weak.lock()) page->showMemberListController();
          }));
      scrollView_->addSubview(userListView_);
    } else {
      place(userListView_);
    }
    placed += heightOf(userListView_);
    divisionHeight_ += kGap;
    // Asked again in each pass, as the sign-up numbers may have changed with the new activity.
    requestMembers();
  } else if (userListView_) {
    userListView_->removeFromSuperview();
    userListView_.reset();
  }

  if (activity_->showImages) {
    // Called before its gap is added: the method takes its top from divisionHeight_, which at this
    // point holds just the gaps above the photos.
    creatActivityPhotoView();
    divisionHeight_ += kGap;
  } else if (photoView_) {
    photoView_->removeFromSuperview();
    photoView_.reset();
  }

  if (activity_->showComment) {
    // Keeps the gaps above the comments for later. createCommentView runs again when comments
    // arrive, and by then divisionHeight_ also holds the gap below them. With three sections above
    // and a gap of 10, 30 is kept while divisionHeight_ goes on to 40; using 40 would move the
    // section down.
    commentDivisionHeight_ = divisionHeight_;
    // Placed at once with the comments at hand, so the section has its room while the request is
    // under way.
    createCommentView();
    requestComment();
    divisionHeight_ += kGap;
  } else if (commentView_) {
    commentView_->removeFromSuperview();
    commentView_.reset();
  }
  setContentSize();
}

// Adds up the same heights and gaps the sections are placed by, and must run again whenever one of
// them changes.
void ActivityDetailViewController::setContentSize() {
  const double width = view()->bounds().width();
  double height = heightOf(posterImg_) + heightOf(userListView_) + heightOf(web_) + heightOf(applyFormView_) +
                  heightOf(addrView_) + heightOf(photoView_) + heightOf(commentView_) + divisionHeight_;
  // Short content is raised to one point above the frame so the page can still be pulled: content
  // of 300 in a frame of 460 becomes 461.
  if (height < scrollView_->frame().height()) height = scrollView_->frame().height() + 1;
  scrollView_->setContentSize({width, height});
}

void ActivityDetailViewController::requestMembers() {
  if (!activity_) return;
  // These blocks hold the page itself, not a weak pointer, so it lives at least as long as they
  // do. The list is still checked on arrival, because a layout pass may have removed it meanwhile.
  const auto self = std::static_pointer_cast<ActivityDetailViewController>(shared_from_this());
  ActivityManager::getActivityMembersWithActivityId(
      activity_->activityId, 0, kMemberLimit, false,
      [self](const std::vector<ActivityMember>& members) {
        if (self->userListView_ && self->activity_)
          self->userListView_->fillWithArray(members, self->activity_->joinLimit, self->activity_->joinNum);
      },
      [self](const plat::Error& error) {
        ZXU_LOG_DEBUG("error {}", error.localizedDescription());
        if (self->userListView_ && self->activity_)
          self->userListView_->fillWithArray(std::nullopt, self->activity_->joinLimit,
                                             self->activity_->joinNum);
      });
}

// Places the strip, building it with height 0 if needed, and asks for its photos each time. Its
// top is summed here from the sections above, so it has to be called after those have been placed.
void ActivityDetailViewController::creatActivityPhotoView() {
  const double width = view()->bounds().width();
  const double top = sectionsBase() + heightOf(applyFormView_) + heightOf(addrView_) +
                     heightOf(userListView_) + divisionHeight_;
  if (photoView_) {
    auto frame = photoView_->frame();
    frame.origin.y = top;
    photoView_->setFrame(frame);
  } else {
    const auto weak = weakSelf();
    photoView_ = ActivityPhotoView::initWithFrame(rect(5, top, width - 10, 0));
    styleSection(*photoView_);
    // The page owns the strip and the strip owns these blocks, so a strong pointer to the page
    // would form a cycle that is never freed.
    photoView_->onMoreBlock = [weak](const std::vector<ActivityImage>&) {
      if (auto page = weak.lock()) page->showPhotoList();
    };
    photoView_->onSelectImageBlock = [weak](const std::vector<std::string>& addresses, long index) {
      if (auto page = weak.lock()) page->openPhotoBrowser(addresses, index);
    };
    scrollView_->addSubview(photoView_);
  }
  requestActivityImage();
}

void ActivityDetailViewController::requestActivityImage() {
  if (!photoView_) return;
  // The answer belongs to this one strip. If a layout pass removes it before the photos come, they
  // are dropped and do not land in a strip built later.
  const std::weak_ptr<ActivityPhotoView> strip = photoView_;
  ActivityManager::getActivityImagesWithActivityId(
      activityId_, 0, kPhotoLimit,
      [strip](const std::vector<ActivityImage>& images) {
        auto view = strip.lock();
        if (!view) return;
        // At most kPhotoLimit photos are taken even if more are sent, and the smaller of the two
        // numbers keeps the end of the range inside a shorter list.
        view->imageArray.assign(images.begin(), images.begin() + static_cast<long>(std::min<std::size_t>(
                                                                     images.size(), kPhotoLimit)));
        view->refreshImagesView();
      },
      [strip](const plat::Error&) {
        if (auto view = strip.lock()) view->refreshImagesView();
      });
}

// Builds the section on first use without adding it to the scroll view; createCommentView does
// that. A new comment can therefore be stored even before the section has been laid out. The
// reference is to the member itself, so it becomes null when layoutSections resets it.
const std::shared_ptr<ACCommentView>& ActivityDetailViewController::commentView() {
  if (!commentView_) {
    const auto weak = weakSelf();
    commentView_ = ACCommentView::initWithFrame(rect(5, 0, view()->bounds().width() - 10, 0));
    styleSection(*commentView_);
    commentView_->controller = weakSelf();
    commentView_->headerView()->addGestureRecognizer(
        std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
          if (auto page = weak.lock()) page->showAllCommment();
        }));
  }
  return commentView_;
}

void ActivityDetailViewController::requestComment() {
  auto service = CmtIrtServiceManager::currentManager()->commentService();
  if (!service) return;
  const auto weak = weakSelf();
  service->getCommentList(
      "ACTIVITY", std::to_string(activityId_), 0, kCommentLimit,
      [weak](const CmtIrtCommentList& list) {
        auto page = weak.lock();
        if (!page) return;
        page->commentView()->dataArray = list.commentList;
        // The new list changes the section's height, so the frame and the content size have to be
        // worked out again.
        page->createCommentView();
      },
      [weak](const plat::Error& error) {
        auto page = weak.lock();
        if (!page) return;
        page->showResultWithHUD(ActivityComponentHelper::parseError(error));
      });
}

// Serves for the first placing and for each later change of the comments, so it adds the view only
// if it has no superview yet. The top uses commentDivisionHeight_, and the content size is renewed
// at the end because the height may have changed.
void ActivityDetailViewController::createCommentView() {
  const auto& section = commentView();
  if (!section->superview()) scrollView_->addSubview(section);
  auto frame = section->frame();
  frame.origin.y = sectionsBase() + heightOf(applyFormView_) + heightOf(addrView_) + heightOf(userListView_) +
                   heightOf(photoView_) + commentDivisionHeight_;
  frame.size.height = getCommentViewHeight();
  section->isHideMoreIconView(section->dataArray.empty());
  section->setFrame(frame);
  section->updateViewFrame();
  setContentSize();
}

// The header plus the measured height of each comment; a comment without content is measured as an
// empty text. Without comments the header is followed by a fixed space of kCommentEmptyHeight.
double ActivityDetailViewController::getCommentViewHeight() const {
  if (!commentView_ || commentView_->dataArray.empty()) return kCommentHeaderHeight + kCommentEmptyHeight;
  double height = kCommentHeaderHeight;
  for (const auto& comment : commentView_->dataArray)
    height += calCommentCell_->getCellHeightWithString(comment.commentContent.value_or(""));
  return height;
}

// --- Pages ---

void ActivityDetailViewController::showResultWithHUD(const std::string& message) {
  QYVToastHud::instance()->show(true, message, view(), kHudSeconds);
}

// Does nothing without a page or outside a navigation controller. The bottom bar setting has to be
// made before the push, which is when it is read.
void ActivityDetailViewController::pushPage(const plat::ViewControllerPtr& page) {
  const auto navigation = navigationController();
  if (!page || !navigation) return;
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

void ActivityDetailViewController::showApplyFormViewControllerWithType(std::int64_t type) {
  if (!activity_) return;
  auto page = std::make_shared<ApplyFormViewController>();
  page->setActivity(*activity_);
  page->setApplyType(type);
  pushPage(page);
}

// Works from activityId_, so the comments can be opened even when the details have not been
// loaded.
void ActivityDetailViewController::showAllCommment() {
  auto page = std::make_shared<CommentViewController>();
  page->setActivityId(activityId_);
  pushPage(page);
}

// The place name decides whether there is a location to show. The coordinates arrive as text, and
// one that is not a number becomes 0.
void ActivityDetailViewController::showMapController() {
  if (!activity_) return;
  if (zxu_isEmpty(activity_->geoName)) {
    showResultWithHUD(text("actDetail_no_location_info"));
    return;
  }
  pushPage(ActivityMapViewController::initWithCoordinate(
      {asFloat(activity_->geoLatitude), asFloat(activity_->geoLongitude)}));
}

void ActivityDetailViewController::showMemberListController() {
  if (!activity_) return;
  auto page = std::make_shared<ActivityMemberListViewController>();
  page->setActivityID(activity_->activityId);
  pushPage(page);
}

void ActivityDetailViewController::showPhotoList() {
  auto page = std::make_shared<ActivityPhotoListViewController>();
  page->setActivityId(activityId_);
  // Role 0 stands in while no activity is loaded, so no role bit is set.
  page->setUserRole(activity_ ? activity_->userRole : 0);
  pushPage(page);
}

// --- Notifications ---

void ActivityDetailViewController::onReciveNewComment(const plat::Notification& notification) {
  if (notification.object.isDictionary()) {
    CmtIrtComment comment;
    if (CmtIrtComment::fields().read(notification.object, comment)) {
      auto& list = commentView()->dataArray;
      list.insert(list.begin(), comment);
      // Comments come in one at a time at the front, so dropping a single one from the end is
      // enough to keep the list within kCommentLimit.
      if (list.size() > kCommentLimit) list.pop_back();
      createCommentView();
      return;
    }
  }
  requestComment();
}

// The button is switched off before the details are fetched, so that it cannot be tapped again
// while the answer is pending. The failure block switches it back on.
void ActivityDetailViewController::onRecieveApplySuccess(const plat::Notification& /*notification*/) {
  applyBtn_->setEnabled(false);
  const auto weak = weakSelf();
  ActivityManager::getActivityDetailsWithActivityId(
      activityId_,
      [weak](const Activity& answer) {
        auto page = weak.lock();
        if (!page) return;
        page->activity_ = answer;
        page->showResultWithHUD(text("actDetail_apply_success"));
        page->createHtmlView();
      },
      [weak](const plat::Error& error) {
        auto page = weak.lock();
        if (!page) return;
        page->showResultWithHUD(ActivityComponentHelper::parseError(error));
        page->applyBtn_->setEnabled(true);
      });
}

// Replaces activity_ so that the form opens with the new data next time; the document and the
// sections are not rebuilt. The sender may supply its own message as "prompt", otherwise the
// standard text is shown.
void ActivityDetailViewController::onRecieveEditApplyFormSuccess(const plat::Notification& notification) {
  std::optional<std::string> prompt;
  if (notification.userInfo.isDictionary() && notification.userInfo.contains("prompt"))
    prompt = notification.userInfo["prompt"].stringValue();
  const auto weak = weakSelf();
  ActivityManager::getActivityDetailsWithActivityId(
      activityId_,
      [weak, prompt](const Activity& answer) {
        auto page = weak.lock();
        if (!page) return;
        page->activity_ = answer;
        page->showResultWithHUD(prompt.value_or(text("actDetail_edit_apply_form_success")));
      },
      nullptr);
}

void ActivityDetailViewController::onRecieveUploadImage(const plat::Notification& /*notification*/) {
  requestActivityImage();
}

// --- Photo browser ---

void ActivityDetailViewController::openPhotoBrowser(const std::vector<std::string>& addresses, long index) {
  std::vector<Value> images;
  for (const auto& address : addresses)
    images.push_back(plat::URLObject::value(address));
  hiddenStatus_ = false;
  multiVC_ = QYVMultiPhotoController::initWithImage(images, {});
  multiVC_->setActionDelegate(std::static_pointer_cast<QYVMultiPhotoControllerActionDelegate>(
      std::static_pointer_cast<ActivityDetailViewController>(shared_from_this())));
  const auto weak = weakSelf();
  auto bar = ActivityPhotoBrowserBar::make(
      [weak] {
        if (auto page = weak.lock()) page->saveToAlbumAction();
      },
      [weak] {
        if (auto page = weak.lock()) page->removeAction();
      },
      100);
  bottomToolbar_ = bar.toolbar;
  saveBarItem_ = bar.saveItem;
  deleteBarItem_ = bar.deleteItem;
  multiVC_->addCusomView(bottomToolbar_);
  multiVC_->setPhotoIndex(index);
  pageChangeForQYVMultiPhotoController(index);
  pushPage(multiVC_);
}

// Names the browser callbacks this page implements. One that is added to the class has to be
// listed here as well, or the page goes on denying it.
bool ActivityDetailViewController::answers(Method method) const {
  return method == Method::Close || method == Method::SingleClick || method == Method::PageChange ||
         method == Method::RemovePhotoAsync;
}

// Decides for each photo whether the delete button is offered. Either of the role bits 4 and 8
// allows it for all photos: role 5 & 12 is 4, so yes, while role 3 & 12 is 0. Otherwise only the
// user's own photos qualify, and an index outside imageArray leaves the role to decide.
void ActivityDetailViewController::pageChangeForQYVMultiPhotoController(long index) {
  if (!bottomToolbar_) return;
  bool mayDelete = activity_ && (activity_->userRole & 12) != 0;
  if (photoView_ && index >= 0 && index < static_cast<long>(photoView_->imageArray.size())) {
    const std::uint64_t me = ActivityManager::signedInUid();
    // Uid 0 means nobody is signed in here; without this test it would match a photo whose uid is
    // 0 as well.
    if (me != 0 && photoView_->imageArray[static_cast<std::size_t>(index)].uid == me) mayDelete = true;
  }
  ActivityPhotoBrowserBar::showItems(*bottomToolbar_, saveBarItem_, deleteBarItem_, mayDelete);
}

void ActivityDetailViewController::singleClickForQYVMultiPhotoController(long /*index*/) {
  // A tap turns the bars from how they stand (the browser hides them by itself after opening).
  const auto navigation = multiVC_ ? multiVC_->navigationController() : nullptr;
  // If the browser has hidden the bar while hiddenStatus_ is still false, turning the flag would
  // give true and the tap would change nothing. Asking the bar gives false and brings both bars
  // back. The flag alone is turned only when there is no navigation controller to ask.
  hiddenStatus_ = navigation ? !navigation->isNavigationBarHidden() : !hiddenStatus_;
  if (navigation) navigation->setNavigationBarHidden(hiddenStatus_, true);
  if (bottomToolbar_) bottomToolbar_->setHidden(hiddenStatus_);
}

void ActivityDetailViewController::closeQYVMultiPhotoController(QYVMultiPhotoController& controller) {
  if (auto navigation = controller.navigationController()) navigation->popViewController(true);
}

void ActivityDetailViewController::saveToAlbumAction() {
  if (multiVC_) multiVC_->saveToAlbumAction();
}

void ActivityDetailViewController::removeAction() {
  if (multiVC_ && ACSingleton::isNetworkAvaible(true)) multiVC_->removeAction();
}

// Deletes the photo on the server first and takes it out of the strip only after that has worked.
// The browser waits for complete, so each path has to report: false for an index outside the list,
// true after success, and the failure block from removalFailure gets it too. complete may be
// empty.
void ActivityDetailViewController::removePhotoAsyncForQYVMultiPhotoController(
    long index, std::function<void(bool)> complete) {
  if (!photoView_ || index < 0 || index >= static_cast<long>(photoView_->imageArray.size())) {
    if (complete) complete(false);
    return;
  }
  // Kept in the blocks so that the progress message is hidden on the very view it was shown on,
  // even if multiVC_ has changed by then.
  const auto browserView = multiVC_ ? multiVC_->view() : view();
  QYVToastHud::instance()->showWithLable(true, text("actPhoto_is_deleting_photo"), "", browserView);
  const std::string imageId = photoView_->imageArray[static_cast<std::size_t>(index)].imgageId;
  const auto weak = weakSelf();
  ActivityManager::deleteActivityImageWithImageId(
      imageId,
      [weak, imageId, browserView, complete](const Value&) {
        QYVToastHud::instance()->hide(true, browserView);
        if (auto page = weak.lock(); page && page->photoView_) {
          // By id: a refresh meanwhile may have moved the photo or dropped it.
          auto& images = page->photoView_->imageArray;
          const auto it = std::find_if(images.begin(), images.end(),
                                       [&](const ActivityImage& image) { return image.imgageId == imageId; });
          if (it != images.end()) {
            images.erase(it);
            page->photoView_->refreshImagesView();
          }
        }
        // Reported even if the page is gone or the photo had already left the list, because the
        // deletion itself succeeded.
        if (complete) complete(true);
      },
      ActivityPhotoBrowserBar::removalFailure(browserView, complete));
}
