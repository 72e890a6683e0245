#pragma once
// Where an installed Zebonne keeps its read-only files, and who it is to the desktop. A program
// looks next to itself first (<prefix>/bin/../share/zebonne), so an installed copy works from
// any prefix; a developer's build falls back to the source tree.
#include <QString>

namespace core {

// <folder of the running program>/../share/zebonne/<part> when it exists there, else empty.
QString installedDataDirectory(const QString &part);

// The organisation and application names under which settings, data and exports are kept
// (QSettings, the XDG data and documents folders); set once by every program at its start.
void setApplicationIdentity();

} // namespace core
