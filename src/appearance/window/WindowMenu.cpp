#include "appearance/window/WindowMenu.h"

#include "appearance/TsSkinManager.h"
#include "appearance/window/AfterMenu.h"
#include "appearance/window/ColumnMenu.h"
#include "appearance/window/SkinList.h"
#include "platform/ErrorBox.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPointer>

namespace {
constexpr int skinsPerColumn = 20;

QMenu* buildSkinList(QMenu* parent, TsSkinManager* manager) {
    auto* list =
        new ColumnMenu(QStringLiteral("Rendelkezésreálló felület"), skinsPerColumn, parent);
    list->setObjectName(WindowMenuNames::skinList);
    auto* group = new QActionGroup(list);
    group->setExclusive(true);
    QStringList builtIn;
    for (const TsSkinManager::TsStoredSkin& stored : manager->InternalSkins)
        builtIn.append(stored.Name);
    const QPointer<TsSkinManager> guarded(manager);
    bool marked = false;
    const QStringList names =
        availableSkinNames(builtIn, manager->SkinDirectory).mid(0, MaxListedSkins);
    for (const QString& name : names) {
        QAction* item = list->addAction(skinItemCaption(name));
        // The caption is made for showing; the name to choose is kept as it is.
        item->setData(name);
        item->setCheckable(true);
        group->addAction(item);
        // Radio items hold one mark: a name listed twice marks its first place.
        if (!marked && name == manager->SkinName()) {
            item->setChecked(true);
            marked = true;
        }
        connectAfterMenu(item, manager, [guarded, name] {
            if (guarded)
                ErrorBox::guarded([&] { guarded->setSkinName(name); });
        });
    }
    return list;
}
} // namespace

QMenu* buildWindowMenu(QWidget* window, TsSkinManager* manager,
                       const WindowMenuCommands& commands) {
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("WindowMenu"));
    if (manager != nullptr) {
        menu->addMenu(buildSkinList(menu, manager));
        menu->addSeparator();
    }
    if (commands.addOwnItems) {
        commands.addOwnItems(menu);
        menu->addSeparator();
    }
    auto command = [menu](const QString& caption, const QString& name,
                          const std::function<void()>& run) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setEnabled(bool(run));
        if (run)
            QObject::connect(action, &QAction::triggered, menu, run);
        return action;
    };
    // A window of fixed size: neither restoring nor sizing means anything, and it has no
    // minimise or maximise box, so those commands are not offered at all.
    command(QStringLiteral("Előző méret"), WindowMenuNames::restore, {});
    command(QStringLiteral("Áthelyezés"), WindowMenuNames::move, commands.move);
    command(QStringLiteral("Méret"), WindowMenuNames::size, {});
    menu->addSeparator();
    // The shortcut is only shown: Alt+F4 itself is the window's own key.
    command(QStringLiteral("Bezárás\tAlt+F4"), WindowMenuNames::close, commands.close);
    return menu;
}
