#pragma once
// Questions about the device's capture and audio hardware, and handing phone numbers and mail
// addresses to the system.

#include <optional>
#include <string>

// Whether recording may go ahead: false once the user denied the microphone. A user not asked yet
// is asked here; until their answer is known the answer is true.
bool zxu_canRecord();
// Whether the audio route's outputs include wired headphones (other ports answer false).
bool zxu_isHeadsetPluggedIn();
// False only when video capture is denied; true when granted, undetermined or restricted, and
// where the system has no authorisation query.
bool zxu_canAccessCamera();

// Each opens "<scheme>://" followed by the text percent-escaped for an address (the text as it
// is when it already starts with the scheme): "tel://", "sms://", "mailto://". False without
// text, for an address shorter than 7 characters ("tel://" alone), and when the application
// cannot open it (logged at debug level).
bool zxu_dialPhone(const std::optional<std::string>& number);
bool zxu_sendSMS(const std::optional<std::string>& number);
bool zxu_sendEMail(const std::optional<std::string>& address);
