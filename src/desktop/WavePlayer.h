#pragma once

#include <QByteArrayView>

// Starts playing a complete WAVE file image in the background and returns at once; a sound
// still playing stops for the new one. The bytes are read while the sound plays, so they must
// stay valid and unchanged until the program ends. Without a sound device or sound server
// nothing plays; at most one line on stderr says why.
void playWaveImage(QByteArrayView image);
