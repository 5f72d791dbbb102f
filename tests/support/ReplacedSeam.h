#pragma once

#include <functional>
#include <utility>

// A test's answer in a seam's place (the clock, the compositing probe, a dialog's answer) for as
// long as this lives; the real answer comes back when it goes. Made from the seam's setter:
//     const ReplacedSeam clock(&Clock::setSource, [this] { return m_now; });
template <typename Answer> class ReplacedSeam final {
public:
    using Setter = void (*)(std::function<Answer()>);

    ReplacedSeam(Setter set, std::function<Answer()> answer) : m_set(set) {
        m_set(std::move(answer));
    }
    ~ReplacedSeam() { m_set({}); }
    ReplacedSeam(const ReplacedSeam&) = delete;
    ReplacedSeam& operator=(const ReplacedSeam&) = delete;

private:
    Setter m_set;
};

template <typename Answer, typename Replacement>
ReplacedSeam(void (*)(std::function<Answer()>), Replacement) -> ReplacedSeam<Answer>;
