#include "lists/Vereinsstatistik.h"

#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "lists/Tabellenleser.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/controls/roListBoxModell.h"

#include <QDate>

#include <algorithm>

namespace {

const QString waehrung = QStringLiteral("€");

QString wertzeile(const QString& beschriftung, int spalte, const QString& wert)
{
    return beschriftung.leftJustified(spalte - 1, QLatin1Char(' ')) + wert;
}

QString anzahl(qint64 n)
{
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n);
}

bool leer(const QString& text)
{
    return text.trimmed().isEmpty();
}

struct Zaehler
{
    int gesamt = 0, zweit = 0, verstorben = 0, maennlich = 0, weiblich = 0, aktiv = 0, passiv = 0, vorstand = 0,
        ehren = 0, ohneGeburt = 0, ohneEintritt = 0, verheiratet = 0;
    double stunden = 0;
    Betrag beitraege;
};

struct Gruppenstand
{
    int anzahl = 0;
    QStringList mitglieder;
};

void stammdatenschreiben(Berichtsdatei& datei, const QStringList& t)
{
    static const char* const namen[] = {"Zugehör. Sportbund:", "Bezirk:",      "Gau (Sektion):", "Kreis:",
                                        "Vereinskennummer:",   "Vereinsname:", "Landkreis:"};
    const auto text = [&t](int i) { return t.value(i); };
    for (int i = 0; i < 7; ++i)
        if (!leer(text(i)))
            datei.zeile(wertzeile(QString::fromUtf8(namen[i]), 25, text(i)));
    if (!leer(text(7)) || !leer(text(8))) {
        datei.zeile(QStringLiteral("Schießstände mit Anzahl: ") + text(7));
        if (!leer(text(8)))
            datei.zeile(QString(25, QLatin1Char(' ')) + text(8));
    }
    if (!leer(text(9)) || !leer(text(10))) {
        datei.zeile(wertzeile(QStringLiteral("Waffenarten:"), 25, text(9)));
        if (!leer(text(10)))
            datei.zeile(QString(25, QLatin1Char(' ')) + text(10));
    }
    const char* const koepfe[] = {"1. Vorsitzender", "Sportleiter", "Jugendleiter"};
    for (int k = 0; k < 3; ++k) {
        datei.zeile();
        datei.zeile(QString::fromLatin1(koepfe[k]));
        for (int i = 11 + 3 * k; i < 14 + 3 * k; ++i)
            if (!leer(text(i)))
                datei.zeile(text(i));
    }
    datei.zeile();
    datei.zeile();
}

void statistikblockschreiben(Berichtsdatei& datei, const Zaehler& z, const Statistikwahl& wahl)
{
    if (z.verstorben != 0) {
        datei.zeile(wertzeile(QStringLiteral("Verstorbene Mitglieder:"), 40, anzahl(z.verstorben)));
        datei.zeile(QStringLiteral("Diese wurden in der folgenden Statistik nicht berücksichtigt."));
        datei.zeile();
    }
    datei.zeile(QStringLiteral("Vereinsstatistik"));
    datei.zeile();
    const auto zeile = [&datei](const char* text, const QString& wert) {
        datei.zeile(wertzeile(QString::fromUtf8(text), 40, wert));
    };
    zeile("Gesamtzahl Mitglieder:", anzahl(z.gesamt));
    if (wahl.zweitmitglieder)
        zeile("Davon Zweitmitglieder:", anzahl(z.zweit));
    zeile("Männliche Mitglieder:", anzahl(z.maennlich));
    zeile("Weibliche Mitglieder:", anzahl(z.weiblich));
    zeile("Aktive Mitglieder:", anzahl(z.aktiv));
    zeile("Passive Mitglieder:", anzahl(z.passiv));
    zeile("Vorstandsmitglieder:", anzahl(z.vorstand));
    zeile("Ehrenmitglieder:", anzahl(z.ehren));
    zeile("Fehlende Geburtsdaten:", anzahl(z.ohneGeburt));
    zeile("Fehlende Eintrittsdaten:", anzahl(z.ohneEintritt));
    zeile("Verheiratete Mitglieder:", anzahl(z.verheiratet));
    zeile("Durchschnittliche Pflichtstunden:", QString::number(z.stunden / z.gesamt, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    // Exact: the fee sum's units divided by the count, rounded half away from zero.
    const qint64 einheiten = z.beitraege.einheiten();
    const qint64 halb = z.gesamt / 2;
    const qint64 schnitt = (einheiten >= 0 ? einheiten + halb : einheiten - halb) / z.gesamt;
    zeile("Durchschnittliche Beiträge:", Betrag::ausEinheiten(schnitt).text(2));
    datei.zeile();
    datei.zeile();
    datei.zeile();
}

bool zaehlen(Datenbank& db, const QString& bedingung, const QVariantList& werte, qint64& ergebnis, QString& fehler)
{
    const QVariant wert = db.wert(QStringLiteral("select count(*) as summe from Mitglieder where ") + bedingung, werte);
    if (!wert.isValid() && db.letzterFehler()) {
        fehler = db.letzterFehler()->meldung;
        return false;
    }
    ergebnis = wert.toLongLong();
    return true;
}

bool zuwachsschreiben(Berichtsdatei& datei, Datenbank& db, const QString& ab, int bezugsjahr, QString& fehler)
{
    const int start = ab.trimmed().toInt();
    if (bezugsjahr < start)
        return true;
    datei.zeile(QStringLiteral("Mitgliederzuwächse zwischen ") + ab + QStringLiteral(" und ")
                + QString::number(bezugsjahr));
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(QStringLiteral("<Jahr|>Bestand|>Zuwachs|"));
    datei.zeile(QStringLiteral("#s#"));
    qint64 bestand = 0;
    if (!zaehlen(db, QStringLiteral("Eintrittsdatum is null or Eintrittsdatum < ?"), {QDate(start, 1, 1)}, bestand,
                 fehler))
        return false;
    datei.zeile(QStringLiteral("Vor ") + ab + QLatin1Char('|') + QString::number(bestand) + QStringLiteral("||"));
    for (int jahr = start; jahr <= bezugsjahr; ++jahr) {
        const QDate erster(jahr, 1, 1), letzter(jahr, 12, 31);
        qint64 dazu = 0, weg = 0;
        if (!zaehlen(db,
                     QStringLiteral("(Eintrittsdatum >= ? and Eintrittsdatum <= ?) or (Wiedereintrittsdatum >= ? and "
                                    "Wiedereintrittsdatum <= ?)"),
                     {erster, letzter, erster, letzter}, dazu, fehler)
            || !zaehlen(db, QStringLiteral("Austrittsdatum >= ? and Austrittsdatum <= ?"), {erster, letzter}, weg,
                        fehler))
            return false;
        bestand += dazu - weg;
        datei.zeile(QString::number(jahr) + QLatin1Char('|') + anzahl(bestand) + QLatin1Char('|') + anzahl(dazu - weg)
                    + QLatin1Char('|'));
    }
    datei.zeile(QStringLiteral("#e#"));
    datei.zeile();
    datei.zeile();
    return true;
}

void meldelisteschreiben(Berichtsdatei& datei, const QVector<Altersgruppe>& gruppen,
                         const QVector<Gruppenstand>& staende, const Statistikwahl& wahl)
{
    datei.zeile(QStringLiteral("Melde-Liste"));
    datei.zeile();
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(QStringLiteral("<Altersbereich/Klasse|<Geschl.|>JahrVon|>JahrBis|>Anzahl|>Beitrag|>Summe|"));
    datei.zeile(QStringLiteral("#s#"));
    Betrag gesamt;
    for (int i = 0; i < gruppen.size(); ++i) {
        const Altersgruppe& g = gruppen[i];
        const Betrag je = betraglesen(g.beitrag);
        const Betrag summe = je * staende[i].anzahl;
        gesamt += summe;
        datei.zeile(g.name + QLatin1Char('|') + g.geschlecht + QLatin1Char('|') + g.jahrVon + QLatin1Char('|')
                    + g.jahrBis + QLatin1Char('|') + QString::number(staende[i].anzahl) + QLatin1Char('|')
                    + je.anzeige(waehrung) + QLatin1Char('|') + summe.anzeige(waehrung) + QLatin1Char('|'));
    }
    datei.zeile(QStringLiteral("#e#"));
    datei.zeile(QStringLiteral("Gesamtsumme (Summe Betrag): ") + gesamt.anzeige(waehrung));
    datei.zeile();
    datei.zeile();
    if (wahl.nurSummen)
        return;
    for (int i = 0; i < gruppen.size(); ++i) {
        if (staende[i].mitglieder.isEmpty())
            continue;
        const QString& g = gruppen[i].geschlecht;
        const char* wort = g == QLatin1String("M") ? "Männlich" : g == QLatin1String("W") ? "Weiblich" : "Egal";
        datei.zeile(gruppen[i].name + QLatin1Char(' ') + QString::fromUtf8(wort));
        datei.zeile(QStringLiteral("#t#"));
        datei.zeile(QStringLiteral("<Nachname|<Vorname|<Mitgliedsnr|<GebDatum|")
                    + (wahl.mitAnschrift ? QStringLiteral("<Straße|<PLZ|<Wohnort|") : QString()));
        datei.zeile(QStringLiteral("#s#"));
        // Sorted in memory, blind to case, the order of the program's sorted lists.
        QStringList zeilen = staende[i].mitglieder;
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const QString& a, const QString& b) {
            return steuerelemente::textVergleich(a, b) < 0;
        });
        for (const QString& z : zeilen)
            datei.zeile(z);
        datei.zeile(QStringLiteral("#e#"));
        datei.zeile();
    }
}

} // namespace

Statistikwahl Statistikwahl::gemerkte()
{
    Statistikwahl w;
    w.mitglieder = Listenmitgliederwahl::gemerkte();
    const int t = Einstellslot::statistikTeile;
    w.statistik = einstellwerte[t] != 0;
    w.meldeliste = einstellwerte[t + 1] != 0;
    w.nurSummen = einstellwerte[t + 2] != 0;
    w.stammdaten = einstellwerte[t + 3] != 0;
    w.mitAnschrift = einstellwerte[t + 4] == 1;
    w.zweitmitglieder = einstellwerte[Einstellslot::statistikZweitmitglieder] != 0;
    w.zuwachs = einstellwerte[Einstellslot::statistikZuwachs] != 0;
    w.zuwachsAb = QString::number(std::max(einstellwerte[Einstellslot::statistikZuwachs + 1], 1901));
    return w;
}

void Statistikwahl::merken() const
{
    mitglieder.merken();
    const int t = Einstellslot::statistikTeile;
    einstellwerte[t] = statistik ? 1 : 0;
    einstellwerte[t + 1] = meldeliste ? 1 : 0;
    einstellwerte[t + 2] = nurSummen ? 1 : 0;
    einstellwerte[t + 3] = stammdaten ? 1 : 0;
    einstellwerte[t + 4] = mitAnschrift ? 1 : 0;
    einstellwerte[Einstellslot::statistikZweitmitglieder] = zweitmitglieder ? 1 : 0;
    einstellwerte[Einstellslot::statistikZuwachs] = zuwachs ? 1 : 0;
    einstellwerte[Einstellslot::statistikZuwachs + 1] = int(zahllesen(zuwachsAb));
}

QStringList statistikpruefen(const Statistikwahl& wahl, int gruppenanzahl)
{
    QStringList fehler;
    if (gruppenanzahl == 0 && (wahl.statistik || wahl.meldeliste))
        fehler << QStringLiteral("...erst Altersgruppen definiert werden müßen.");
    if (!wahl.statistik && !wahl.meldeliste && !wahl.stammdaten && !wahl.zuwachs)
        fehler << QStringLiteral("...keine zu erstellende Statistik gewählt wurde.");
    if (wahl.zuwachs) {
        bool ganz = false;
        const int jahr = wahl.zuwachsAb.trimmed().toInt(&ganz);
        if (!ganz || jahr < 1901 || jahr > 2099)
            fehler << QStringLiteral("...das Jahr für den Mitgliederzuwachs zwischen 1901 und 2099 liegen muß.");
    }
    return fehler;
}

Statistiklauf statistikschreiben(Berichtsdatei& datei, Datenbank& db, const Statistikwahl& wahl,
                                 const QVector<Altersgruppe>& gruppen, const QStringList& stammdaten,
                                 int bezugsjahr, QString& fehler, const std::function<void(int, int)>& fortschritt)
{
    const QStringList felder{QStringLiteral("Selektiert"),    QStringLiteral("Aktiv"),
                             QStringLiteral("Zweitmitglied"), QStringLiteral("Geschlecht"),
                             QStringLiteral("Vorstand"),      QStringLiteral("Ehrenmitglied"),
                             QStringLiteral("Geburtsdatum"),  QStringLiteral("Eintrittsdatum"),
                             QStringLiteral("Hochzeitsdatum"), QStringLiteral("Pflichtstunden"),
                             QStringLiteral("Beitrag"),       QStringLiteral("Nachname"),
                             QStringLiteral("Vorname"),       QStringLiteral("Mitgliedsnr"),
                             QStringLiteral("Strasse"),       QStringLiteral("PLZ"),
                             QStringLiteral("Ort")};
    enum { Sel, Akt, Zweit, Geschl, Vorst, Ehren, Geb, Eintr, Hochz, Stunden, Beitrag, Name, Vorname, Nr, Str, Plz, Ort };
    // A member whose mark was never set (Null) belongs to no other club.
    Tabellenauszug t;
    if (!tabellelesen(db, QStringLiteral("Mitglieder"), felder,
                      wahl.zweitmitglieder ? QString()
                                           : QStringLiteral(" where Zweitmitglied is null or Zweitmitglied <> 'X'"),
                      {}, t, fehler))
        return Statistiklauf::Lesefehler;

    listenkopfschreiben(datei);
    datei.zeile();
    datei.zeile();
    if (wahl.stammdaten)
        stammdatenschreiben(datei, stammdaten);

    Zaehler z;
    QVector<Gruppenstand> staende(gruppen.size());
    const auto code = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    for (int r = 0; r < t.zeilen.size(); ++r) {
        const QVector<QVariant>& m = t.zeilen[r];
        if (fortschritt)
            fortschritt(r + 1, int(t.zeilen.size()));
        if (wahl.mitglieder.selektierte && code(m[Sel]) != QLatin1String("X"))
            continue;
        const QString aktiv = code(m[Akt]);
        if (!wahl.mitglieder.statuspasst(aktiv))
            continue;
        const bool tot = aktiv == QLatin1String("V");
        if (!tot)
            ++z.gesamt;
        if (code(m[Zweit]) == QLatin1String("X"))
            ++z.zweit;
        if (wahl.statistik) {
            if (tot) {
                ++z.verstorben;
            } else {
                ++(code(m[Geschl]) == QLatin1String("M") ? z.maennlich : z.weiblich);
                ++(aktiv == QLatin1String("A") ? z.aktiv : z.passiv);
                z.vorstand += code(m[Vorst]) == QLatin1String("X");
                z.ehren += code(m[Ehren]) == QLatin1String("X");
                z.ohneGeburt += feldtextlesen(m[Geb]).isEmpty();
                z.ohneEintritt += feldtextlesen(m[Eintr]).isEmpty();
                z.verheiratet += !feldtextlesen(m[Hochz]).isEmpty();
                z.stunden += zahllesen(feldtextlesen(m[Stunden]));
                z.beitraege += betraglesen(m[Beitrag]);
            }
        }
        const QString geburt = feldtextlesen(m[Geb]);
        if (wahl.meldeliste && !geburt.isEmpty()) {
            const QString jahr = geburt.right(4);
            const QString geschlecht = code(m[Geschl]);
            QString zeile = feldtextlesen(m[Name]) + QLatin1Char('|') + feldtextlesen(m[Vorname]) + QLatin1Char('|')
                            + feldtextlesen(m[Nr]) + QLatin1Char('|') + geburt + QLatin1Char('|');
            if (wahl.mitAnschrift)
                zeile += feldtextlesen(m[Str]) + QLatin1Char('|') + feldtextlesen(m[Plz]) + QLatin1Char('|')
                         + feldtextlesen(m[Ort]) + QLatin1Char('|');
            for (int g = 0; g < gruppen.size(); ++g) {
                const Altersgruppe& gr = gruppen[g];
                if ((gr.geschlecht == geschlecht || gr.geschlecht == QLatin1String("E")) && gr.jahrVon <= jahr
                    && gr.jahrBis >= jahr) {
                    ++staende[g].anzahl;
                    staende[g].mitglieder << zeile;
                }
            }
        }
    }
    if (z.gesamt == 0)
        return Statistiklauf::KeineMitglieder;
    if (wahl.statistik)
        statistikblockschreiben(datei, z, wahl);
    if (wahl.zuwachs && !zuwachsschreiben(datei, db, wahl.zuwachsAb.trimmed(), bezugsjahr, fehler))
        return Statistiklauf::Lesefehler;
    if (wahl.meldeliste)
        meldelisteschreiben(datei, gruppen, staende, wahl);
    return Statistiklauf::Geschrieben;
}
