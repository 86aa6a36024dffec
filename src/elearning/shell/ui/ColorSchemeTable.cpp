/*
 * Supplies the e-learning palette in two parts: a scheme filled with default colours, and a table
 * that ties each property name to its field. The defaults come either from hex text read by
 * SkinManage::getColor or from numbers and platform colours that pass through two small helpers,
 * and each colour field is keyed with its own property name. The name is therefore spelled in
 * three places: the field in ColorScheme, its default here and its row in the table. The compiler
 * checks the fields but not the strings, so a renamed or added property has to be changed in all
 * three by hand.
 */
#include "elearning/shell/ui/ColorSchemeTable.h"

#include "elearning/shell/ui/SkinManage.h"

namespace {

// Splits a 0xRRGGBB number into its three bytes: 0x0093FA gives red 0x00 = 0, green 0x93 = 147 and
// blue 0xFA = 250. It takes no alpha. An eight-digit value would shift every part, since the masks
// keep just the low 24 bits: 0x158CDBFF would come out as red 0x8C, green 0xDB and blue 0xFF.
// Defaults that need an alpha go through SkinManage::getColor instead.
plat::Color rgb(int hex, const char* key) {
  return plat::Color::rgb255((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF).withKey(key);
}

// Keys a ready-made platform colour. The same white or grey serves several properties, and the key
// is what tells those entries apart.
plat::Color named(const plat::Color& color, const char* key) {
  return color.withKey(key);
}

}  // namespace

// Builds a new scheme on each call and returns it by value, so a caller can lay other colours over
// its copy without changing what the next caller gets. A field left without an assignment here
// would hold a default-constructed plat::Color that was never given its key, or an empty string
// for the text entries.
ColorScheme defaultColorScheme() {
  ColorScheme s;
  // Eight digits are red, green, blue and alpha: 00000055 is black at 0x55 = 85 of 255, a third
  // opaque. getColor returns an optional, so value_or puts a default plat::Color in place of text
  // it can't read. withKey comes last so that this substitute carries the property's key as well.
  s.downloadCancelBtnColor_S =
      SkinManage::getColor("00000055").value_or(plat::Color()).withKey("downloadCancelBtnColor_S");
  // The same black as the _S entry, but with alpha ff, so the two differ in opacity alone.
  s.downloadCancelBtnColor_N =
      SkinManage::getColor("000000ff").value_or(plat::Color()).withKey("downloadCancelBtnColor_N");
  s.downloadTitleColor =
      SkinManage::getColor("818181ff").value_or(plat::Color()).withKey("downloadTitleColor");
  s.courseListSegColor =
      SkinManage::getColor("C68000ff").value_or(plat::Color()).withKey("courseListSegColor");
  s.trainLearningWordColor =
      SkinManage::getColor("000000ff").value_or(plat::Color()).withKey("trainLearningWordColor");
  s.trainFinishedWordColor =
      SkinManage::getColor("000000ff").value_or(plat::Color()).withKey("trainFinishedWordColor");
  s.courseProgressColor =
      SkinManage::getColor("3793DCff").value_or(plat::Color()).withKey("courseProgressColor");
  s.courseProgressBgColor =
      SkinManage::getColor("DCDCDCff").value_or(plat::Color()).withKey("courseProgressBgColor");
  s.rateColor = SkinManage::getColor("cfe2f5ff").value_or(plat::Color()).withKey("rateColor");
  s.courseNameColor = SkinManage::getColor("ffffffff").value_or(plat::Color()).withKey("courseNameColor");
  s.courseWordColor = SkinManage::getColor("5B5B5Bff").value_or(plat::Color()).withKey("courseWordColor");
  s.navTitleColor = SkinManage::getColor("000000ff").value_or(plat::Color()).withKey("navTitleColor");
  // The blue 158cdb (21, 140, 219) starts here and is repeated in many of the entries below, each
  // with its own literal. Changing this one recolours nothing else, so a new base blue has to be
  // written into each of them.
  s.tabWordColor = SkinManage::getColor("158cdbff").value_or(plat::Color()).withKey("tabWordColor");
  s.tabWordColor_webView =
      SkinManage::getColor("158cdbff").value_or(plat::Color()).withKey("tabWordColor_webView");
  // The blue of tabWordColor at alpha 0x55, a third opaque. What lies behind it shows through, so
  // the visible shade depends on the background.
  s.tabWordColor_Press =
      SkinManage::getColor("158cdb55").value_or(plat::Color()).withKey("tabWordColor_Press");
  // This entry and the next two are one blue at rising opacity: 0x55 is 85/255 or about 0.33, 0x88
  // is 136/255 or about 0.53, and 0xee is 238/255 or about 0.93.
  s.tabWordBanTouMingColor =
      SkinManage::getColor("158cdb55").value_or(plat::Color()).withKey("tabWordBanTouMingColor");
  s.tabWordBanTouMingFiveColor =
      SkinManage::getColor("158cdb88").value_or(plat::Color()).withKey("tabWordBanTouMingFiveColor");
  s.tabWordBanTouMingNineColor =
      SkinManage::getColor("158cdbee").value_or(plat::Color()).withKey("tabWordBanTouMingNineColor");
  s.mainCourseUserHourColor =
      SkinManage::getColor("158cdbff").value_or(plat::Color()).withKey("mainCourseUserHourColor");
  s.questionNumColor = SkinManage::getColor("158cdbff").value_or(plat::Color()).withKey("questionNumColor");
  // Plain text, so it has neither key nor alpha digits and is stored without passing through
  // getColor. The digits repeat those of questionNumColor above, and the two have to be edited
  // together to stay alike.
  s.questionIndexColor = "158cdb";
  s.qATimeColor = "59ab3c";
  s.qAMyCourseColor = SkinManage::getColor("2892d7ff").value_or(plat::Color()).withKey("qAMyCourseColor");
  // The text twin of qAMyCourseColor: the same 2892d7 without the ff of its alpha.
  s.qACatalogColor = "2892d7";
  s.myQADetailColor = SkinManage::getColor("e3f4ffff").value_or(plat::Color()).withKey("myQADetailColor");
  s.courseSegmentBgColor =
      SkinManage::getColor("158cdbff").value_or(plat::Color()).withKey("courseSegmentBgColor");
  // Alpha ee leaves this blue slightly translucent (238/255), unlike courseSegmentBgColor just
  // above, which is the same blue at full opacity.
  s.courseContinueBtnBgColor =
      SkinManage::getColor("158cdbee").value_or(plat::Color()).withKey("courseContinueBtnBgColor");
  // From here on the defaults are platform colours or six-digit numbers, with no text to parse and
  // so no fallback to supply.
  s.segbackgroundColor = named(plat::Color::whiteColor(), "segbackgroundColor");
  s.segunselectedColor = named(plat::Color::blackColor(), "segunselectedColor");
  s.segselectedColor = rgb(0x0093FA, "segselectedColor");
  s.navThemeTitleColor = rgb(0x333333, "navThemeTitleColor");
  // The month band and the answer button are deep enough for their white words to read on them.
  s.nefaqThemeViewHeadeViewBgColor = rgb(0x5E7A1E, "nefaqThemeViewHeadeViewBgColor");
  s.nefaqThemeViewHeadeViewMonthColor = named(plat::Color::whiteColor(), "nefaqThemeViewHeadeViewMonthColor");
  // Darkened to read on the white rows (#949494 stood at 3.03:1).
  s.nefaqThemeViewCellTimeColor = rgb(0x8F8F8F, "nefaqThemeViewCellTimeColor");
  s.nefaqThemeViewHeadeViewCountColor = rgb(0xE4F0B8, "nefaqThemeViewHeadeViewCountColor");
  s.myQAQuestionViewHeaderColor = rgb(0xBBD85A, "myQAQuestionViewHeaderColor");
  s.uiTablecellSperatorlineColor = rgb(0xCCCCCC, "uiTablecellSperatorlineColor");
  s.myQADetailViewAnswerBtn = rgb(0xC06A00, "myQADetailViewAnswerBtn");
  // The hours learned stand out from their line, deep enough to read on white.
  s.tranTableViewCellUserHourColor = rgb(0xB35A00, "tranTableViewCellUserHourColor");
  s.courseMainHeaderCurrentProgressColor =
      named(plat::Color::orangeColor(), "courseMainHeaderCurrentProgressColor");
  s.zuqStudyCourseLeftBtnColor = rgb(0x686F73, "zuqStudyCourseLeftBtnColor");
  // The grey 0x818181 (129 in each part) is also the default of downloadTitleColor and
  // elearningTableCellSubInfoColor. They are separate entries, so a skin can change one and leave
  // the others.
  s.downloadResourceSizeColor = rgb(0x818181, "downloadResourceSizeColor");
  s.elearningTableCellTitleColor = rgb(0x333333, "elearningTableCellTitleColor");
  s.elearningTableCellSubTitleColor = rgb(0x666666, "elearningTableCellSubTitleColor");
  s.elearningTableCellSubInfoColor = rgb(0x818181, "elearningTableCellSubInfoColor");
  s.elearningTableCellSepColor = rgb(0xE1E1E1, "elearningTableCellSepColor");
  // The five moduleChoose entries use the platform's named colours. Gray serves both the disabled
  // text and the separator, told apart only by key.
  s.moduleChooseTableViewEnableTextColor =
      named(plat::Color::blackColor(), "moduleChooseTableViewEnableTextColor");
  s.moduleChooseTableViewDisableTextColor =
      named(plat::Color::grayColor(), "moduleChooseTableViewDisableTextColor");
  s.moduleChooseTableViewCellHighlightColor =
      named(plat::Color::lightGrayColor(), "moduleChooseTableViewCellHighlightColor");
  s.moduleChooseTableViewCellUnHighlightColor =
      named(plat::Color::whiteColor(), "moduleChooseTableViewCellUnHighlightColor");
  s.moduleChooseTableViewSepColor = named(plat::Color::grayColor(), "moduleChooseTableViewSepColor");
  s.filterBtnNorBackgroundColor = named(plat::Color::whiteColor(), "filterBtnNorBackgroundColor");
  s.filterBtnSelBackgroundColor = rgb(0x1E96FE, "filterBtnSelBackgroundColor");
  s.filterBtnTextColor = named(plat::Color::whiteColor(), "filterBtnTextColor");
  s.courseMainTableViewHeaderBgColor = rgb(0xF1F1F1, "courseMainTableViewHeaderBgColor");
  s.courseMainTableViewHeaderTitleColor = rgb(0x777777, "courseMainTableViewHeaderTitleColor");
  s.courseMainTableViewTitleColor = rgb(0x777777, "courseMainTableViewTitleColor");
  s.courseMainTableViewDescColor = named(plat::Color::blackColor(), "courseMainTableViewDescColor");
  s.courseMainTableViewStepColor = named(plat::Color::whiteColor(), "courseMainTableViewStepColor");
  // The current page's dot is blue (55, 129, 212) and the others are white, so the pair counts on
  // a backdrop on which both show.
  s.topPageCurrentPageIndicatorTintColor = rgb(0x3781D4, "topPageCurrentPageIndicatorTintColor");
  s.topPageIndicatorTintColor = named(plat::Color::whiteColor(), "topPageIndicatorTintColor");
  // The tab pair runs opposite to the segment pair above: here the unselected state takes the blue
  // 0x0093FA and the selected one white, while segselectedColor is that same blue.
  s.topTabUnSelectColor = rgb(0x0093FA, "topTabUnSelectColor");
  s.topTabSelectedColor = named(plat::Color::whiteColor(), "topTabSelectedColor");
  return s;
}

// Lets code that holds only a property name reach the field: it finds the row and applies the
// member pointer to a scheme, as in scheme.*entry.color. The rows hold no colours themselves, so
// one table serves any number of schemes.
const std::vector<ColorSchemeEntry>& colorSchemeEntries() {
  // Each row sets exactly one of its two pointers, and a reader has to test which before using it.
  // The row for qATimeColor, for example, has a null colour pointer and is written through its
  // text pointer. The rows follow the field order of ColorScheme, which makes a missing one easy
  // to spot. The names are string literals, so their pointers stay valid for the whole run.
  static const std::vector<ColorSchemeEntry> entries = {
      {"downloadCancelBtnColor_S", &ColorScheme::downloadCancelBtnColor_S, nullptr},
      {"downloadCancelBtnColor_N", &ColorScheme::downloadCancelBtnColor_N, nullptr},
      {"downloadTitleColor", &ColorScheme::downloadTitleColor, nullptr},
      {"courseListSegColor", &ColorScheme::courseListSegColor, nullptr},
      {"trainLearningWordColor", &ColorScheme::trainLearningWordColor, nullptr},
      {"trainFinishedWordColor", &ColorScheme::trainFinishedWordColor, nullptr},
      {"courseProgressColor", &ColorScheme::courseProgressColor, nullptr},
      {"courseProgressBgColor", &ColorScheme::courseProgressBgColor, nullptr},
      {"rateColor", &ColorScheme::rateColor, nullptr},
      {"courseNameColor", &ColorScheme::courseNameColor, nullptr},
      {"courseWordColor", &ColorScheme::courseWordColor, nullptr},
      {"navTitleColor", &ColorScheme::navTitleColor, nullptr},
      {"tabWordColor", &ColorScheme::tabWordColor, nullptr},
      {"tabWordColor_webView", &ColorScheme::tabWordColor_webView, nullptr},
      {"tabWordColor_Press", &ColorScheme::tabWordColor_Press, nullptr},
      {"tabWordBanTouMingColor", &ColorScheme::tabWordBanTouMingColor, nullptr},
      {"tabWordBanTouMingFiveColor", &ColorScheme::tabWordBanTouMingFiveColor, nullptr},
      {"tabWordBanTouMingNineColor", &ColorScheme::tabWordBanTouMingNineColor, nullptr},
      {"mainCourseUserHourColor", &ColorScheme::mainCourseUserHourColor, nullptr},
      {"questionNumColor", &ColorScheme::questionNumColor, nullptr},
      {"questionIndexColor", nullptr, &ColorScheme::questionIndexColor},
      {"qATimeColor", nullptr, &ColorScheme::qATimeColor},
      {"qAMyCourseColor", &ColorScheme::qAMyCourseColor, nullptr},
      {"qACatalogColor", nullptr, &ColorScheme::qACatalogColor},
      {"myQADetailColor", &ColorScheme::myQADetailColor, nullptr},
      {"courseSegmentBgColor", &ColorScheme::courseSegmentBgColor, nullptr},
      {"courseContinueBtnBgColor", &ColorScheme::courseContinueBtnBgColor, nullptr},
      {"segbackgroundColor", &ColorScheme::segbackgroundColor, nullptr},
      {"segunselectedColor", &ColorScheme::segunselectedColor, nullptr},
      {"segselectedColor", &ColorScheme::segselectedColor, nullptr},
      {"navThemeTitleColor", &ColorScheme::navThemeTitleColor, nullptr},
      {"nefaqThemeViewHeadeViewBgColor", &ColorScheme::nefaqThemeViewHeadeViewBgColor, nullptr},
      {"nefaqThemeViewHeadeViewMonthColor", &ColorScheme::nefaqThemeViewHeadeViewMonthColor, nullptr},
      {"nefaqThemeViewCellTimeColor", &ColorScheme::nefaqThemeViewCellTimeColor, nullptr},
      {"nefaqThemeViewHeadeViewCountColor", &ColorScheme::nefaqThemeViewHeadeViewCountColor, nullptr},
      {"myQAQuestionViewHeaderColor", &ColorScheme::myQAQuestionViewHeaderColor, nullptr},
      {"uiTablecellSperatorlineColor", &ColorScheme::uiTablecellSperatorlineColor, nullptr},
      {"myQADetailViewAnswerBtn", &ColorScheme::myQADetailViewAnswerBtn, nullptr},
      {"tranTableViewCellUserHourColor", &ColorScheme::tranTableViewCellUserHourColor, nullptr},
      {"courseMainHeaderCurrentProgressColor", &ColorScheme::courseMainHeaderCurrentProgressColor, nullptr},
      {"zuqStudyCourseLeftBtnColor", &ColorScheme::zuqStudyCourseLeftBtnColor, nullptr},
      {"downloadResourceSizeColor", &ColorScheme::downloadResourceSizeColor, nullptr},
      {"elearningTableCellTitleColor", &ColorScheme::elearningTableCellTitleColor, nullptr},
      {"elearningTableCellSubTitleColor", &ColorScheme::elearningTableCellSubTitleColor, nullptr},
      {"elearningTableCellSubInfoColor", &ColorScheme::elearningTableCellSubInfoColor, nullptr},
      {"elearningTableCellSepColor", &ColorScheme::elearningTableCellSepColor, nullptr},
      {"moduleChooseTableViewEnableTextColor", &ColorScheme::moduleChooseTableViewEnableTextColor, nullptr},
      {"moduleChooseTableViewDisableTextColor", &ColorScheme::moduleChooseTableViewDisableTextColor, nullptr},
      {"moduleChooseTableViewCellHighlightColor", &ColorScheme::moduleChooseTableViewCellHighlightColor,
       nullptr},
      {"moduleChooseTableViewCellUnHighlightColor", &ColorScheme::moduleChooseTableViewCellUnHighlightColor,
       nullptr},
      {"moduleChooseTableViewSepColor", &ColorScheme::moduleChooseTableViewSepColor, nullptr},
      {"filterBtnNorBackgroundColor", &ColorScheme::filterBtnNorBackgroundColor, nullptr},
      {"filterBtnSelBackgroundColor", &ColorScheme::filterBtnSelBackgroundColor, nullptr},
      {"filterBtnTextColor", &ColorScheme::filterBtnTextColor, nullptr},
      {"courseMainTableViewHeaderBgColor", &ColorScheme::courseMainTableViewHeaderBgColor, nullptr},
      {"courseMainTableViewHeaderTitleColor", &ColorScheme::courseMainTableViewHeaderTitleColor, nullptr},
      {"courseMainTableViewTitleColor", &ColorScheme::courseMainTableViewTitleColor, nullptr},
      {"courseMainTableViewDescColor", &ColorScheme::courseMainTableViewDescColor, nullptr},
      {"courseMainTableViewStepColor", &ColorScheme::courseMainTableViewStepColor, nullptr},
      {"topPageCurrentPageIndicatorTintColor", &ColorScheme::topPageCurrentPageIndicatorTintColor, nullptr},
      {"topPageIndicatorTintColor", &ColorScheme::topPageIndicatorTintColor, nullptr},
      {"topTabUnSelectColor", &ColorScheme::topTabUnSelectColor, nullptr},
      {"topTabSelectedColor", &ColorScheme::topTabSelectedColor, nullptr},
  };
  // The static is built on the first call and shared by later ones, so the reference may be kept.
  return entries;
}
