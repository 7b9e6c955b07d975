#pragma once

#include <string>
#include <vector>

struct Sample {
    double wallMs = 0;
    double peakRssMb = 0;
};

// Runs a program (arguments[0], UTF-8) to its end with the offscreen platform
// (on Windows the benchmark's own), no service settings in its environment
// and its diagnostics discarded, and measures the wall time from the start to
// its end and its peak resident memory. Exits the benchmark with a message
// when the program cannot be started or does not exit cleanly.
Sample runOnce(const std::vector<std::string>& arguments);
