#include "im/ui/groups/search/FindGroupSubViewController.h"

#include "foundation/categories/ZXUImageColor.h"
#include "im/ui/groups/GroupListItem.h"
#include "im/ui/groups/GroupsSDK.h"
#include "im/ui/groups/search/SearchGroupResultViewController.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/base/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/RegularExpression.h"
#include "platform/ui/Touch.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr const char* kTrackEvent = "IM_group_search";

std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// The whole text matches the pattern (a predicate's MATCHES).
bool matchesWhole(const std::string& text, const std::string& pattern) {
  const auto ranges = plat::RegularExpression::matchesOfPattern(text, pattern);
  const std::size_t length = plat::text::utf16Length(text);
  for (const auto& range : ranges)
    if (range.location == 0 && range.length == length) return true;
  return false;
}

}  // namespace

std::shared_ptr<FindGroupSubViewController> FindGroupSubViewController::initWithType(std::int64_t type) {
  auto page = std::make_shared<FindGroupSubViewController>();
  page->selectedType_ = type;
  return page;
}

bool FindGroupSubViewController::isGroupNumber(const std::string& text) {
  return matchesWhole(text, "^[0-9]*$") && !matchesWhole(text, "^0+");
}

void FindGroupSubViewController::viewDidLoad() {
  const auto root = view();
  const double width = root->bounds().width();
  frameView_ = std::make_shared<plat::ImageView>(plat::Rect{{20, 40}, {width - 40, 32}});
  frameView_->setImage(zxu_stretchableImageWithCapInsets(
      IMBundleManager::imageNamed("join_textfiled_frame.png"), {10, 5, 0, 0}));
  frameView_->setAutoresizingMask(plat::kFlexibleWidth);
  root->addSubview(frameView_);
  auto icon = std::make_shared<plat::ImageView>(plat::Rect{{6, 6}, {19, 19}});
  icon->setImage(IMBundleManager::imageNamed("search.png"));
  frameView_->addSubview(icon);

  const auto box = frameView_->frame();
  textField_ = std::make_shared<plat::TextField>(
      plat::Rect{{box.minX() + 32, box.minY()}, {box.width() - 32, box.height()}});
  textField_->setFont(plat::Font::systemFont(15));
  textField_->setContentVerticalAlignment(plat::ContentVerticalAlignment::Center);
  textField_->setPlaceholder(T(selectedType_ == 0 ? "FindGroupSubViewController_input_group_number"
                                                  : "FindGroupSubViewController_input_key_word"));
  textField_->setKeyboardType(selectedType_ == 0 ? plat::KeyboardType::NumberPad
                                                 : plat::KeyboardType::Default);
  textField_->setClearButtonMode(plat::TextField::ViewMode::WhileEditing);
  textField_->setAutoresizingMask(plat::kFlexibleWidth);
  root->addSubview(textField_);

  searchButton_ =
      std::make_shared<plat::Button>(plat::Rect{{box.minX(), box.maxY() + 35}, {box.width(), 42}});
  searchButton_->setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateNormal);
  searchButton_->titleLabel()->setFont(IMBundleManager::fontWithKey("character_4"));
  searchButton_->setBackgroundImage(
      IMBundleManager::imageNamed("general_button_bluebutton_normal.png").resizableImage({4, 4, 4, 4}),
      plat::kStateNormal);
  searchButton_->setBackgroundImage(
      IMBundleManager::imageNamed("general_button_bluebutton_pressed.png").resizableImage({4, 4, 4, 4}),
      plat::kStateHighlighted);
  searchButton_->setTitle(T("FindGroupSubViewController_find"), plat::kStateNormal);
  searchButton_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleBottomMargin);
  const std::weak_ptr<FindGroupSubViewController> weak =
      std::static_pointer_cast<FindGroupSubViewController>(plat::ViewController::shared_from_this());
  searchButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->onSearch();
      },
      plat::kTouchUpInside);
  root->addSubview(searchButton_);

  tap_ = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (const auto page = weak.lock()) page->hideKeyBoard();
  });
  tap_->setDelegate(weak);
  root->addGestureRecognizer(tap_);
}

bool FindGroupSubViewController::shouldReceiveTouch(plat::GestureRecognizer& /*recognizer*/,
                                                    const plat::Touch& touch) {
  // The find button keeps its own taps.
  for (auto view = touch.view(); view; view = view->superview())
    if (std::dynamic_pointer_cast<plat::Button>(view)) return false;
  return true;
}

void FindGroupSubViewController::clearTextField() {
  if (textField_) textField_->setText("");
}

void FindGroupSubViewController::hideKeyBoard() {
  if (textField_ && textField_->isFirstResponder()) textField_->resignFirstResponder();
}

void FindGroupSubViewController::showHUD(const std::string& text) {
  if (!proHUD_) {
    proHUD_ = std::make_shared<plat::ProgressHUD>(*view());
    proHUD_->setMode(plat::ProgressHUD::Mode::Indeterminate);
    view()->addSubview(proHUD_);
  }
  view()->bringSubviewToFront(proHUD_);
  proHUD_->setLabelText(text);
  proHUD_->show(true);
}

void FindGroupSubViewController::onSearch() {
  hideKeyBoard();
  if (!CommonMethods::isNetworkAvaible(true)) return;
  const std::string text = plat::text::trimWhitespace(textField_->text());
  if (text.empty()) {
    QYVToastHud::instance()->show(true, T("AddFriendViewController_hub_Msg_InputSearchMsg"), view());
    return;
  }
  const int type = selectedType_ == 0 ? GroupsSDK::kSearchByNumber : GroupsSDK::kSearchByKeyword;
  if (type == GroupsSDK::kSearchByNumber) {
    if (!isGroupNumber(text)) {
      QYVToastHud::instance()->show(true, T("AddGroupViewController_hub_Msg_WrongGroupNum"), view());
      return;
    }
    IMTrackEventManager::trackingEventName(kTrackEvent, "按群号码查找");
  } else {
    IMTrackEventManager::trackingEventName(kTrackEvent, "按群关键字查找");
  }
  showHUD(T("AddGroupViewController_showHUD_search"));
  const std::weak_ptr<FindGroupSubViewController> weak =
      std::static_pointer_cast<FindGroupSubViewController>(plat::ViewController::shared_from_this());
  GroupsSDK::shared()->searchGroup(
      text, type, 0, kPageSize,
      [weak, type, text](const plat::Value& items, bool more) {
        const auto page = weak.lock();
        if (!page) return;
        if (page->proHUD_) page->proHUD_->hide(true);
        auto result = std::make_shared<SearchGroupResultViewController>();
        result->arrResult = GroupListItem::listFromJSON(items);
        result->groupSearchType = type;
        result->strKeyWord = text;
        result->isMoreData = more;
        const bool found = !result->arrResult.empty();
        qyv_pushViewController(*page, result, true, nullptr);
        if (found)
          IMTrackEventManager::trackingEventName(
              kTrackEvent, type == GroupsSDK::kSearchByKeyword ? "按群关键字查找成功" : "按群号码查找成功");
      },
      [weak](const plat::Error&) {
        const auto page = weak.lock();
        if (!page) return;
        if (page->proHUD_) page->proHUD_->hide(true);
        auto alert = std::make_shared<plat::AlertView>(
            T("FindGroupSubViewController_can_not_find_group_with_condition"),
            T("FindGroupSubViewController_can_not_find_group_with_condition_message"), "",
            std::vector<std::string>{T("Common_msg_Confirm")});
        alert->show();
      });
}
