/*
 * Between construction and reached(), a handler of its own holds back each Qt message. It turns a
 * fatal message into one diagnostic line and exit status 1, with no abort. reached(), or the
 * destructor, puts the previous handler back and replays the held messages to it in order. When
 * that handler is null, the messages go to stderr in Qt's format.
 */
#include "platform/DisplayCheck.h"

#include "platform/Diagnostics.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::unique_ptr<std::vector<HeldMessage>> heldMessages;

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Only the platform plugin ends the program while the application object is made.
        diagnose(QString::fromUtf8(DisplayCheck::NoDisplayMessage));
        std::_Exit(1);
    }
    // The context's strings are copied because the context need not outlive this call.
    heldMessages->push_back({type, QByteArray(context.category), QByteArray(context.file),
                             QByteArray(context.function), context.line, text});
}
} // namespace

DisplayCheck::DisplayCheck() {
    heldMessages = std::make_unique<std::vector<HeldMessage>>();
    previousHandler = qInstallMessageHandler(holdBack);
}

DisplayCheck::~DisplayCheck() {
    reached();
}

void DisplayCheck::reached() {
    if (!heldMessages)
        return;
    qInstallMessageHandler(previousHandler);
    // It is moved out first, so that a second call, or the destructor after reached(), finds
    // nothing to do.
    const std::unique_ptr<std::vector<HeldMessage>> held = std::move(heldMessages);
    for (const HeldMessage& message : *held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        if (previousHandler != nullptr)
            previousHandler(message.type, context, message.text);
        else
            std::fprintf(stderr, "%s\n",
                         qPrintable(qFormatLogMessage(message.type, context, message.text)));
    }
}
