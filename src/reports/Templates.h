#pragma once
#include <QString>

namespace reports {
// Where the report templates are: $ZEBONNE_REPORTS_DIR, else beside the installed binary
// (../share/zebonne/reports), else the source tree the binary was built from.
QString templatesDirectory();
}
