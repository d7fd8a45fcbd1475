#include "lists/Mannschaftsliste.h"

#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "lists/Tabellenleser.h"
#include "platform/controls/roListBoxModell.h"

#include <QHash>

#include <algorithm>

namespace {

struct Zugehoerigkeit
{
    QString bereich;
    qint64 nummer = 0;
    QString schluessel; // Bereich, a blank, MS_Nr
    QString name, geburt, alter, seit, bis, jahre;
};

const char* const kopfzellen[] = {">NR|", "<NAME|", "<GEBDATUM|", ">ALTER|", "<SEIT|", "<BIS|", "<JAHRE|"};

QString kopfzeile(const Mannschaftslistenauswahl& a)
{
    QString kopf;
    for (std::size_t i = 0; i < a.spalten.size(); ++i)
        if (a.spalten[i])
            kopf += QString::fromLatin1(kopfzellen[i]);
    return kopf;
}

QString zeilebilden(const Mannschaftslistenauswahl& a, int nummer, const Zugehoerigkeit& z)
{
    const QString zellen[] = {QString::number(nummer), z.name, z.geburt, z.alter,
                              z.seit.trimmed() == QLatin1String("0") ? QString() : z.seit, z.bis, z.jahre};
    QString zeile;
    for (std::size_t i = 0; i < a.spalten.size(); ++i)
        if (a.spalten[i])
            zeile += zellen[i] + QLatin1Char('|');
    return zeile;
}

int paar(int klasse, int disziplin)
{
    return klasse * 100 + disziplin;
}

} // namespace

Mannschaftslistenauswahl Mannschaftslistenauswahl::gemerkte(const QString& bezugsjahr)
{
    Mannschaftslistenauswahl a;
    for (std::size_t k = 0; k < a.spalten.size(); ++k)
        a.spalten[k] = einstellwerte[Einstellslot::mannschaftslistenspalten + k] != 0;
    a.von = einstelltexte[Einstelltextslot::mannschaftvon];
    a.bis = einstelltexte[Einstelltextslot::mannschaftbis];
    const QString jahr = einstelltexte[Einstelltextslot::mannschaftsjahr];
    const float wert = zahllesen(jahr);
    a.jahr = wert >= 1901 && wert <= 2099 ? jahr : bezugsjahr;
    a.bereichAn = einstellwerte[Einstellslot::mannschaftsauswahl] == 1;
    a.klassen.fill(true);
    a.disziplinen.fill(true);
    return a;
}

void Mannschaftslistenauswahl::merken() const
{
    for (std::size_t k = 0; k < spalten.size(); ++k)
        einstellwerte[Einstellslot::mannschaftslistenspalten + k] = spalten[k] ? 1 : 0;
    einstelltexte[Einstelltextslot::mannschaftvon] = von;
    einstelltexte[Einstelltextslot::mannschaftbis] = bis;
    einstelltexte[Einstelltextslot::mannschaftsjahr] = jahr;
    einstellwerte[Einstellslot::mannschaftsauswahl] = bereichAn ? 1 : 0;
}

QStringList mannschaftslistepruefen(const Mannschaftslistenauswahl& a)
{
    QStringList fehler;
    const auto keine = [](const auto& marken) { return std::none_of(marken.begin(), marken.end(), [](bool b) { return b; }); };
    if (keine(a.klassen))
        fehler << QStringLiteral("...keine Klasse markiert ist.");
    if (keine(a.disziplinen))
        fehler << QStringLiteral("...keine Disziplin markiert ist.");
    if (a.bereichAn) {
        const float von = zahllesen(a.von);
        const float bis = zahllesen(a.bis);
        if (von == 0 || bis == 0)
            fehler << QStringLiteral("...bei den Mannschaften ein Wert von 1 bis 99 eingegeben werden muß.");
        if (von > bis)
            fehler << QStringLiteral("...Mannschaft 'von' größer ist als Mannschaft 'bis'.");
    }
    if (a.jahr.size() != 4)
        fehler << QStringLiteral("...das Jahr für das Listing 4-stellig angegeben werden muß.");
    if (keine(a.spalten))
        fehler << QStringLiteral("...mindestens ein zu listenden Datenfeld ausgewählt werden muß.");
    return fehler;
}

QString tabelleneintrag(const QString& name, const QString& nummer)
{
    const QString n = name.trimmed();
    const QString z = QString(nummer).remove(QLatin1Char(' '));
    return !n.isEmpty() && !z.isEmpty() ? n + QStringLiteral(" (") + z + QLatin1Char(')') : n;
}

bool mannschaftslisteschreiben(Berichtsdatei& datei, Datenbank& db, const Mannschaftslistenauswahl& a,
                               const QString& bezugsjahr, const QStringList& klassen, const QStringList& disziplinen,
                               QString& fehler, const std::function<void(int)>& fortschritt)
{
    Tabellenauszug mitglieder;
    if (!tabellelesen(db, QStringLiteral("Mitglieder"),
                      {QStringLiteral("ID"), QStringLiteral("Nachname"), QStringLiteral("Vorname"),
                       QStringLiteral("Geburtsdatum")},
                      QString(), {}, mitglieder, fehler))
        return false;
    const QHash<qint64, int> nachId = mitglieder.ersteZeileJe(0);
    // Typed years and team numbers are bound, never put into the text.
    QString rest = QStringLiteral(" where Jahr_von <= ? and (Jahr_bis is null or Jahr_bis = '' or Jahr_bis >= ?)");
    QVariantList werte{a.jahr, a.jahr};
    if (a.bereichAn) {
        rest += QStringLiteral(" and MS_Nr >= ? and MS_Nr <= ?");
        werte << int(zahllesen(a.von)) << int(zahllesen(a.bis));
    }
    // The members of one team in the order they were entered.
    rest += QStringLiteral(" order by Bereich, MS_Nr, ID");
    Tabellenauszug t;
    if (!tabellelesen(db, QStringLiteral("Mannschaften"),
                      {QStringLiteral("Jahr_von"), QStringLiteral("Jahr_bis"), QStringLiteral("Klasse"),
                       QStringLiteral("Disziplin"), QStringLiteral("Bereich"), QStringLiteral("MS_Nr"),
                       QStringLiteral("Kennung")},
                      rest, werte, t, fehler))
        return false;

    // One walk of the memberships, grouped by class and discipline.
    const float referenz = zahllesen(bezugsjahr);
    QHash<int, QVector<Zugehoerigkeit>> gruppen;
    for (const auto& z : t.zeilen) {
        if (z[2].isNull() || z[3].isNull())
            continue;
        const auto m = nachId.constFind(z[6].toLongLong());
        if (m == nachId.cend())
            continue;
        const auto& mitglied = mitglieder.zeilen[*m];
        Zugehoerigkeit g;
        g.bereich = feldtextlesen(z[4]);
        g.nummer = z[5].toLongLong();
        g.schluessel = g.bereich + QLatin1Char(' ') + feldtextlesen(z[5]);
        g.name = feldtextlesen(mitglied[1]) + QLatin1Char(' ') + feldtextlesen(mitglied[2]);
        g.geburt = feldtextlesen(mitglied[3]);
        g.alter = QString::number(g.geburt.isEmpty() ? 0 : int(referenz) - g.geburt.right(4).toInt());
        g.seit = feldtextlesen(z[0]);
        const QString bis = feldtextlesen(z[1]);
        g.bis = bis.isEmpty() ? bezugsjahr : bis;
        g.jahre = QString::number(g.seit.isEmpty() ? 0 : int(zahllesen(bis.isEmpty() ? bezugsjahr : bis) - zahllesen(g.seit) + 1));
        gruppen[paar(z[2].toInt(), z[3].toInt())].append(g);
    }

    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Mannschaften-Liste"));
    datei.zeile();
    datei.zeile();
    bool gelistet = false;
    for (int c = 0; c < 31; ++c) {
        for (int d = 0; c < int(a.klassen.size()) && a.klassen[std::size_t(c)] && d < 61; ++d) {
            if (!a.disziplinen[std::size_t(d)] || !gruppen.contains(paar(c, d)))
                continue;
            QVector<Zugehoerigkeit> zeilen = gruppen.value(paar(c, d));
            // Every team stands together: by area (German order, blind to
            // case), team number, then the exact key.
            std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zugehoerigkeit& x, const Zugehoerigkeit& y) {
                if (const int v = steuerelemente::textVergleich(x.bereich, y.bereich))
                    return v < 0;
                if (x.nummer != y.nummer)
                    return x.nummer < y.nummer;
                return x.schluessel < y.schluessel;
            });
            QString vorher;
            int nummer = 0;
            for (int i = 0; i < zeilen.size(); ++i) {
                const Zugehoerigkeit& z = zeilen[i];
                if (i == 0 || z.schluessel != vorher) {
                    if (i > 0) {
                        datei.zeile(QStringLiteral("#e#"));
                        datei.zeile();
                        datei.zeile();
                    }
                    gelistet = true;
                    nummer = 0;
                    datei.zeile(klassen.value(c).trimmed() + QStringLiteral("  ") + disziplinen.value(d).trimmed()
                                + QStringLiteral("  ") + z.schluessel);
                    datei.zeile(QStringLiteral("#t#"));
                    datei.zeile(kopfzeile(a));
                    datei.zeile(QStringLiteral("#s#"));
                }
                datei.zeile(zeilebilden(a, ++nummer, z));
                vorher = z.schluessel;
            }
            datei.zeile(QStringLiteral("#e#"));
            datei.zeile();
            datei.zeile();
        }
        if (fortschritt)
            fortschritt(c + 1);
    }
    if (!gelistet) {
        datei.zeile();
        datei.zeile(QStringLiteral("Keine Mannschaften mit den gewählten Selektionen gefunden!"));
    }
    return true;
}
