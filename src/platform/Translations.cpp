#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

void installHungarianTranslations(QCoreApplication& app) {
    const QStringList folders = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
        // Built into the Windows program, which has no system copy to read.
        QStringLiteral(":/translations"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
    for (const QString& folder : folders) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_hu"), folder)) {
            translator->setParent(&app);
            QCoreApplication::installTranslator(translator.release());
            return;
        }
    }
    // No Hungarian texts installed: Qt's English ones stay.
}
