#pragma once
// Making question texts safe to place in the question pages.
//
// Stems, options, answers and explanations are HTML written by whoever edits the question bank,
// and the pages show them in web views on the learner's device. Only text and formatting survive:
// the elements p, br, span, div, font, b, i, u, sub, sup, strong, em, table, thead, tbody, tr, th,
// td, ul, ol, li and img, with the attributes style, color, size, face, align, valign, width,
// height, border, colspan, rowspan, bgcolor, alt and src. Scripts, styles, frames, objects,
// embeds, forms' controls, links to other documents, meta and base elements go with what they
// hold; any other element is unwrapped (its content stays). An image keeps its address only when
// it is http(s), a data:image address, or a file inside the question-image cache of the sandbox
// (Library/Caches/questionImg); a style that loads anything (url(...), expression, @import) is
// dropped.

#include <string>
#include <string_view>

namespace question_html {

std::string sanitize(std::string_view html);

// The learner's own text as page text or an attribute value (the platform's HTML escape).
std::string escapeText(std::string_view text);

}  // namespace question_html
