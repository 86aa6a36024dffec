#pragma once
// The question asked before content goes to a chosen recipient: "CellHandler_make_sure_send_to"
// with the recipient's name, a cancel button and the confirm button at index 1. `answer` gets
// whether the user confirmed.

#include <functional>
#include <string>

void showSendConfirmation(const std::string& recipientName, std::function<void(bool confirmed)> answer);
