#include "finance/Aussenstaende.h"

#include "core/Berichtsdatei.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Programmvariablen.h"
#include "core/Textprozeduren.h"
#include "finance/Jahresabschluss.h"
#include "mainwindow/textausgabe/Listenausgabe.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Sanduhr.h"

#include <QHash>

namespace {

struct Schuld
{
    QString namen; // "Nachname|Vorname|Mitgliedsnr|"
    Betrag beitraege;
    Betrag kosten;
    Betrag stundenersatz;
};

bool istLeer(const QVariant& wert)
{
    return !wert.isValid() || wert.isNull();
}

} // namespace

bool aussenstaendeschreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste)
{
    // One pass over the members, then a look-up per row of the list.
    auto rs = db.oeffnenRecordset(QStringLiteral(
        "select ID, Nachname, Vorname, Mitgliedsnr, Beitrag_offen, Kosten_offen, Stunden_offen, Ersatzleistung "
        "from Mitglieder where Aktiv <> 'V'"));
    if (!rs)
        return false;
    QHash<int, Schuld> schulden;
    schulden.reserve(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        Schuld s;
        s.namen = feldtextlesen(rs->feld(1)) + QLatin1Char('|') + feldtextlesen(rs->feld(2)) + QLatin1Char('|')
                  + feldtextlesen(rs->feld(3)) + QLatin1Char('|');
        s.beitraege = betraglesen(rs->feld(4));
        s.kosten = betraglesen(rs->feld(5));
        if (!istLeer(rs->feld(6)) && !istLeer(rs->feld(7)))
            s.stundenersatz = Jahresabschluss::stundenkosten(Betrag::ausDouble(rs->feld(6).toFloat()),
                                                             betraglesen(rs->feld(7)));
        schulden.insert(rs->feld(0).toInt(), s);
    }
    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Gesamte Außenstände der Mitglieder"));
    datei.zeile();
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(QStringLiteral("<Nachname|<Vorname|<Mitgliedsnr|>Beiträge|>Kosten|>Stundenersatz|>Gesamt|"));
    datei.zeile(QStringLiteral("#s#"));
    Schuld summe;
    bool zeilen = false;
    auto betraege = [](const Schuld& s) {
        return s.beitraege.text(2) + QLatin1Char('|') + s.kosten.text(2) + QLatin1Char('|') + s.stundenersatz.text(2)
               + QLatin1Char('|') + (s.beitraege + s.kosten + s.stundenersatz).text(2) + QLatin1Char('|');
    };
    for (int r = 1; r <= liste.zeilenanzahl(); ++r) {
        const auto treffer = schulden.constFind(liste.mitgliedsnummer(r));
        if (treffer == schulden.constEnd())
            continue;
        const Schuld& s = *treffer;
        if (s.beitraege.istNull() && s.kosten.istNull() && s.stundenersatz.istNull())
            continue;
        datei.zeile(s.namen + betraege(s));
        summe.beitraege += s.beitraege;
        summe.kosten += s.kosten;
        summe.stundenersatz += s.stundenersatz;
        zeilen = true;
    }
    // Written whenever a member row was: credits and debts may cancel out.
    if (zeilen) {
        datei.zeile(QStringLiteral("#s#"));
        datei.zeile(QStringLiteral("GESAMT|||") + betraege(summe));
    }
    datei.zeile(QStringLiteral("#e#"));
    return true;
}

void aussenstaendelisten(Datenbank* db, const Mitgliederlistenzugriff& liste)
{
    listendatei = QStringLiteral("UEBERSI.TXT");
    Berichtsdatei datei(listendatei);
    bool gut = false;
    {
        Sanduhr sanduhr;
        gut = db && aussenstaendeschreiben(datei, *db, liste);
    }
    if (!gut) {
        meldung(QStringLiteral("Die Mitglieder können nicht gelesen werden."), Symbol::Kritisch);
        return;
    }
    if (!datei.schliessen()) {
        meldung(QStringLiteral("Die Liste ") + listendatei + QStringLiteral(" kann nicht geschrieben werden."),
                Symbol::Kritisch);
        return;
    }
    listenausgabezeigen();
}
