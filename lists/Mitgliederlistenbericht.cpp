#include "lists/Mitgliederlistenbericht.h"

#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "lists/Tabellenleser.h"

namespace {

constexpr int hoechstfelder = 30; // the viewer lays out at most 30 cells of a row

int slotVon(int spalte)
{
    if (spalte == mitgliedsnummernspalte)
        return Einstellslot::mitgliederlisteNummern;
    if (spalte == standgeldspalte)
        return Einstellslot::mitgliederlisteStandgeld;
    return Einstellslot::mitgliederlisteSpalten + spalte;
}

QString listenkopfzeile(const Mitgliederlistenwahl& wahl)
{
    QString kopf = wahl.nummerierung ? QStringLiteral(">Nr.|") : QString();
    for (int i = 0; i < mitgliederspaltenanzahl; ++i)
        if (wahl.spalten[std::size_t(i)])
            kopf += QString::fromUtf8(mitgliederspalten()[std::size_t(i)].kopf);
    if (wahl.anwesenheitsliste)
        kopf += QStringLiteral("<Unterschrift|");
    return kopf;
}

} // namespace

Mitgliederlistenwahl Mitgliederlistenwahl::gemerkte()
{
    Mitgliederlistenwahl w;
    w.mitglieder = Listenmitgliederwahl::gemerkte();
    const int f = Einstellslot::mitgliederlisteFilter;
    w.nurVorstaende = einstellwerte[f] != 0;
    w.anwesenheitsliste = einstellwerte[f + 1] != 0;
    w.nummerierung = einstellwerte[f + 2] != 0;
    w.nurEhrenmitglieder = einstellwerte[f + 3] != 0;
    for (int i = 0; i < mitgliederspaltenanzahl; ++i)
        w.spalten[std::size_t(i)] = einstellwerte[std::size_t(slotVon(i))] != 0;
    return w;
}

void Mitgliederlistenwahl::merken() const
{
    mitglieder.merken();
    const int f = Einstellslot::mitgliederlisteFilter;
    einstellwerte[f] = nurVorstaende ? 1 : 0;
    einstellwerte[f + 1] = anwesenheitsliste ? 1 : 0;
    einstellwerte[f + 2] = nummerierung ? 1 : 0;
    einstellwerte[f + 3] = nurEhrenmitglieder ? 1 : 0;
    for (int i = 0; i < mitgliederspaltenanzahl; ++i)
        einstellwerte[std::size_t(slotVon(i))] = spalten[std::size_t(i)] ? 1 : 0;
}

Mitgliederlistenwahl wirksameWahl(Mitgliederlistenwahl wahl, bool finanzdatenSehen)
{
    if (!finanzdatenSehen)
        for (int i = 0; i < mitgliederspaltenanzahl; ++i)
            if (mitgliederspalten()[std::size_t(i)].rahmen == Spaltenrahmen::Finanzen)
                wahl.spalten[std::size_t(i)] = false;
    return wahl;
}

int feldanzahl(const Mitgliederlistenwahl& wahl)
{
    int n = 0;
    for (int i = 0; i < mitgliederspaltenanzahl; ++i)
        if (wahl.spalten[std::size_t(i)])
            n += gewicht(i);
    if (n == 0)
        return 0;
    return n + (wahl.anwesenheitsliste ? 1 : 0) + (wahl.nummerierung ? 1 : 0);
}

int zellenJeZeile(const Mitgliederlistenwahl& wahl)
{
    int n = (wahl.anwesenheitsliste ? 1 : 0) + (wahl.nummerierung ? 1 : 0);
    for (int i = 0; i < mitgliederspaltenanzahl; ++i)
        if (wahl.spalten[std::size_t(i)])
            n += zellenanzahl(mitgliederspalten()[std::size_t(i)]);
    return n;
}

QString mitgliederlistepruefen(const Mitgliederlistenwahl& wahl)
{
    if (wahl.mitglieder.ohneStatus())
        return QStringLiteral("Bitte mindestens eine Auswahl im Mitglieder-Status (Aktiv, Passiv, Verstorben, "
                              "Ausgetreten) auswählen!");
    const int n = feldanzahl(wahl);
    if (n == 0)
        return QStringLiteral("Bitte mindestens ein zu listendes Datenfeld auswählen!");
    if (n > hoechstfelder)
        return QStringLiteral("Es dürfen insgesamt max. 30 Auswahlfelder aktiviert werden. Sie haben ")
               + QString::number(n) + QStringLiteral(" Felder aktiviert");
    return {};
}

QString zellenhinweis(const Mitgliederlistenwahl& wahl)
{
    const int zellen = zellenJeZeile(wahl);
    if (zellen <= hoechstfelder)
        return {};
    return QStringLiteral("Jede Zeile der Liste hat ") + QString::number(zellen)
           + QStringLiteral(" Spalten. Die Listenausgabe zeigt und druckt nur die ersten 30 Spalten einer Zeile; "
                            "die Datei ")
           + listendatei + QStringLiteral(" enthält alle Spalten.");
}

bool mitgliederlisteschreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                              const Mitgliederlistenwahl& wahl, const Spaltenumfeld& umfeld, QString& fehler,
                              const std::function<void(int)>& fortschritt)
{
    QStringList felder = mitgliederspaltenfelder();
    for (const char* f : {"ID", "Vorstand", "Ehrenmitglied"})
        if (!felder.contains(QLatin1String(f)))
            felder << QString::fromLatin1(f);
    Tabellenauszug mitglieder;
    if (!tabellelesen(db, QStringLiteral("Mitglieder"), felder, QString(), {}, mitglieder, fehler))
        return false;
    const QHash<qint64, int> nachId = mitglieder.ersteZeileJe(mitglieder.spalte(QStringLiteral("ID")));
    QHash<QString, int> feldnummer;
    for (int i = 0; i < felder.size(); ++i)
        feldnummer.insert(felder[i], i);
    const int aktiv = feldnummer.value(QStringLiteral("Aktiv"));
    const int vorstand = feldnummer.value(QStringLiteral("Vorstand"));
    const int ehren = feldnummer.value(QStringLiteral("Ehrenmitglied"));

    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Mitglieder-Liste"));
    datei.zeile();
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(listenkopfzeile(wahl));
    datei.zeile(QStringLiteral("#s#"));

    // Each ticked choice with the row positions of its fields, found once.
    struct Wahlspalte
    {
        const Mitgliederspalte* spalte;
        std::array<int, 4> felder{};
        int anzahl = 0;
    };
    QVector<Wahlspalte> gewaehlt;
    for (int i = 0; i < mitgliederspaltenanzahl; ++i) {
        if (!wahl.spalten[std::size_t(i)])
            continue;
        Wahlspalte w{&mitgliederspalten()[std::size_t(i)]};
        for (const char* feld : w.spalte->felder)
            if (feld)
                w.felder[std::size_t(w.anzahl++)] = feldnummer.value(QLatin1String(feld));
        gewaehlt.append(w);
    }
    const QString unterschrift = QString(25, QLatin1Char(' ')) + QLatin1Char('|');

    int gelistet = 0;
    QString zeile;
    const int zeilen = liste.zeilenanzahl();
    for (int r = 1; r <= zeilen; ++r) {
        if (fortschritt)
            fortschritt(r);
        if (wahl.mitglieder.selektierte && !liste.selektiert(r))
            continue;
        const auto treffer = nachId.constFind(liste.mitgliedsnummer(r));
        if (treffer == nachId.cend())
            continue;
        const QVector<QVariant>& m = mitglieder.zeilen[*treffer];
        if (!wahl.mitglieder.statuspasst(feldtextlesen(m[aktiv])))
            continue;
        if (wahl.nurVorstaende && feldtextlesen(m[vorstand]) != QLatin1String("X"))
            continue;
        if (wahl.nurEhrenmitglieder && feldtextlesen(m[ehren]) != QLatin1String("X"))
            continue;
        ++gelistet;
        zeile.resize(0);
        if (wahl.nummerierung) {
            zeile += QString::number(gelistet);
            zeile += u'|';
        }
        for (const Wahlspalte& w : std::as_const(gewaehlt)) {
            std::array<const QVariant*, 4> werte{};
            for (int f = 0; f < w.anzahl; ++f)
                werte[std::size_t(f)] = &m[w.felder[std::size_t(f)]];
            mitgliederzellen(zeile, *w.spalte, std::span<const QVariant* const>(werte.data(), std::size_t(w.anzahl)),
                             umfeld);
        }
        if (wahl.anwesenheitsliste)
            zeile += unterschrift;
        datei.zeile(zeile);
        if (wahl.anwesenheitsliste)
            datei.zeile(QStringLiteral("#s#"));
    }
    datei.zeile(QStringLiteral("#e#"));
    datei.zeile();
    datei.zeile();
    if (gelistet == 0)
        datei.zeile(QStringLiteral("Keine Mitglieder mit der gewünschten Selektion gefunden"));
    else
        datei.zeile(QStringLiteral("Anzahl der gelisteten Mitglieder: ") + QString::number(gelistet));
    return true;
}
