#include "app/QuitConfirmation.h"

#include "desktop/Foreground.h"
#include "platform/TestSeam.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
// A message box that tells Esc (No) from closing the dialog by its frame (Cancel).
class QuitDialog final : public QMessageBox {
public:
    QuitDialog(const QString& name, QMessageBox::Icon icon, const QString& text,
               bool yesByDefault) {
        setObjectName(name);
        setWindowTitle(QStringLiteral("Megerősítés"));
        setIcon(icon);
        setText(text);
        m_yes = addButton(QStringLiteral("&Igen"), QMessageBox::YesRole);
        m_no = addButton(QStringLiteral("&Nem"), QMessageBox::NoRole);
        setDefaultButton(yesByDefault ? m_yes : m_no);
        setEscapeButton(m_no);
    }

    QuitAnswer ask() {
        exec();
        if (m_closedByFrame || clickedButton() == nullptr)
            return QuitAnswer::Cancel;
        return clickedButton() == m_yes ? QuitAnswer::Yes : QuitAnswer::No;
    }

protected:
    void showEvent(QShowEvent* event) override {
        // The icon was drawn when the box was made, before it had a screen: drawn again for the
        // screen it shows on, it is sharp at any scale.
        setIcon(icon());
        QMessageBox::showEvent(event);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        move(screen.center() - rect().center());
        // Once it is on the screen: Enter must answer it, whatever is in front.
        QTimer::singleShot(0, this, [this] { takeForeground(this); });
    }
    void closeEvent(QCloseEvent* event) override {
        m_closedByFrame = true;
        event->accept();
        done(0);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
            close();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
    bool m_closedByFrame = false;
};

QuitAnswer askByDialog() {
    QuitDialog dialog(QStringLiteral("QuitConfirmation"), QMessageBox::Question,
                      QStringLiteral(" Egész biztosan kilépsz ? "), true);
    return dialog.ask();
}

bool askWithoutSavingByDialog() {
    // Ending without the save is the one choice that loses texts, so it is never the default
    // and closing the question any other way keeps the program running.
    QuitDialog dialog(QStringLiteral("QuitWithoutSaving"), QMessageBox::Warning,
                      QStringLiteral("A mentés nem sikerült. Kilépsz mentés nélkül?"), false);
    return dialog.ask() == QuitAnswer::Yes;
}

TestSeam<QuitAnswer>& answerer() {
    static TestSeam<QuitAnswer> seam(&askByDialog);
    return seam;
}

TestSeam<bool>& unsavedAnswerer() {
    static TestSeam<bool> seam(&askWithoutSavingByDialog);
    return seam;
}
} // namespace

QuitAnswer askQuitConfirmation() {
    return answerer()();
}

bool askQuitWithoutSaving() {
    return unsavedAnswerer()();
}

void setQuitWithoutSavingAnswerer(std::function<bool()> replacement) {
    unsavedAnswerer().replace(std::move(replacement));
}

void setQuitConfirmationAnswerer(std::function<QuitAnswer()> replacement) {
    answerer().replace(std::move(replacement));
}
