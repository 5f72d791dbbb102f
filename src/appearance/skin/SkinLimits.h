#pragma once

#include <QtGlobal>

// What one skin may hold: a skin is a file a user downloaded, and these keep a hostile one from
// taking memory and time without bound.
namespace SkinLimits {

// PARENTCLASS chains longer than this are refused (they are cycles or mistakes).
inline constexpr int maxParentDepth = 32;
// Decoded images larger than this are refused before their pixels are allocated.
inline constexpr int maxImageSide = 8192;
inline constexpr qint64 maxImagePixels = 16 * 1024 * 1024;
// All images of one skin together: 64 MiB of decoded pixels. Their sizes are read from the
// image headers and added up before any image is decoded.
inline constexpr qint64 maxSkinPixels = 16 * 1024 * 1024;
// A progressive JPEG holds about ten scans; each one costs a pass over the whole image.
inline constexpr int maxJpegScans = 100;

} // namespace SkinLimits
