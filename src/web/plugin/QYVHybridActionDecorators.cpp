#include "web/plugin/QYVHybridActionDecorators.h"

#include <cmath>

#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "platform/base/DateFormatter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "uikit/QYVToastHud.h"
#include "web/plugin/QYVHybridWebController.h"

namespace {

bool isFunctionPath(const std::string& name) {
  if (name.empty()) return false;
  bool start = true;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
    const bool digit = c >= '0' && c <= '9';
    if (c == '.') {
      if (start) return false;
      start = true;
      continue;
    }
    if (!letter && !(digit && !start)) return false;
    start = false;
  }
  return !start;
}

// The text as the inside of a single-quoted script string.
std::string scriptStringEscaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\'':
        out += "\\'";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      case '<':
        out += "\\x3C";
        break;  // no "</script>" out of a page's text
      default:
        // U+2028 and U+2029 end a line inside a script string.
        if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
             static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
          out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
          i += 2;
        } else if (c < 0x20) {
          static const char* hex = "0123456789ABCDEF";
          out += "\\x";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

}  // namespace

QYVBaseDecorator::~QYVBaseDecorator() = default;

std::optional<std::string> QYVBaseDecorator::createJsFunc(const std::optional<std::string>& name,
                                                          const std::optional<std::string>& param) {
  if (!name || !isFunctionPath(*name) || !param) return std::nullopt;
  if (param->empty()) return *name + "();";
  return *name + "('" + scriptStringEscaped(*param) + "');";
}

// --- loading

void QYVLoadingDecorator::startLoading(const std::shared_ptr<plat::View>&) {}

void QYVLoadingDecorator::finishLoading(const std::shared_ptr<plat::View>& view) {
  if (view) plat::ProgressHUD::hideAllHUDsForView(view, true);
}

void QYVLoadingDecorator::showShortToast(const QYVToastEntity& entity, const std::shared_ptr<plat::View>&) {
  if (entity.msg) QYVToastHud::instance()->show(true, *entity.msg);
}

void QYVLoadingDecorator::callJsFunc(const std::string& script) {
  const auto controller = viewController();
  if (!controller) return;
  controller->pluginEvalJs(script);
  ZXU_LOG_INFO("callJsFunc::{}", script);
}

// --- page jump

void QYVPageJumpDecorator::jumpToPage(const QYVPageJumpEntity& entity) {
  const auto controller = viewController();
  if (!controller) return;
  const auto child = controller->createPageJumpWebController();
  if (!child) return;
  child->setParentHWebVC(controller);
  child->setWwwFolderName(controller->wwwFolderName());
  child->setIsAddRefresh(entity.isAddRefresh);
  child->setJsFunc(entity.jsFunc, entity.jsFuncParam);
  controller->setJsFinishFunc(entity.jsFinishFunc, entity.jsFinishFuncParam);
  child->setStartPage(entity.url.value_or(""));
  child->setHidesBottomBarWhenPushed(true);
  if (const auto navigation = controller->navigationController()) {
    navigation->pushViewController(child, true);
    navigation->setNavigationBarHidden(false, false);
  }
}

// --- close

void QYVCloseCurrViewDecorator::closeCurrView(const QYVCloseCurrViewEntity& entity) {
  const auto controller = viewController();
  if (!controller) return;
  if (const auto parent = controller->parentHWebVC())
    parent->setJsFinishFunc(entity.jsFunc, entity.jsFuncParam);
  if (const auto navigation = controller->navigationController()) navigation->popViewController(true);
}

// --- menu

void QYVMenuDecorator::showWithJsonData(const plat::Value& data, ClickBlock block) {
  mClickBlcok_ = std::move(block);
  mDataSource_.clear();
  for (const auto& element : data.arrayItems()) {
    QYVMenuEntity entity(element);
    if (entity.menu && !entity.menu->empty()) mDataSource_.push_back(std::move(entity));
  }
  showNavRightBar();
}

void QYVMenuDecorator::showNavRightBar(const plat::Value& ignored) {
  if (const auto controller = viewController())
    controller->navigationItem().setRightBarButtonItems(rightBarItems(ignored));
}

std::vector<plat::BarButtonItemPtr> QYVMenuDecorator::rightBarItems(const plat::Value&) {
  if (mDataSource_.empty()) return {};
  const std::weak_ptr<QYVMenuDecorator> weak = std::static_pointer_cast<QYVMenuDecorator>(shared_from_this());
  auto item = std::make_shared<plat::BarButtonItem>(
      plat::Image::named(std::string(kMoreImageBundle) + "/" + kMoreImageName),
      plat::BarButtonItem::Style::Plain, [weak](plat::BarButtonItem& sender) {
        if (auto self = weak.lock()) self->btnAction(&sender);
      });
  item->setEnabled(true);
  return {item};
}

void QYVMenuDecorator::btnAction(const plat::BarButtonItem*) {
  if (mDataSource_.size() == 1) {
    if (mClickBlcok_) mClickBlcok_(mDataSource_.front());
    return;
  }
  auto sheet = std::make_shared<plat::ActionSheet>("");
  sheet->setDelegate(std::static_pointer_cast<QYVMenuDecorator>(shared_from_this()));
  const QYVMenuEntity* cancel = nullptr;
  for (const auto& entry : mDataSource_) {
    if (!entry.menu || entry.menu->empty()) continue;
    if (entry.params == std::optional<std::string>(kCancelParams)) {
      cancel = &entry;
    } else {
      sheet->addButton(*entry.menu);
    }
  }
  if (cancel) sheet->setCancelButtonIndex(sheet->addButton(*cancel->menu));
  mActionSheet_ = sheet;
  if (const auto window = plat::Window::keyWindow()) sheet->showInView(window);
}

void QYVMenuDecorator::clickedButtonAtIndex(plat::AlertView& sheet, long index) {
  if (index == sheet.cancelButtonIndex()) return;
  const std::string title = sheet.buttonTitleAtIndex(index);
  const QYVMenuEntity* entry = nullptr;
  for (const auto& candidate : mDataSource_)
    if (candidate.menu == title && candidate.params != std::optional<std::string>(kCancelParams)) {
      entry = &candidate;
      break;
    }
  if (!mClickBlcok_ || !entry) {
    sheet.dismissWithClickedButtonIndex(sheet.cancelButtonIndex(), true);
    return;
  }
  const QYVMenuEntity chosen = *entry;  // the bar items are built again below
  showNavRightBar();
  if (chosen.params == std::optional<std::string>(kVorgParams)) {
    const auto controller = viewController();
    KQPWendel::instance()->goPage(
        plat::Value::dictionary({{QYVPluginWebController::kSourceControllerKey, plat::Value(controller)}}),
        kVorgPage);
    return;
  }
  mClickBlcok_(chosen);
}

void QYVMenuDecorator::alertViewCancel(plat::AlertView& sheet) {
  sheet.dismissWithClickedButtonIndex(sheet.cancelButtonIndex(), true);
}

// --- date picker

QYVDatePickerDecorator::~QYVDatePickerDecorator() {
  mTimeInterval_ = 0;
  dateStr_.clear();
  mDatePicker_.reset();
}

void QYVDatePickerDecorator::showWithDate(const std::string& dateStr, ClickBlock block) {
  const auto controller = viewController();
  if (!controller) return;
  dateStr_ = dateStr;
  initDatePicker(0);
  const auto view = controller->view();
  mBgView_ = std::make_shared<plat::View>(view->frame());
  mBgView_->setBackgroundColor(plat::Color(0, 0, 0, 0.3));
  const std::weak_ptr<QYVDatePickerDecorator> weak =
      std::static_pointer_cast<QYVDatePickerDecorator>(shared_from_this());
  mBgView_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        if (auto self = weak.lock()) self->dismissDatePicker();
      }));
  auto frame = mDatePicker_->frame();
  frame.origin.y = mBgView_->frame().size.height - frame.size.height;
  mDatePicker_->setFrame(frame);
  mBgView_->addSubview(mDatePicker_);
  view->addSubview(mBgView_);
  auto start = mBgView_->frame();
  start.origin.y = start.size.height;
  mBgView_->setFrame(start);
  const auto background = mBgView_;
  plat::View::animate(kAnimationDuration, [background] {
    auto shown = background->frame();
    shown.origin.y = 0;
    background->setFrame(shown);
  });
  mClickBlcok_ = std::move(block);
}

void QYVDatePickerDecorator::initDatePicker(double) {
  mDatePicker_ = std::make_shared<plat::DatePicker>();
  const auto size = mDatePicker_->sizeThatFits({});
  mDatePicker_->setFrame(plat::Rect{{0, 0}, size});
  mDatePicker_->setMode(plat::DatePicker::Mode::DateAndTime);
  mDatePicker_->setBackgroundColor(plat::Color::whiteColor());
  mDatePicker_->setLocaleIdentifier(kLocale);
  mDatePicker_->setMinimumDate(plat::Date{0});
  mDatePicker_->setDate(plat::Date::now());
  const std::weak_ptr<QYVDatePickerDecorator> weak =
      std::static_pointer_cast<QYVDatePickerDecorator>(shared_from_this());
  mDatePicker_->addTarget(
      [weak](plat::Control& sender) {
        auto self = weak.lock();
        auto* picker = dynamic_cast<plat::DatePicker*>(&sender);
        if (self && picker) self->dateChangedHandler(*picker);
      },
      plat::kValueChanged);
}

void QYVDatePickerDecorator::dismissDatePicker() {
  if (!mBgView_) return;
  const auto background = mBgView_;
  const std::weak_ptr<QYVDatePickerDecorator> weak =
      std::static_pointer_cast<QYVDatePickerDecorator>(shared_from_this());
  plat::View::animate(
      kAnimationDuration,
      [background] {
        auto hidden = background->frame();
        hidden.origin.y += hidden.size.height;
        background->setFrame(hidden);
      },
      [weak](bool) {
        const auto self = weak.lock();
        if (!self) return;
        if (self->mDatePicker_) self->mDatePicker_->removeFromSuperview();
        self->mDatePicker_.reset();
        if (self->mBgView_) self->mBgView_->removeFromSuperview();
        self->mBgView_.reset();
      });
}

void QYVDatePickerDecorator::dateChangedHandler(plat::DatePicker& picker) {
  mTimeInterval_ = picker.date().secondsSince1970;
  ZXU_LOG_INFO("{}", showFormaterDate(picker.date()));
  if (mClickBlcok_) mClickBlcok_(static_cast<std::int64_t>(std::trunc(mTimeInterval_)));
}

std::string QYVDatePickerDecorator::showFormaterDate(const plat::Date& date) {
  return plat::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(date);
}
