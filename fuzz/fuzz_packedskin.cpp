// Feeds arbitrary bytes to the packed-skin reader. Whatever it accepts must survive a write and a
// second read unchanged, so a reader that misplaces an entry boundary is caught even when it does
// not crash.
#include "FuzzImages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    initFuzzQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    std::vector<PackedEntry> entries;
    try {
        entries = readPackedSkin(bytes);
    } catch (const SkinLoadError&) {
        return 0;
    }
    const std::vector<PackedEntry> again = readPackedSkin(writePackedSkin(entries));
    if (again.size() != entries.size())
        std::abort();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (again[i].name != entries[i].name || again[i].data != entries[i].data) {
            std::fprintf(stderr, "entry %zu changed in a write and read\n", i);
            std::abort();
        }
    }
    return 0;
}
