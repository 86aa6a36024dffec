#pragma once
// Registers the certification screen by class name.

void trainingAutheStartup();
