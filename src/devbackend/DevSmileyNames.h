#pragma once
// The shipped smileys' names by their wire code ("sys:0" for the first face of the "sys" group),
// so that a page the service draws from kept lines reads a face as the chat's field shows it:
// "[微笑]" where the line holds "[sys:0]".

#include <string>

namespace DevSmileyNames {

// `text` with every bracketed code of a shipped smiley replaced by its bracketed name in the
// language `lang` names ("zh…" Chinese, "id…" Indonesian, anything else English); a bracket that
// names no shipped smiley stays as written.
std::string named(const std::string& text, const std::string& lang);

}  // namespace DevSmileyNames
