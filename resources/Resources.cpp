/*
 * Registers the compiled-in resource sets, translations only in builds that embed them.
 */
#include "Resources.h"

#include <QtCore/qglobal.h>

void initKvaltorResources() {
    Q_INIT_RESOURCE(kvaltor);
    Q_INIT_RESOURCE(sound);
    Q_INIT_RESOURCE(skins);
#ifdef KVALTOR_EMBEDDED_TRANSLATIONS
    Q_INIT_RESOURCE(translations);
#endif
}
