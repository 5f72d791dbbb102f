// Feeds arbitrary bytes as Options.dat to a skin with a few small images, then paints every
// section it builds in every state at device pixel ratios 1 and 2: odd margins, state counts and
// percentages must neither crash the painter nor read outside an image.
#include "FuzzImages.h"

#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinPainter.h"

#include <QImage>
#include <QPainter>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    initFuzzQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<PackedEntry> entries = fuzzImages();
    entries.push_back({QStringLiteral("Options.dat"),
                       QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))});
    std::shared_ptr<const Skin> skin;
    try {
        skin = Skin::fromEntries(QStringLiteral("Fuzz"), entries);
    } catch (const SkinLoadError&) {
        return 0;
    }
    const QStringList names = skin->sectionNames();
    constexpr int maxPainted = 16; // keeps one input fast
    for (qsizetype i = 0; i < names.size() && i < maxPainted; ++i) {
        const SkinSection* section = skin->section(names[i]);
        if (!section)
            __builtin_trap(); // every listed name must be found
        for (const int dpr : {1, 2}) {
            QImage canvas(17 * dpr, 11 * dpr, QImage::Format_ARGB32_Premultiplied);
            canvas.setDevicePixelRatio(dpr);
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            for (const SkinState state : {SkinState::Normal, SkinState::Hot, SkinState::Pressed})
                paintSkinSection(painter, QRect(1, 1, 15, 9), *skin, *section, state);
            paintSkinSection(painter, QRect(0, 0, 2, 1), *skin, *section);
        }
    }
    return 0;
}
