#pragma once
// Registers the enrolment form with the class factory, so the train screen that opens it by
// class name gets it. The notes screen is made by its opener, never by name.

void trainingEnrollStartup();
