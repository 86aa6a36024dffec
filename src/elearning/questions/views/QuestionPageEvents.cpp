/*
 * Turns one engine notification into calls on the question page. readEngineEvent unpacks the name
 * and two parameters, and showEngineEvent picks the page operation by name; only the current
 * answer's marks also flow back into the engine.
 */
#include "elearning/questions/views/QuestionPageEvents.h"

#include "elearning/questions/engine/JWQuestionModel.h"
#include "elearning/questions/views/JWQuestionScrollView.h"

namespace question_page {

EngineEvent readEngineEvent(const plat::Value& userInfo) {
  // A name that is not a string becomes empty and so matches no branch below.
  const plat::Value& name = userInfo[JWQuestionModel::kEventNameKey];
  return {name.isString() ? name.stringValue() : std::string(),
          userInfo[std::string(JWQuestionModel::kEventParameterKey) + "1"],
          userInfo[std::string(JWQuestionModel::kEventParameterKey) + "2"]};
}

void showEngineEvent(const EngineEvent& event, JWQuestionModel& engine, JWQuestionScrollView& page,
                     const std::function<void(const std::string&)>& showMessage) {
  const std::string& name = event.name;
  const plat::Value& first = event.first;
  const bool hasItems = first.isArray() && !first.arrayItems().empty();
  if (name == "allViewUpdate") {
    page.webViewReloadHtml(first.boolValue() ? 9 : 0);
  } else if (name == "allExplainUpdate") {
    if (first.boolValue()) page.explainViewReadData(engine.getExplainData());
    page.webViewReloadHtml(0);
    page.setCommitBtnHidden(true);
    page.setAllOptionViewClick(false);
  } else if (name == "selectAnswerUpdate") {
    if (hasItems) page.updateSelectAnswerImageView(first, true);
  } else if (name == "currentAnswerUpdate") {
    if (!hasItems) return;
    // Each marked option is handed over in a call of its own, with its index texts as one array.
    for (const auto& option : page.updateCurrentAnswerYetSelectImageView(first, true)) {
      plat::Value pair = plat::Value::array();
      for (const auto& text : option->optionIndexArray())
        pair.push_back(text);
      engine.setCurrentAnswerSelectArray(pair, false);
    }
  } else if (name == "trueOrFlaseImageUpdate") {
    // An empty list must stop here: the page treats a used-up list as "right" and would mark every
    // stem right.
    if (hasItems) page.updateAllExplainViewTrueOrFlaseImage(first);
  } else if (name == "showWaitView") {
    if (first.boolValue() && event.second.isString() && showMessage) showMessage(event.second.stringValue());
  }
}

}  // namespace question_page
