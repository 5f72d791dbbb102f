#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class Skin;
class SkinTransition;

// The skin engine's manager: holds the built-in skins, selects a skin by name and says when a
// skin was applied. The skin style it is handed to (TsSkinStyle::setManager) passes the skin on to
// the controls and windows it draws.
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
        // The transition from the old look to the new while skinned windows show.
        struct {
            bool Active = true;
        } SkinChanging;
    } AnimEffects;

    const QString& SkinName() const { return m_skinName; }
    // Selects and applies a skin; see TsSkinManager.cpp for the order of the lookup. The
    // transition, if one plays, goes on after the call has returned.
    void setSkinName(const QString& value);
    // Whether the transition into the skin in force still plays on a shown window.
    bool transitionPlaying() const;

    const std::shared_ptr<const Skin>& skin() const { return m_skin; }

    // While loading, a selected skin is only loaded; EndLoading applies it.
    void BeginLoading() { m_loading = true; }
    void EndLoading();

    // The three built-in skins, unpacked from the executable's resources.
    static std::vector<TsStoredSkin> builtInSkins();
    // Where skins of the user's own are looked for on this platform.
    static QString defaultSkinDirectory();

signals:
    void skinApplied();
    // The transition has ended, or went without another one taking its place: every window
    // shows the skin in force.
    void transitionFinished();

private:
    std::shared_ptr<const Skin> loadSkin(const QString& name);
    std::shared_ptr<const Skin> builtInSkin(const TsStoredSkin& stored);
    std::shared_ptr<const Skin> userSkin(std::shared_ptr<const Skin> skin);
    // Says that the skin in force was applied, then plays the transition if given.
    void applySkin(SkinTransition* transition = nullptr);

    QString m_skinName;
    std::shared_ptr<const Skin> m_skin;
    QByteArray m_skinData; // the stored bytes the built-in skin in force was unpacked from
    bool m_loading = false;
    // The last transition, kept until the next change of skin; it plays after setSkinName.
    std::unique_ptr<SkinTransition> m_transition;
};
