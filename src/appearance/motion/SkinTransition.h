#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <vector>

// The change of skin as the user sees it: each shown skinned window cross-fades from a picture of
// its old look to its new one, drawn inside the window itself, so no compositing manager is
// needed. Made before the new skin is applied (it pictures the old look then), played after.
class SkinTransition final {
public:
    // Pictures every visible, not minimised top-level window that has a skin provider; an
    // inactive transition pictures none and plays nothing.
    explicit SkinTransition(bool active = true);
    ~SkinTransition();
    SkinTransition(const SkinTransition&) = delete;
    SkinTransition& operator=(const SkinTransition&) = delete;

    // Runs the cross-fade on the pictured windows for Motion::skinChangeMs and returns when it
    // has ended; no event is handled meanwhile. Nothing happens when no window was pictured.
    void play();

    // How many windows play.
    int windowCount() const { return int(m_scenes.size()); }

private:
    struct Scene {
        QPointer<QWidget> window;
        QPixmap before;
    };
    std::vector<Scene> m_scenes;
};
