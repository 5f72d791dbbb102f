#include "desktop/WavePlayer.h"

#include <windows.h>

#include <mmsystem.h>

void playWaveImage(QByteArrayView image) {
    // Asynchronous and from memory: winmm reads the image while it plays and stops a sound
    // still playing. A missing device only makes the call fail, which is silence.
    PlaySoundW(reinterpret_cast<LPCWSTR>(image.data()), nullptr, SND_MEMORY | SND_ASYNC);
}
