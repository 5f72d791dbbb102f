#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <vector>

class QVariantAnimation;
class QWidget;

// The change of skin as the user sees it: each shown skinned window cross-fades from a picture of
// its old look to its new one, drawn inside the window itself, so no compositing manager is
// needed. Made before the new skin is applied (it pictures the old look then), played after. It
// plays on Qt's animation timer, so the program handles events meanwhile; a window that hides or
// goes while it plays takes its part of the cross-fade with it.
class SkinTransition final : public QObject {
    Q_OBJECT
public:
    // Pictures every visible, not minimised top-level window that has a skin provider, as it
    // shows now: a cross-fade still playing on it is pictured where it stands.
    SkinTransition();
    // Whatever still plays goes at once.
    ~SkinTransition() override;

    // Lays the cross-fade over the pictured windows that still show and starts it, then returns.
    // Nothing plays when no such window is left.
    void play();
    bool isPlaying() const;

signals:
    // The windows show their new look and nothing of the cross-fade is left. Not sent when the
    // transition is destroyed before its end.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFrame(qreal oldLookOpacity);
    // Takes the overlays away; the windows below them are drawn afresh.
    void removeOverlays();
    // Forgets the overlays whose windows went; ends the transition once none is left.
    void dropGoneOverlays();

    struct Scene {
        QPointer<QWidget> window;
        QPixmap before;
    };
    std::vector<Scene> m_scenes;
    std::vector<QPointer<QWidget>> m_overlays;
    QVariantAnimation* m_fade;
};
