#pragma once
// The account screens' start-up step, made once by the process entry (and by tests) after the
// common UI's: registers the sign-in screen by its class name (the start screen creates it by
// that name) and the layout resources "LoginController" and "LoginAuthCodeViewController".
void elearningLoginStartup();
