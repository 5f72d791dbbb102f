#include "desktop/TrayHost.h"

#include "platform/x11/Xcb.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {
using Xcb::atom;
using Xcb::Reply;
const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// An XEmbed tray announces itself with a MANAGER message on the root window (Qt already listens
// there) and goes with its selection owner's window, whose destruction is watched here.
class XEmbedTrayWatch final : public QAbstractNativeEventFilter {
public:
    XEmbedTrayWatch(xcb_connection_t* connection, std::function<void()> changed)
        : m_connection(connection), m_changed(std::move(changed)),
          m_manager(atom(connection, "MANAGER")),
          m_selection(atom(connection, "_NET_SYSTEM_TRAY_S0")) {
        watchOwner();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~XEmbedTrayWatch() override {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    XEmbedTrayWatch(const XEmbedTrayWatch&) = delete;
    XEmbedTrayWatch& operator=(const XEmbedTrayWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (client->type == m_manager && client->data.data32[1] == m_selection) {
                watchOwner();
                m_changed();
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if (m_owner != XCB_WINDOW_NONE && destroyed->window == m_owner) {
                m_owner = XCB_WINDOW_NONE;
                m_changed();
            }
            break;
        }
        default:
            break;
        }
        return false; // Qt's own tray code needs these events too
    }

private:
    void watchOwner() {
        m_owner = Xcb::selectionOwner(m_connection, m_selection);
        if (m_owner == XCB_WINDOW_NONE)
            return;
        // Adds to what this connection (Qt's) already listens for on that window.
        const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, m_owner), nullptr));
        if (!attributes)
            return;
        const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_owner, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }

    xcb_connection_t* m_connection;
    std::function<void()> m_changed;
    xcb_atom_t m_manager;
    xcb_atom_t m_selection;
    xcb_window_t m_owner = XCB_WINDOW_NONE;
};
} // namespace

struct TrayHost::Watch {
    std::unique_ptr<XEmbedTrayWatch> xembed;
};

TrayHost::TrayHost(QObject* parent) : QObject(parent), m_watch(std::make_unique<Watch>()) {
    // The window system's event handling is no place to change windows: the owner hears of it
    // from the event loop.
    auto later = [this] { QTimer::singleShot(0, this, &TrayHost::changed); };
    if (xcb_connection_t* connection = Xcb::connection())
        m_watch->xembed = std::make_unique<XEmbedTrayWatch>(connection, later);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // A StatusNotifierItem tray: the watcher service comes and goes with the panel, and the
    // panel registers its host with the watcher a moment after the watcher itself.
    auto* services = new QDBusServiceWatcher(watcherService, bus,
                                             QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(services, &QDBusServiceWatcher::serviceOwnerChanged, this, later);
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        bus.connect(watcherService, QStringLiteral("/StatusNotifierWatcher"), watcherService,
                    QLatin1String(signal), this, SLOT(changed()));
}

TrayHost::~TrayHost() = default;

bool TrayHost::showsMenusItself() {
    // Qt shows each StatusNotifierItem through a bus connection of its own, named after the
    // item, and exports the item there; it has no such connection for an XEmbed icon. The names
    // count the program's tray icons from 1.
    const QString prefix =
        QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(QCoreApplication::applicationPid());
    for (int instance = 1; instance <= 64; ++instance) {
        const QDBusConnection item(prefix + QString::number(instance));
        if (item.isConnected() &&
            item.objectRegisteredAt(QStringLiteral("/StatusNotifierItem")) != nullptr)
            return true;
    }
    return false;
}

bool TrayHost::isLikelyThere() {
    // An XEmbed tray owns its selection; a StatusNotifierItem tray has its watcher on the bus.
    // Qt also asks the watcher whether a panel registered with it, which a watcher without one
    // is rare enough not to wait for.
    if (xcb_connection_t* connection = Xcb::connection();
        connection != nullptr &&
        Xcb::selectionOwner(connection, "_NET_SYSTEM_TRAY_S0") != XCB_WINDOW_NONE)
        return true;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()->isServiceRegistered(watcherService).value();
}

void TrayHost::changed() {
    if (OnChange)
        OnChange();
}
