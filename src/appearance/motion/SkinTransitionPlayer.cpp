#include "appearance/motion/SkinTransitionPlayer.h"

#include "appearance/TsSkinManager.h"
#include "appearance/motion/SkinTransition.h"

#include <utility>

SkinTransitionPlayer::SkinTransitionPlayer(TsSkinManager& manager)
    : QObject(&manager), m_manager(manager) {
    connect(&manager, &TsSkinManager::skinAboutToChange, this,
            &SkinTransitionPlayer::pictureOldLook);
    connect(&manager, &TsSkinManager::skinApplied, this, &SkinTransitionPlayer::playIntoNewLook);
}

SkinTransitionPlayer::~SkinTransitionPlayer() = default;

SkinTransitionPlayer& SkinTransitionPlayer::of(TsSkinManager& manager) {
    if (auto* player =
            manager.findChild<SkinTransitionPlayer*>(QString(), Qt::FindDirectChildrenOnly))
        return *player;
    return *new SkinTransitionPlayer(manager);
}

bool SkinTransitionPlayer::isPlaying() const {
    return m_transition != nullptr && m_transition->isPlaying();
}

// A transition still playing is pictured where it stands and goes; the new one takes up from
// there.
void SkinTransitionPlayer::pictureOldLook() {
    m_wasPlaying = isPlaying();
    std::unique_ptr<SkinTransition> transition;
    if (!m_manager.loading() && m_manager.AnimEffects.SkinChanging.Active)
        transition = std::make_unique<SkinTransition>();
    m_transition = std::move(transition);
    m_toPlay = m_transition.get();
    if (m_transition != nullptr)
        connect(m_transition.get(), &SkinTransition::finished, this,
                &SkinTransitionPlayer::finished);
    // While loading no skin is applied now, so the one that played has simply gone.
    if (m_manager.loading())
        playIntoNewLook();
}

// Windows that show while the skin changes see it change: from the picture of the old look into
// the new. At start-up the window is still hidden, so nothing plays.
void SkinTransitionPlayer::playIntoNewLook() {
    if (SkinTransition* transition = std::exchange(m_toPlay, nullptr))
        transition->play();
    if (std::exchange(m_wasPlaying, false) && !isPlaying())
        emit finished();
}
