#include "appearance/SkinWiring.h"

#include "appearance/TsSkinManager.h"
#include "appearance/motion/SkinTransitionPlayer.h"
#include "appearance/style/TsSkinStyle.h"

#include <QPointer>

namespace {
// The style's tie to the manager it follows; the connections go with it.
class SkinFeed final : public QObject {
public:
    SkinFeed(TsSkinManager* manager, TsSkinStyle& style) : QObject(&style), m_manager(manager) {}
    TsSkinManager* manager() const { return m_manager; }

private:
    QPointer<TsSkinManager> m_manager;
};

SkinFeed* feedOf(const TsSkinStyle& style) {
    for (QObject* child : style.children())
        if (auto* feed = dynamic_cast<SkinFeed*>(child))
            return feed;
    return nullptr;
}
} // namespace

void paintSkinsOf(TsSkinManager* manager, TsSkinStyle& style) {
    SkinFeed* feed = feedOf(style);
    if (manager == (feed != nullptr ? feed->manager() : nullptr))
        return;
    delete feed;
    if (manager == nullptr) {
        style.forgetSkin();
        return;
    }
    feed = new SkinFeed(manager, style);
    QObject::connect(manager, &TsSkinManager::skinApplied, feed,
                     [manager, &style] { style.setSkin(manager->skin()); });
    QObject::connect(manager, &QObject::destroyed, feed, [&style] { style.forgetSkin(); });
    // The transition pictures the windows after the style has taken the new skin.
    SkinTransitionPlayer::of(*manager);
    style.setSkin(manager->skin());
}
