#pragma once

#include <QString>
#include <QStringList>

namespace glyphcast {

/// The folder part of a typed name: everything up to its last separator, that separator
/// included; empty while no folder is typed.
QString TypedFolder(const QString& typed);

/// The names that complete a name typed in the folder `folder` (TypedFolder() of it): every
/// entry of that folder (the current folder while `folder` is empty), each as it would be typed,
/// `folder` as typed and then the entry's name, a folder's with a separator after it, so that
/// taking it goes on completing inside it. Folders first, then files, each in a file manager's
/// order: regardless of case, numbers by their value. Left out: "." and "..", and a code list
/// of a drawing beside it (CodeListsBeside), which a person would never mean to convert. Empty
/// for a folder that is not there or cannot be read.
QStringList CompletionsIn(const QString& folder);

}  // namespace glyphcast
