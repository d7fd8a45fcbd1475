#include "output/textausgabe/Listendruck.h"

#include "core/Zeilenzeichen.h"
#include "core/Textdatei.h"
#include "platform/drucker/Drucker.h"

#include <algorithm>

namespace listendruck {

namespace {

const QString seitenumbruch = QStringLiteral("#");

void schriftsetzen(Drucker& drucker, const Druckvorgaben& v)
{
    if (!v.schriftname.trimmed().isEmpty())
        drucker.setSchriftname(v.schriftname.trimmed());
    drucker.setSchriftgroesse(v.schriftgroesse);
    drucker.setFett(v.fett);
    drucker.setKursiv(v.kursiv);
}

// The header again at the top of a later page: the header text after four
// blanks, then the date, then two empty lines and the margin once more.
void kopfwiederholen(Drucker& drucker, const Druckvorgaben& v, const QString& rand)
{
    bool gedruckt = false;
    if (!v.kopftext.trimmed().isEmpty()) {
        drucker.textdrucken(QStringLiteral("    ") + v.kopftext);
        gedruckt = true;
    }
    if (v.kopfdatum) {
        drucker.zeiledrucken(QStringLiteral("Datum: ") + v.datum);
        gedruckt = true;
    }
    if (gedruckt) {
        drucker.zeilenende();
        drucker.zeilenende();
        drucker.textdrucken(rand);
    }
}

} // namespace

QString drucken(const QStringList& zeilen, const Druckvorgaben& v)
{
    Drucker drucker;
    drucker.setQuerformat(v.querformat);
    schriftsetzen(drucker, v);
    drucker.zeiledrucken();
    int letzteseitemitkopf = 0;
    const QString rand(std::max(1, v.linkerrand), u' ');
    for (const QString& zeile : zeilen) {
        if (zeile.trimmed() == seitenumbruch) {
            drucker.neueSeite();
            continue;
        }
        drucker.textdrucken(rand);
        if (v.kopfdrucken && drucker.seite() >= 2 && drucker.seite() != letzteseitemitkopf) {
            kopfwiederholen(drucker, v, rand);
            letzteseitemitkopf = drucker.seite();
        }
        drucker.zeiledrucken(zeile);
    }
    return drucker.dokumentende();
}

QStringList textboxzeilen(const QString& text)
{
    QStringList zeilen = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    // The copy file keeps them as "Text drucken" always did; printing takes
    // them from here, so a character the 8-bit file cannot hold still prints.
    Textdatei::schreiben(QStringLiteral("DRUCKAUF.TXT"), zeilen);
    return zeilen;
}

QString druckfehlermeldung(const QString& fehler)
{
    return QStringLiteral("Die Liste wurde nicht gedruckt.") + zeilenumbruch + fehler;
}

} // namespace listendruck
