#include "desktop/PcmWave.h"
#include "desktop/WavePlayer.h"

#include "desktop/posix/PulseWavePlayer.h"

#include "desktop/posix/PulseLibrary.h"
#include "desktop/posix/SoundServer.h"
#include "platform/Diagnostics.h"

#include <QString>
#include <algorithm>
#include <clocale>
#include <cstdint>
#include <locale.h>

namespace {

// Set with the first sound, before the sound thread starts.
const PulseLibrary* pa = nullptr;

// Plays through the sound server (PulseAudio, or PipeWire's PulseAudio service) on a thread of
// its own. The thread starts with the first sound; connecting, writing and draining all happen
// there, so the UI thread only hands over the samples. Once a sound has ended the thread sleeps
// in poll() with nothing to wake it.
class PulseWavePlayer final {
public:
    static PulseWavePlayer& instance() {
        static PulseWavePlayer player;
        return player;
    }

    void play(const PcmWave& wave) {
        if (!startLoop())
            return;
        pa->pa_threaded_mainloop_lock(m_loop);
        m_pending = wave;
        m_hasPending = true;
        pa->pa_mainloop_api_once(pa->pa_threaded_mainloop_get_api(m_loop),
                                 &PulseWavePlayer::onRequest, this);
        pa->pa_threaded_mainloop_unlock(m_loop);
    }

    // Returns once the sound handed over last has ended, or has turned out not to play.
    void waitUntilSilent() {
        if (m_loop == nullptr)
            return;
        pa->pa_threaded_mainloop_lock(m_loop);
        while (m_hasPending || m_stream != nullptr)
            pa->pa_threaded_mainloop_wait(m_loop);
        pa->pa_threaded_mainloop_unlock(m_loop);
    }

    PulseWavePlayer(const PulseWavePlayer&) = delete;
    PulseWavePlayer& operator=(const PulseWavePlayer&) = delete;

    ~PulseWavePlayer() {
        if (m_loop == nullptr)
            return;
        pa->pa_threaded_mainloop_stop(m_loop);
        dropStream();
        if (m_context != nullptr) {
            pa->pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa->pa_context_disconnect(m_context);
            pa->pa_context_unref(m_context);
        }
        pa->pa_threaded_mainloop_free(m_loop);
    }

private:
    PulseWavePlayer() = default;

    bool startLoop() {
        if (m_loop != nullptr)
            return true;
        if (pa == nullptr && (pa = pulseLibrary()) == nullptr) {
            reportOnce("libpulse.so.0 cannot be loaded");
            return false;
        }
        m_loop = pa->pa_threaded_mainloop_new();
        if (m_loop != nullptr && pa->pa_threaded_mainloop_start(m_loop) == 0)
            return true;
        if (m_loop != nullptr)
            pa->pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
        reportOnce("cannot start the sound thread");
        return false;
    }

    // Everything below runs on the sound thread.

    static void onRequest(pa_mainloop_api*, void* self) {
        static_cast<PulseWavePlayer*>(self)->serveRequest();
    }

    void serveRequest() {
        if (m_context == nullptr) {
            connect();
            return; // the stream starts once the connection is ready
        }
        if (pa->pa_context_get_state(m_context) == PA_CONTEXT_READY)
            startStream();
    }

    void connect() {
        m_context = pa->pa_context_new(pa->pa_threaded_mainloop_get_api(m_loop), "Kvaltor");
        if (m_context == nullptr) {
            reportOnce("cannot reach the sound server");
            return;
        }
        pa->pa_context_set_state_callback(m_context, &PulseWavePlayer::onContextState, this);
        // No autospawn: starting a server is the desktop's business, and a failed spawn costs
        // time. A missing server ends up in onContextState as a failure.
        // A refusal may already have gone through onContextState.
        if (pa->pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 &&
            m_context != nullptr)
            contextFailed();
    }

    static void onContextState(pa_context* context, void* self) {
        auto* player = static_cast<PulseWavePlayer*>(self);
        switch (pa->pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            player->startStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            player->contextFailed();
            break;
        default:
            break;
        }
    }

    // Without a server the sound is left out; a later sound tries to connect again, quietly.
    // Where no server is meant to be, that is the normal case and says nothing.
    void contextFailed() {
        if (soundServerExpected())
            reportOnce(englishError(pa->pa_context_errno(m_context)));
        dropStream();
        pa->pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa->pa_context_disconnect(m_context);
        pa->pa_context_unref(m_context);
        m_context = nullptr;
        m_hasPending = false;
        pa->pa_threaded_mainloop_signal(m_loop, 0);
    }

    // The program's other diagnostics are in English; the client library would translate its
    // message to the language of the user's locale.
    static const char* englishError(int error) {
        const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
        if (english == locale_t(0))
            return pa->pa_strerror(error);
        const locale_t previous = ::uselocale(english);
        const char* message = pa->pa_strerror(error);
        ::uselocale(previous);
        ::freelocale(english);
        return message;
    }

    void startStream() {
        if (!m_hasPending)
            return;
        m_hasPending = false;
        pa->pa_threaded_mainloop_signal(m_loop, 0); // a stream that cannot start ends the wait
        dropStream();                               // a new sound replaces one still playing
        const pa_sample_spec spec{m_pending.bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE,
                                  std::uint32_t(m_pending.sampleRate),
                                  std::uint8_t(m_pending.channels)};
        if (pa->pa_sample_spec_valid(&spec) == 0)
            return;
        m_stream = pa->pa_stream_new(m_context, "Kvaltor", &spec, nullptr);
        if (m_stream == nullptr)
            return;
        m_playing = m_pending.samples;
        pa->pa_stream_set_state_callback(m_stream, &PulseWavePlayer::onStreamState, this);
        pa->pa_stream_set_write_callback(m_stream, &PulseWavePlayer::onWritable, this);
        if (pa->pa_stream_connect_playback(m_stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr,
                                           nullptr) < 0)
            dropStream();
    }

    static void onStreamState(pa_stream* stream, void* self) {
        // No sink, or the server took the stream away: that sound is silent.
        if (pa->pa_stream_get_state(stream) == PA_STREAM_FAILED)
            static_cast<PulseWavePlayer*>(self)->dropStream();
    }

    static void onWritable(pa_stream* stream, std::size_t wanted, void* self) {
        auto* player = static_cast<PulseWavePlayer*>(self);
        const auto part = std::min<qsizetype>(qsizetype(wanted), player->m_playing.size());
        if (part > 0) {
            // With a free callback the server library takes the bytes where they lie.
            pa->pa_stream_write(stream, player->m_playing.data(), std::size_t(part), &keepBytes, 0,
                                PA_SEEK_RELATIVE);
            player->m_playing = player->m_playing.sliced(part);
        }
        if (player->m_playing.isEmpty()) {
            pa->pa_stream_set_write_callback(stream, nullptr, nullptr);
            pa_operation* drain = pa->pa_stream_drain(stream, &PulseWavePlayer::onDrained, self);
            if (drain != nullptr)
                pa->pa_operation_unref(drain);
        }
    }

    static void keepBytes(void*) {} // the samples belong to the executable's image

    static void onDrained(pa_stream* stream, int, void* self) {
        auto* player = static_cast<PulseWavePlayer*>(self);
        if (stream == player->m_stream)
            player->dropStream();
    }

    void dropStream() {
        if (m_stream == nullptr)
            return;
        pa->pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa->pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa->pa_stream_disconnect(m_stream);
        pa->pa_stream_unref(m_stream);
        m_stream = nullptr;
        m_playing = {};
        pa->pa_threaded_mainloop_signal(m_loop, 0);
    }

    void reportOnce(const char* why) {
        if (m_reported)
            return;
        m_reported = true;
        diagnose(QStringLiteral("no sound: ") + QString::fromLocal8Bit(why));
    }

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    PcmWave m_pending;
    bool m_hasPending = false;
    QByteArrayView m_playing;
    bool m_reported = false;
};

} // namespace

void playWaveImage(QByteArrayView image) {
    if (const std::optional<PcmWave> wave = readPcmWave(image))
        PulseWavePlayer::instance().play(*wave);
}

void playWaveImageToTheEnd(QByteArrayView image) {
    playWaveImage(image);
    PulseWavePlayer::instance().waitUntilSilent();
}
