/*
 * Lets the user edit a section's tags and saves them as one comma-separated string. The tag view
 * starts from the section's tag records; on commit its tags are joined and compared with the
 * stored string, and a difference is sent as an edit request. Success updates the held section,
 * posts the notice and then deals with the page, in that order. Failure leaves the held section
 * unchanged and the button ready for another try.
 */
#include "social/forum/sectioninfo/ChangeTagsViewController.h"

#include <set>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/sectioninfo/SectionEditSupport.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr const char* kBackImage = "general_top_icon_back_normal";
constexpr const char* kBackPressedImage = "general_top_icon_back_press";
constexpr std::uint64_t kWriteThreshold = 1000;
constexpr double kToastDelay = 1.5;

}  // namespace

// Joins the names in order and keeps the first of any duplicates: "a", "b", "a" gives "a,b". A tag
// without a name counts as an empty name.
std::string ChangeTagsViewController::joinTagNames(const std::vector<ForumTagInfo>& tags) {
  std::string joined;
  std::set<std::string> taken;
  for (const auto& tag : tags) {
    const std::string name = tag.name.value_or("");
    if (!taken.insert(name).second) continue;
    // The size test covers an empty first name: joined is still empty when "a" follows, yet taken
    // holds two names, so the result is ",a" and the empty entry keeps its place.
    if (!joined.empty() || taken.size() > 1) joined += ",";
    joined += name;
  }
  return joined;
}

void ChangeTagsViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  view()->setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));
  setAutomaticallyAdjustsScrollViewInsets(false);
  setExtendedLayoutIncludesOpaqueBars(true);
  initNavigationHeader();
  initContentView();
}

void ChangeTagsViewController::initNavigationHeader() {
  setTitle(ForumComponentHelper::localizedString(kTitleKey));
  if (!navigationController()) return;
  std::weak_ptr<ChangeTagsViewController> weak =
      std::static_pointer_cast<ChangeTagsViewController>(plat::shared(this));
  qyv_setLeftBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed(kBackImage),
                                    ForumComponentHelper::imageNamed(kBackPressedImage), [weak] {
                                      if (const auto page = weak.lock()) page->leftHeaderButtonClick();
                                    });
}

void ChangeTagsViewController::leftHeaderButtonClick() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void ChangeTagsViewController::initContentView() {
  // The joined string decides whether the section has tags: when it is missing or empty, the page
  // starts with none, even if tagInfoList holds records.
  if (!communityDetailInfo_.tagList.value_or("").empty())
    tags_ = communityDetailInfo_.tagInfoList;
  else
    tags_.clear();
  tagsView_ = SectionCreateTagView::create(
      {0, 64, view()->bounds().width(), SectionCreateTagView::kViewHeight}, tags_);
  view()->addSubview(tagsView_);
  // Has to come after the tag view, whose frame sets the button's top edge 15 points below it.
  createCommitButton();
}

void ChangeTagsViewController::createCommitButton() {
  const plat::Rect tags = tagsView_->frame();
  commitButton_ = std::make_shared<plat::Button>(
      plat::Rect{40, tags.y() + tags.height() + 15, view()->bounds().width() - 80, 30});
  section_edit::styleCommitButton(*commitButton_);
  commitButton_->addTarget(std::static_pointer_cast<ChangeTagsViewController>(plat::shared(this)),
                           &ChangeTagsViewController::onclickupHandButton, plat::kTouchUpInside);
  view()->addSubview(commitButton_);
}

void ChangeTagsViewController::toast(const char* key) {
  if (isViewLoaded())
    QYVToastHud::instance()->show(true, ForumComponentHelper::localizedString(key), view(), kToastDelay);
}

void ChangeTagsViewController::onclickupHandButton(plat::Control&) {
  // Blocks a second tap while the checks and the request run; both early returns and both
  // callbacks enable the button again.
  commitButton_->setUserInteractionEnabled(false);
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    commitButton_->setUserInteractionEnabled(true);
    return;
  }
  const std::string joined = joinTagNames(tagsView_->saveTagArray());
  // A plain string comparison, so order matters: "b,a" against a stored "a,b" counts as a change
  // and is sent.
  if (joined == communityDetailInfo_.tagList.value_or("")) {
    toast(kNoChangeKey);
    commitButton_->setUserInteractionEnabled(true);
    return;
  }
  ForumSectionInfo record = section_edit::requestRecord();
  record.tagList = joined;
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTiming);
  // The callbacks may outlive the page, so they hold it weakly and lock it only where they touch
  // it.
  std::weak_ptr<ChangeTagsViewController> weak =
      std::static_pointer_cast<ChangeTagsViewController>(plat::shared(this));
  ForumServiceManager::currentManager()->sectionService()->editSectionInfo(
      communityDetailInfo_.uuid.value_or(""), record,
      [weak](const ForumSectionInfo& returned) {
        const auto posted = ForumSectionInfoObject::with(returned);
        if (const auto page = weak.lock()) {
          page->communityDetailInfo_ = returned;
          page->commitButton_->setUserInteractionEnabled(true);
        }
        // Posted outside the page checks, because the server's tags have changed even if the page
        // is gone. The page, if alive, already holds the returned section by now.
        plat::NotificationCenter::defaultCenter()->post(kTagsChange, plat::Value(posted));
        // A fresh lock, since an observer may have let the page go while the notice was being
        // delivered.
        if (const auto page = weak.lock()) {
          page->toast(kSuccessKey);
          section_edit::popIfShown(*page);
        }
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTiming, "", kWriteThreshold);
      },
      [weak](const plat::Error&) {
        // Ended before the page check, so the timing record is closed even when the user has left.
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTiming, "", kWriteThreshold);
        if (const auto page = weak.lock()) {
          page->commitButton_->setUserInteractionEnabled(true);
          page->toast(kFailureKey);
        }
      });
}
