#pragma once

#include <functional>
#include <utility>

// What the program asks of the world (the time, the window system) through a function that tests
// may replace; while none is set, or after an empty one, the real answer comes.
template <typename T> class TestSeam final {
public:
    explicit TestSeam(T (*real)()) : m_real(real) {}

    T operator()() const { return m_replacement ? m_replacement() : m_real(); }
    void replace(std::function<T()> replacement) { m_replacement = std::move(replacement); }

private:
    T (*m_real)();
    std::function<T()> m_replacement;
};
