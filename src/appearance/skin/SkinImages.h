#pragma once

#include "appearance/skin/PackedSkin.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <vector>

// The images of a skin: which of its entries are images, and their decoding within the limits
// of SkinLimits.h (maxImageSide, maxImagePixels, maxSkinPixels, maxJpegScans). Each throws
// SkinLoadError with a message that names the skin and the image.

// The decoder for an entry, chosen by its name: "BMP", "PNG" or "JPEG"; nullptr for an entry that
// is no image. A PNG named .bmp is then an error rather than a guess.
const char* skinImageFormat(const QString& name);

// Decodes the image entries, keyed by their names in upper case, refusing a skin whose images
// would together take more than maxSkinPixels before any of them is decoded (by the sizes in
// their headers), and again while decoding for an image whose header did not say.
QHash<QString, QImage> decodeSkinImages(const QString& skinName,
                                        const std::vector<const PackedEntry*>& entries);
