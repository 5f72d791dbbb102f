#pragma once

#include <QByteArrayView>
#include <QString>

// Where the sounds embedded in the executable live.
inline QString embeddedSoundFolder() {
    return QStringLiteral(":/sounds");
}

// The bytes of the sound called `name` in `folder`, the name matched without regard to case.
// They belong to the executable's image, so they stay valid and unchanged until the program ends.
// Throws KvaltorError "Resource <name> not found" (the name as given) when there is none.
QByteArrayView findResourceSound(const QString& name,
                                 const QString& folder = embeddedSoundFolder());

// Starts the embedded sound called `name` and returns at once; a sound still playing gives way
// to it. Throws KvaltorError when there is no such sound. Without a sound device or server
// nothing plays and nothing is shown.
void PlayResourceSound(const QString& name);
