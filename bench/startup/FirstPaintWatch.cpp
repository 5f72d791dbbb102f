#include "FirstPaintWatch.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <stdexcept>
#include <sys/uio.h>

namespace {
xcb_extension_t damageExtension = {"DAMAGE", 0};

enum DamageMinor : std::uint8_t { QueryVersion = 0, Create = 1, Subtract = 3 };
// Events only when the damaged box grows, each carrying the box: the first one after arm() is
// the first drawing and says where it went.
constexpr std::uint8_t reportBoundingBox = 2;

struct [[gnu::packed]] RequestHeader {
    std::uint8_t major = 0; // both filled in by xcb
    std::uint8_t minor = 0;
    std::uint16_t length = 0;
};

struct [[gnu::packed]] DamageNotifyEvent {
    std::uint8_t type;
    std::uint8_t level;
    std::uint16_t sequence;
    std::uint32_t drawable;
    std::uint32_t damage;
    std::uint32_t timestamp;
    std::int16_t x, y;
    std::uint16_t width, height;
    std::int16_t geometryX, geometryY;
    std::uint16_t geometryWidth, geometryHeight;
};

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}
} // namespace

FirstPaintWatch::FirstPaintWatch() {
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection) != 0)
        throw std::runtime_error("cannot connect to the X display $DISPLAY");
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_connection, &damageExtension);
    if (ext == nullptr || ext->present == 0)
        throw std::runtime_error("the X server has no DAMAGE extension");
    m_firstEvent = ext->first_event;
    // The server refuses every other DAMAGE request until the client has said its version.
    const std::uint32_t version[2] = {1, 1};
    sendDamageRequest(QueryVersion, version, sizeof version, true);
}

FirstPaintWatch::~FirstPaintWatch() {
    // The server frees the damage object with the connection.
    xcb_disconnect(m_connection);
}

void FirstPaintWatch::sendDamageRequest(std::uint8_t minor, const void* body, std::size_t size,
                                        bool withReply) {
    RequestHeader header;
    iovec parts[4];
    parts[2].iov_base = &header;
    parts[2].iov_len = sizeof header;
    parts[3].iov_base = const_cast<void*>(body);
    parts[3].iov_len = size; // every body here is a whole number of 4-byte units
    xcb_protocol_request_t request{2, &damageExtension, minor, std::uint8_t(withReply ? 0 : 1)};
    const unsigned sequence =
        xcb_send_request(m_connection, withReply ? 0 : XCB_REQUEST_CHECKED, parts + 2, &request);
    xcb_generic_error_t* error = nullptr;
    if (withReply) {
        std::free(xcb_wait_for_reply(m_connection, sequence, &error));
    } else {
        error = xcb_request_check(m_connection, xcb_void_cookie_t{sequence});
    }
    if (error != nullptr) {
        std::free(error);
        throw std::runtime_error("a DAMAGE request failed");
    }
}

void FirstPaintWatch::createDamage() {
    m_damage = xcb_generate_id(m_connection);
    struct [[gnu::packed]] {
        std::uint32_t damage, drawable;
        std::uint8_t level, pad[3];
    } body{m_damage, m_root, reportBoundingBox, {}};
    sendDamageRequest(Create, &body, sizeof body, false);
}

void FirstPaintWatch::arm() {
    if (m_damage == 0)
        createDamage();
    // A new damage object starts out holding its whole window, so it is emptied before use.
    // The checked request is a round trip: every event sent before it is in our queue by now
    // and can be thrown away.
    const std::uint32_t body[3] = {m_damage, 0, 0}; // no repair region: all of it
    sendDamageRequest(Subtract, body, sizeof body, false);
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        std::free(event);
}

std::optional<std::int64_t> FirstPaintWatch::waitForPaint(int timeoutMs) {
    const std::int64_t deadline = monotonicNs() + std::int64_t(timeoutMs) * 1'000'000;
    const int fd = xcb_get_file_descriptor(m_connection);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const std::int64_t arrived = monotonicNs();
            bool ours = false;
            if ((event->response_type & 0x7f) == m_firstEvent) {
                DamageNotifyEvent notify;
                std::memcpy(&notify, event, sizeof notify);
                ours = notify.damage == m_damage &&
                       int(notify.width) * int(notify.height) >= m_minimumArea;
                m_lastArea = std::to_string(notify.width) + "x" + std::to_string(notify.height) +
                             "+" + std::to_string(notify.x) + "+" + std::to_string(notify.y);
            }
            std::free(event);
            if (ours)
                return arrived;
        }
        if (xcb_connection_has_error(m_connection) != 0)
            throw std::runtime_error("lost the X connection");
        const std::int64_t left = deadline - monotonicNs();
        if (left <= 0)
            return std::nullopt;
        pollfd watched{fd, POLLIN, 0};
        if (poll(&watched, 1, int(left / 1'000'000) + 1) < 0 && errno != EINTR)
            throw std::runtime_error("poll failed");
    }
}
