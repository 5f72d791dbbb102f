#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct xcb_connection_t;

// Watches the whole screen of an X display for the first pixels any client draws, through the
// DAMAGE extension on the root window: damage to a viewable window is also reported to its
// ancestors, so nothing has to be known about the watched program's windows in advance, and
// nothing is missed between its window's creation and our noticing it.
//
// libxcb-damage is not among the project's packages, so the few requests are sent raw.
class FirstPaintWatch final {
public:
    // Connects to the display named by $DISPLAY; throws std::runtime_error when that fails or the
    // server lacks DAMAGE.
    FirstPaintWatch();
    ~FirstPaintWatch();
    FirstPaintWatch(const FirstPaintWatch&) = delete;
    FirstPaintWatch& operator=(const FirstPaintWatch&) = delete;

    // Forgets everything drawn so far: the next drawing anywhere is reported again.
    void arm();
    // Waits up to timeoutMs for the first drawing since arm(); returns CLOCK_MONOTONIC nanoseconds
    // of its arrival, or nothing on time-out.
    std::optional<std::int64_t> waitForPaint(int timeoutMs);
    // Drawings smaller than this many pixels are not counted (Wine draws small windows of its
    // own at every start).
    void setMinimumArea(int pixels) { m_minimumArea = pixels; }
    // Where the drawing last reported went ("WxH+X+Y"), to tell a window from a background.
    const std::string& lastArea() const { return m_lastArea; }

private:
    void sendDamageRequest(std::uint8_t minor, const void* body, std::size_t size, bool withReply);
    void createDamage();

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::uint32_t m_damage = 0;
    std::uint8_t m_firstEvent = 0;
    std::string m_lastArea;
    int m_minimumArea = 0;
};
