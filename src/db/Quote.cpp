#include "db/Quote.h"

namespace db {

QString escaped(const QString &text)
{
    QString out = text;
    // Doubles each apostrophe: O'Brien becomes O''Brien, which a literal reads back as the
    // original text.
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return out;
}

QString quoted(const QString &text)
{
    return QLatin1Char('\'') + escaped(text) + QLatin1Char('\'');
}

QString graveAccented(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QChar(96));
    return out;
}

} // namespace db
