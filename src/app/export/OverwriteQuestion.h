#pragma once

#include "platform/text/AtomicWrite.h"

#include <QString>

#include <optional>

class QWidget;

// Asked after the save dialog, before anything is written: what stands at the chosen path decides.
// Nothing there: the file is made (and nothing made meanwhile is replaced). A plain file: "<name>
// már létezik. Szeretné lecserélni?", Yes replacing it. Anything the write rule refuses (another
// user's link, a link to nothing, a pipe, a device, a folder) is named in a box instead of a
// question. std::nullopt: nothing is to be written; the dialog comes back.
std::optional<WriteIntent> askOverwrite(QWidget* parent, const QString& path);
