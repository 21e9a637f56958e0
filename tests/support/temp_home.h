#pragma once
// Every test program runs with HOME and XDG_DATA_HOME pointing at a fresh temporary folder,
// so no test ever reads or writes the real user folder; each also draws with one software
// rasterizer thread and two picture-decoding workers unless the environment sets them.

#include <string>

// The temporary home folder of this test program (ends without "/").
const std::string& TestHome();

// A fresh, empty temporary folder below the test home.
std::string MakeTempDir(const std::string& tag);
