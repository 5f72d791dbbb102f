#pragma once

#include <QObject>
#include <memory>

class SkinTransition;
class TsSkinManager;

// Shows each change of the manager's skin on the windows that show (SkinTransition): pictures
// them when the skin is about to change, cross-fades into the new look once it was applied. It
// lives as long as the manager (its child), and the last transition with it.
class SkinTransitionPlayer final : public QObject {
    Q_OBJECT
public:
    explicit SkinTransitionPlayer(TsSkinManager& manager);
    ~SkinTransitionPlayer() override;

    // The manager's player, made at its first asking; its transitions play after whatever
    // followed the manager's skinApplied before.
    static SkinTransitionPlayer& of(TsSkinManager& manager);

    // Whether the transition into the skin in force still plays on a shown window.
    bool isPlaying() const;

signals:
    // The transition has ended, or went without another one taking its place: every window
    // shows the skin in force.
    void finished();

private:
    void pictureOldLook();
    void playIntoNewLook();

    TsSkinManager& m_manager;
    // The last transition, kept until the next change of skin.
    std::unique_ptr<SkinTransition> m_transition;
    // Pictured, not yet played: it plays when the skin was applied.
    SkinTransition* m_toPlay = nullptr;
    bool m_wasPlaying = false;
};
