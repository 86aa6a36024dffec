#pragma once
// What the train detail's files share: the analytics event of a user action and the check of the
// ids they bind into request paths.

#include <string>
#include <string_view>

namespace traindetail {

// "wendel_data_analytics_event" with {"operate_name", "operate_param"}, no caller.
void analytics(const std::string& name, const std::string& param);

// 1 to 19 decimal digits.
bool isDecimalId(std::string_view id);

}  // namespace traindetail
