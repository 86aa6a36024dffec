#pragma once
// What the enrolment form shows for each field type code: the row's label and placeholder, the
// keyboard of a text row, the fixed option lists with their picker titles, and how a stored value
// reads on a row (the location row, dates "%@年%@月%@日").

#include <optional>
#include <string>
#include <vector>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/TextInput.h"

namespace enrollform {

inline constexpr LocalString kLocationLabel{"ls_enroll_location"};

struct OptionList {
  std::string title;
  std::vector<std::string> options;
};

// The placeholder of a choice or date row; empty for other codes.
std::string placeholderOf(int code);
// The placeholder of an empty free-text row.
inline constexpr LocalString kTextPlaceholder{"ls_enroll_fill_in"};
// The label: "所在地" for 4 to 6, else the field's own.
std::string labelOf(int code, const std::string& fieldName);
// Numbers and punctuation for 1, 2, 3 and 8; the default keyboard otherwise.
plat::KeyboardType keyboardOf(int code);
// The fixed list of 10, 11, 13, 14 and 15; nothing for other codes.
std::optional<OptionList> optionsOf(int code);

// The parts of a picker's or a stored value at each separator (one part without any).
std::vector<std::string> splitParts(const std::string& text, char separator);

// Province and district, with the city between them when there is one; empty without a province.
std::string locationText(const std::string& province, const std::string& city, const std::string& district);
// "yyyy-M-d" (or a "/Date(...)/" server text) as "%@年%@月%@日" with the parts as stored; empty
// for fewer than three parts.
std::string dateText(const std::string& value);

}  // namespace enrollform
