#include "desktop/TrayIcon.h"

#include "desktop/FirstPaint.h"
#include "desktop/TrayHost.h"
#include "platform/TestSeam.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QToolTip>
#include <utility>

namespace {
std::optional<bool> trayPresenceForTests;

TestSeam<bool>& hostMenusProbe() {
    static TestSeam<bool> seam(&TrayHost::showsMenusItself);
    return seam;
}
} // namespace

TrayIcon::TrayIcon(std::function<QIcon()> picture, const QString& toolTip, QObject* parent)
    : QObject(parent), m_pictureSource(std::move(picture)), m_toolTip(toolTip),
      m_clicks(QApplication::doubleClickInterval()) {
    m_clock.start();
}

const QIcon& TrayIcon::picture() {
    if (!m_picture)
        m_picture = m_pictureSource ? m_pictureSource() : QIcon();
    return *m_picture;
}

QSystemTrayIcon* TrayIcon::systemTrayIcon() {
    if (m_icon == nullptr) {
        m_icon = new QSystemTrayIcon(picture(), this);
        m_icon->setToolTip(m_toolTip);
        // No context menu of Qt's own here: an XEmbed tray's right press reaches activate(), which
        // opens the menu where the cursor is when the press is handled (see setMenu for the rest).
        connect(m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::activate);
    }
    return m_icon;
}

void TrayIcon::showMessage(const QString& title, const QString& text) {
    if (!isInTray())
        return;
    // An icon not shown yet would drop the message: it waits for the icon, after the first frame.
    if (m_host == nullptr) {
        m_waitingMessage = {title, text};
        return;
    }
    systemTrayIcon()->showMessage(title, text, picture());
    emit messageShown(title, text);
}

void TrayIcon::setPicture(const QIcon& icon) {
    // A StatusNotifierItem host reloads every size at each change: the same picture again is
    // no change.
    if (m_picture && m_picture->cacheKey() == icon.cacheKey())
        return;
    m_picture = icon;
    if (m_icon != nullptr)
        m_icon->setIcon(icon);
}

void TrayIcon::showAfterFirstPaintOf(QWidget* window) {
    m_showing = true;
    afterFirstPaint(window, [icon = QPointer<TrayIcon>(this)] {
        if (icon != nullptr)
            icon->show();
    });
}

void TrayIcon::show() {
    m_showing = true;
    if (m_host != nullptr)
        return;
    systemTrayIcon()->show();
    m_host = new TrayHost(this);
    // Qt chose the protocol when it made the icon; it keeps it for the run.
    m_statusNotifierHost = hostMenusProbe()();
    m_clicks.setSingleActivationShows(m_statusNotifierHost);
    m_host->OnChange = [this] {
        if (OnTrayChanged)
            OnTrayChanged();
    };
    handMenuToHost();
    // Whether the icon is in a tray is known for certain now.
    if (OnTrayChanged)
        OnTrayChanged();
    if (m_waitingMessage) {
        const auto [title, text] = *std::exchange(m_waitingMessage, std::nullopt);
        showMessage(title, text);
    }
}

void TrayIcon::setMenu(QMenu* menu) {
    m_menu = menu;
    // The tray's tip would stand over the menu's last items while it is open.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        QToolTip::hideText();
        if (m_icon != nullptr)
            m_icon->setToolTip(QString());
    });
    connect(menu, &QMenu::aboutToHide, this, [this] {
        if (m_icon != nullptr)
            m_icon->setToolTip(m_toolTip);
    });
    if (m_host != nullptr)
        handMenuToHost();
}

void TrayIcon::handMenuToHost() {
    // Such a host shows its own menu (or none) on the right button and never tells the program,
    // so the only way to our menu there is to give it to the host.
    if (m_statusNotifierHost)
        m_icon->setContextMenu(m_menu);
}

bool TrayIcon::isInTray() const {
    if (trayPresenceForTests)
        return *trayPresenceForTests;
    if (!m_showing)
        return false;
    return m_host != nullptr ? QSystemTrayIcon::isSystemTrayAvailable() : TrayHost::isLikelyThere();
}

void TrayIcon::activate(QSystemTrayIcon::ActivationReason reason) {
    switch (m_clicks.feed(reason, m_clock.elapsed())) {
    case TrayClicks::Action::ShowWindow:
        if (OnShowWindow)
            OnShowWindow();
        break;
    case TrayClicks::Action::OpenMenu:
        if (OnOpenMenu)
            OnOpenMenu(QCursor::pos());
        break;
    case TrayClicks::Action::None:
        break;
    }
}

void TrayIcon::setTrayPresenceForTests(std::optional<bool> present) {
    trayPresenceForTests = present;
}

void TrayIcon::setHostMenusProbe(std::function<bool()> probe) {
    hostMenusProbe().replace(std::move(probe));
}
