#pragma once

class QCoreApplication;

// Loads Qt's own Hungarian texts (standard buttons, the edit box's context menu), whatever the
// system's language: everything the user sees is Hungarian.
void installHungarianTranslations(QCoreApplication& app);
