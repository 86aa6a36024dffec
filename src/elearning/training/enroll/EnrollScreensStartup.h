#pragma once
// Registers the enrolment screens with the class factory, so the screens that open them by
// class name (the train screen, the shell) get them.

void trainingEnrollStartup();
