#pragma once

#include <QByteArrayView>

#include <optional>

// What a player needs from a WAVE file image: the PCM format and the samples, still inside the
// image (nothing is copied or converted).
struct PcmWave final {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QByteArrayView samples;
};

// Reads the "fmt " and "data" chunks of a RIFF/WAVE image. Nothing for anything but 8- or
// 16-bit integer PCM with one or two channels; a data chunk that runs past the end of the image
// is cut to what is there, never read beyond it.
std::optional<PcmWave> readPcmWave(QByteArrayView image);
