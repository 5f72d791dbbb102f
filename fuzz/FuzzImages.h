#pragma once

#include "appearance/skin/PackedSkin.h"

#include <vector>

// Sets up Qt for decoding and painting (offscreen; the JPEG decoder is a plugin).
void initFuzzQt();

// Small images under the names the test fixture's Options.dat uses, so option texts mutated from
// it still reach the image keys, the nine-slice border and the pattern tiling.
const std::vector<PackedEntry>& fuzzImages();
