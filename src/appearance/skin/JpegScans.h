#pragma once

#include <QByteArrayView>

// How many scans (start-of-scan markers) a JPEG stream holds, counting no further than
// stopAfter + 1. A progressive decoder works through the whole image once per scan, so a small
// file whose last scan repeats thousands of times takes minutes: the count bounds that work
// before decoding. Reads the marker structure only, in one pass; what is not a JPEG stream
// counts 0 and is left to the decoder to refuse.
int jpegScanCount(QByteArrayView data, int stopAfter);
