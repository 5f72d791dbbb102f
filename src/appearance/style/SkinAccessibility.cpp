/*
 * Registers a Qt accessibility factory that recognises TsLabel and TsPanel by their meta-object
 * class name and wraps each in an accessible interface. Any other class gets nullptr, so Qt falls
 * back to its own factories. The install runs at most once per process, through a function-local
 * static.
 */
#include "appearance/style/SkinAccessibility.h"

#include "appearance/style/TsLabel.h"
#include "appearance/style/TsPanel.h"

#include <QAccessibleWidget>

namespace {
class AccessibleLabel final : public QAccessibleWidget {
public:
    explicit AccessibleLabel(TsLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        const QString own = QAccessibleWidget::text(kind);
        // Only the name falls back to the caption, and only when Qt finds none, so an accessible
        // name set on the label still wins.
        if (kind == QAccessible::Name && own.isEmpty())
            return static_cast<const TsLabel*>(widget())->Caption;
        return own;
    }
};

QAccessibleInterface* skinnedControl(const QString& className, QObject* object) {
    if (className == QLatin1String(TsLabel::staticMetaObject.className()))
        return new AccessibleLabel(static_cast<TsLabel*>(object));
    if (className == QLatin1String(TsPanel::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<TsPanel*>(object), QAccessible::Grouping);
    return nullptr;
}
} // namespace

void installSkinAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(skinnedControl);
        return true;
    }();
    Q_UNUSED(installed);
}
