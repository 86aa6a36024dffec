#pragma once
// The e-learning colour table: one colour per screen element, with the defaults of the module
// and, over them, the colours a skin's "color.plist" configures (SkinManage applies both). Every
// colour remembers the property it was read from as its key. Three entries hold a colour as
// text ("RRGGBB", or "RRGGBBAA" when a skin gives one that is not opaque): no screen reads them,
// and their text form is what the module has always kept there.

#include <string>

#include "platform/ui/Color.h"

struct ColorScheme {
  plat::Color downloadCancelBtnColor_S;
  plat::Color downloadCancelBtnColor_N;
  plat::Color downloadTitleColor;
  plat::Color courseListSegColor;
  plat::Color trainLearningWordColor;
  plat::Color trainFinishedWordColor;
  plat::Color courseProgressColor;
  plat::Color courseProgressBgColor;
  plat::Color rateColor;
  plat::Color courseNameColor;
  plat::Color courseWordColor;
  plat::Color navTitleColor;
  plat::Color tabWordColor;
  plat::Color tabWordColor_webView;
  plat::Color tabWordColor_Press;
  plat::Color tabWordBanTouMingColor;
  plat::Color tabWordBanTouMingFiveColor;
  plat::Color tabWordBanTouMingNineColor;
  plat::Color mainCourseUserHourColor;
  plat::Color questionNumColor;
  std::string questionIndexColor;
  std::string qATimeColor;
  plat::Color qAMyCourseColor;
  std::string qACatalogColor;
  plat::Color myQADetailColor;
  plat::Color courseSegmentBgColor;
  plat::Color courseContinueBtnBgColor;
  plat::Color segbackgroundColor;
  plat::Color segunselectedColor;
  plat::Color segselectedColor;
  plat::Color navThemeTitleColor;
  plat::Color nefaqThemeViewHeadeViewBgColor;
  plat::Color nefaqThemeViewHeadeViewMonthColor;
  plat::Color nefaqThemeViewCellTimeColor;
  plat::Color nefaqThemeViewHeadeViewCountColor;
  plat::Color myQAQuestionViewHeaderColor;
  plat::Color uiTablecellSperatorlineColor;
  plat::Color myQADetailViewAnswerBtn;
  plat::Color tranTableViewCellUserHourColor;
  plat::Color courseMainHeaderCurrentProgressColor;
  plat::Color zuqStudyCourseLeftBtnColor;
  plat::Color downloadResourceSizeColor;
  plat::Color elearningTableCellTitleColor;
  plat::Color elearningTableCellSubTitleColor;
  plat::Color elearningTableCellSubInfoColor;
  plat::Color elearningTableCellSepColor;
  plat::Color moduleChooseTableViewEnableTextColor;
  plat::Color moduleChooseTableViewDisableTextColor;
  plat::Color moduleChooseTableViewCellHighlightColor;
  plat::Color moduleChooseTableViewCellUnHighlightColor;
  plat::Color moduleChooseTableViewSepColor;
  plat::Color filterBtnNorBackgroundColor;
  plat::Color filterBtnSelBackgroundColor;
  plat::Color filterBtnTextColor;
  plat::Color courseMainTableViewHeaderBgColor;
  plat::Color courseMainTableViewHeaderTitleColor;
  plat::Color courseMainTableViewTitleColor;
  plat::Color courseMainTableViewDescColor;
  plat::Color courseMainTableViewStepColor;
  plat::Color topPageCurrentPageIndicatorTintColor;
  plat::Color topPageIndicatorTintColor;
  plat::Color topTabUnSelectColor;
  plat::Color topTabSelectedColor;
};
