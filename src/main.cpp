#include "Resources.h"
#include "app/FormFonts.h"
#include "app/SessionEnd.h"
#include "app/TForm1.h"
#include "appearance/DialogSkinner.h"
#include "appearance/TsMenuStyle.h"
#include "platform/Translations.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    prepareWindowSystem();
    QApplication app(argc, argv);
    // The program ends only through the close sequence, never because a dialog closed while the
    // window was hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    initKvaltorResources();
    installHungarianTranslations(app);
    installSkinnedMenus(app, formFont(13));
    installDialogSkinning(app);
    QIcon icon;
    for (const char* size : {"", "64", "256"})
        icon.addFile(QStringLiteral(":/icons/kvaltor%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);

    TForm1 form;
    installSessionEndHandling(app, form);
    form.Show();
    return QApplication::exec();
}
