#pragma once
// The pairs of the net benchmark program.

void registerJsonMapping();
void registerHttpRoundTrip();
