#pragma once

#include "appearance/TsSkinManager.h"

#include <QByteArray>
#include <QString>

// The packed data of the built-in skin of that name; empty for a name no built-in skin bears.
inline QByteArray builtInData(const QString& name) {
    for (const auto& stored : TsSkinManager::builtInSkins()) {
        if (stored.Name == name)
            return stored.Data;
    }
    return {};
}
