#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class Skin;

// The skin engine's manager: holds the built-in skins, selects a skin by name and says when a
// skin is about to change and when it was applied. Others follow it (appearance/SkinWiring.h):
// the skin style paints each skin it applies, the skin transition shows the change.
class TsSkinManager final : public QObject {
    Q_OBJECT
public:
    struct TsStoredSkin {
        QString Name;
        QByteArray Data; // packed skin
    };

    explicit TsSkinManager(QObject* parent);
    ~TsSkinManager() override;

    std::vector<TsStoredSkin> InternalSkins;
    QString SkinDirectory;
    struct TacAnimEffects {
        // The transition from the old look to the new while skinned windows show
        // (SkinTransitionPlayer).
        struct {
            bool Active = true;
        } SkinChanging;
    } AnimEffects;

    const QString& SkinName() const { return m_skinName; }
    // Selects and applies a skin; see TsSkinManager.cpp for the order of the lookup.
    void setSkinName(const QString& value);

    const std::shared_ptr<const Skin>& skin() const { return m_skin; }

    // While loading, a selected skin is only loaded; EndLoading applies it.
    void BeginLoading() { m_loading = true; }
    void EndLoading();
    bool loading() const { return m_loading; }

    // The three built-in skins, unpacked from the executable's resources.
    static std::vector<TsStoredSkin> builtInSkins();
    // Where skins of the user's own are looked for on this platform.
    static QString defaultSkinDirectory();

signals:
    // setSkinName begins: the skin in force still shows. While loading, no skinApplied follows.
    void skinAboutToChange();
    void skinApplied();

private:
    std::shared_ptr<const Skin> loadSkin(const QString& name);
    std::shared_ptr<const Skin> builtInSkin(const TsStoredSkin& stored);
    std::shared_ptr<const Skin> userSkin(std::shared_ptr<const Skin> skin);

    QString m_skinName;
    std::shared_ptr<const Skin> m_skin;
    QByteArray m_skinData; // the stored bytes the built-in skin in force was unpacked from
    bool m_loading = false;
};
