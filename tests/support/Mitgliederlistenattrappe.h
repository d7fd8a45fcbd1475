/*
 * Answers the list interface from two public lists that a test fills, `zeilen` and `spalten`, and
 * notes the re-reads asked for instead of carrying them out. Row and column numbers start at 1
 * while the lists start at 0, so a lookup checks the range, for rows through gueltig(), before it
 * takes one off. A number out of range gives an empty, zero or false value. The lists are read
 * afresh at every call, so a test may change them between two calls.
 */
#pragma once

#include "core/Mitgliederlistenzugriff.h"

#include <QHash>
#include <QList>

#include <algorithm>

// A member list held in memory for tests of modules that use the main
// window's list: rows as given, re-reads counted. The columns "ID",
// "Nachname", "Vorname" and "Selektiert" show the row's fields; any other
// column shows the row's text under its title in `weitere`.
class Mitgliederlistenattrappe : public Mitgliederlistenzugriff
{
public:
    // An aggregate: a row written in braces gives its values in this order, so {7, "A", "B"} has
    // id 7 and both flags false.
    struct Zeile
    {
        int id = 0;
        QString name;
        QString vorname;
        bool selektiert = false;
        bool markiert = false;
        QHash<QString, QString> weitere{};
    };

    QList<Mitgliederlistenspalte> spalten{{QStringLiteral("ID")},
                                          {QStringLiteral("Nachname")},
                                          {QStringLiteral("Vorname")},
                                          {QStringLiteral("Selektiert")}};
    QList<Zeile> zeilen;
    // A row number from 1, or 0 for no row. Setting it directly bypasses the range check in
    // aktuelleZeileSetzen().
    int aktuell = 0;
    QList<int> neuGeleseneMitglieder;
    int alleNeuGelesen = 0;
    // When false, selektionsspalteVorhanden() says no even though `spalten` still has the title,
    // and selektionZeigen() leaves the rows as they are.
    bool mitSelektionsspalte = true;

    int zeilenanzahl() const override { return int(zeilen.size()); }
    int aktuelleZeile() const override { return aktuell; }
    void aktuelleZeileSetzen(int zeile) override { aktuell = gueltig(zeile) ? zeile : 0; }
    int mitgliedsnummer(int zeile) const override { return gueltig(zeile) ? zeilen[zeile - 1].id : 0; }
    QString name(int zeile) const override { return gueltig(zeile) ? zeilen[zeile - 1].name : QString(); }
    QString vorname(int zeile) const override
    {
        return gueltig(zeile) ? zeilen[zeile - 1].vorname : QString();
    }
    // With the ids 5, 8, 8 the answer for 8 is row 2, the first match, and for 9 it is 0, which
    // gueltig() refuses as a row.
    int zeileVon(int id) const override
    {
        for (int i = 0; i < zeilen.size(); ++i)
            if (zeilen[i].id == id)
                return i + 1;
        return 0;
    }
    QVector<int> markierteZeilen() const override
    {
        QVector<int> ergebnis;
        for (int i = 0; i < zeilen.size(); ++i)
            if (zeilen[i].markiert)
                ergebnis.append(i + 1);
        return ergebnis;
    }
    bool selektiert(int zeile) const override { return gueltig(zeile) && zeilen[zeile - 1].selektiert; }
    bool selektionsspalteVorhanden() const override
    {
        return mitSelektionsspalte && std::any_of(spalten.cbegin(), spalten.cend(), [](const Mitgliederlistenspalte& s) {
                   return s.titel == QLatin1String("Selektiert");
               });
    }
    void selektionZeigen(int zeile, bool an) override
    {
        if (gueltig(zeile) && mitSelektionsspalte)
            zeilen[zeile - 1].selektiert = an;
    }
    int spaltenanzahl() const override { return int(spalten.size()); }
    Mitgliederlistenspalte spalte(int nummer) const override
    {
        return nummer >= 1 && nummer <= spalten.size() ? spalten[nummer - 1] : Mitgliederlistenspalte{};
    }
    QString zelltext(int zeile, int nummer) const override
    {
        if (!gueltig(zeile) || nummer < 1 || nummer > spalten.size())
            return {};
        const Zeile& z = zeilen[zeile - 1];
        const QString& titel = spalten[nummer - 1].titel;
        if (titel == QLatin1String("ID"))
            return QString::number(z.id);
        if (titel == QLatin1String("Nachname"))
            return z.name;
        if (titel == QLatin1String("Vorname"))
            return z.vorname;
        if (titel == QLatin1String("Selektiert"))
            return z.selektiert ? QStringLiteral("X") : QString();
        // A title the row has no entry for gives an empty text.
        return z.weitere.value(titel);
    }
    // Keeps the ids in call order, repeats included; the rows themselves do not change.
    void mitgliedNeuLesen(int id) override { neuGeleseneMitglieder.append(id); }
    void alleNeuLesen() override { ++alleNeuGelesen; }

private:
    bool gueltig(int zeile) const { return zeile >= 1 && zeile <= zeilen.size(); }
};
