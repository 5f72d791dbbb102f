#pragma once

#include <QByteArrayView>

// Plays a complete WAVE file image through the sound server and returns once it has been heard
// to its end (or at once, when there is no server or the image cannot be played): what the
// short-lived sound child does.
void playWaveImageToTheEnd(QByteArrayView image);
