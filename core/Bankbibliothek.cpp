/*
 * A file-local flag lets the bank-data setup run once until it is reset; a separate stateless
 * helper trims buffer text.
 */
#include "core/Bankbibliothek.h"

#include "core/Datenordner.h"
#include "platform/bank/Bankdaten.h"

#include <QDir>

namespace {
bool gestartet = false;
}

void bankbibliothekstarten()
{
    if (gestartet)
        return;
    QString ordner = programmordner;
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    // An empty folder name would make QDir search the current directory.
    if (!ordner.isEmpty() && !QDir(ordner).entryList({QStringLiteral("blz_*.txt")}, QDir::Files).isEmpty())
        Bankdaten::setzeBankdatei(ordner);
    // Set even without a match, so later calls skip the search.
    gestartet = true;
}

bool bankbibliothekgestartet()
{
    return gestartet;
}

void bankbibliothekzuruecksetzen()
{
    gestartet = false;
}

QString puffertextlesen(const QString& text)
{
    qsizetype ende = text.indexOf(QChar(u'\0'));
    if (ende < 0)
        ende = text.size();
    // Text of blanks alone ends at 0, giving an empty result.
    while (ende > 0 && text[ende - 1] == QLatin1Char(' '))
        --ende;
    return text.left(ende);
}
