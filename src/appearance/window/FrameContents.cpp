/*
 * Two ways of fitting a skinned frame around a window's contents, each returned behind
 * FrameContents by its own factory. One moves a separate client-area widget inside the frame and
 * sizes the form around it; the other gives the frame to the window's own layout as contents
 * margins and grows the window to match.
 */
#include "appearance/window/FrameContents.h"

#include <QWidget>

namespace {
class ClientAreaContents final : public FrameContents {
public:
    ClientAreaContents(QWidget* form, QWidget* clientArea) : m_form(form), m_client(clientArea) {}

    void fit(const QMargins& frame) override {
        m_client->move(frame.left(), frame.top());
        // The form's size is fixed from the client's; for example, a 200×100 client in a frame of
        // 4, 24, 4 and 4 gives a form of 208×128.
        m_form->setFixedSize(m_client->width() + frame.left() + frame.right(),
                             m_client->height() + frame.top() + frame.bottom());
    }
    QRect rect() const override { return m_client->geometry(); }
    QWidget* clientArea() const override { return m_client; }
    bool windowPaintsContents() const override { return false; }

private:
    QWidget* m_form;
    QWidget* m_client;
};

class OwnLayoutContents final : public FrameContents {
public:
    explicit OwnLayoutContents(QWidget* window) : m_window(window) {}

    // The window's layout keeps its contents inside the frame; its size grows by as much as the
    // frame takes beyond what it took before.
    void fit(const QMargins& frame) override {
        const QMargins before = m_window->contentsMargins();
        m_window->setContentsMargins(frame);
        // With no margins before and a frame of 4, 24, 4 and 4, the window grows by 8×28; fitting
        // the same frame again grows it by nothing.
        const QSize grown =
            m_window->size() + QSize(frame.left() + frame.right() - before.left() - before.right(),
                                     frame.top() + frame.bottom() - before.top() - before.bottom());
        // A window whose minimum and maximum sizes are equal keeps that fixed size at the grown
        // value, as a plain resize would be held to the old bounds.
        if (m_window->minimumSize() == m_window->maximumSize())
            m_window->setFixedSize(grown);
        else
            m_window->resize(grown);
    }
    QRect rect() const override { return m_window->contentsRect(); }
    QWidget* clientArea() const override { return nullptr; }
    bool windowPaintsContents() const override { return true; }

private:
    QWidget* m_window;
};
} // namespace

std::unique_ptr<FrameContents> clientAreaContents(QWidget* form, QWidget* clientArea) {
    return std::make_unique<ClientAreaContents>(form, clientArea);
}

std::unique_ptr<FrameContents> ownLayoutContents(QWidget* window) {
    return std::make_unique<OwnLayoutContents>(window);
}
