#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The club's age groups of the statistics: one row each, five cells kept as
// the list shows them and the side file `Mitgliederstatistik_ZEB7.ZEB`
// holds them: name, sex letter ("M", "W", "E"), first and last year of
// birth as typed, and the fee per member with two decimals and a decimal
// comma. The file is one line per group, cells joined by TAB, CR LF, as
// UTF-8 behind the byte-order mark: only this program reads it, so a
// group's name keeps every letter; an older file without the mark reads as
// Windows-1252.

constexpr int hoechstealtersgruppen = 100;

struct Altersgruppe
{
    QString name, geschlecht, jahrVon, jahrBis, beitrag;

    QString zeile() const; // the cells joined by TAB
    // A line split at its TABs; missing cells stay empty, so a short or
    // odd line still makes a row.
    static Altersgruppe ausZeile(const QString& zeile);
    bool operator==(const Altersgruppe&) const = default;
};

QString altersgruppendateipfad(); // datenordner + "Mitgliederstatistik_ZEB7.ZEB"

// A missing file is an empty list.
QVector<Altersgruppe> altersgruppenlesen(const QString& pfad);
// Through a temporary file: a failure leaves the old file. False then;
// `fehler` then names the file and the reason.
bool altersgruppenschreiben(const QString& pfad, const QVector<Altersgruppe>& gruppen, QString* fehler = nullptr);

// The editor's faults, in the order of its check; `geschlecht` is the
// chosen entry (0 "Männlich", 1 "Weiblich", 2 "Egal", -1 none). A fee that
// is no amount ("1.0000,00") is one.
QStringList altersgruppepruefen(const QString& name, int geschlecht, const QString& von, const QString& bis,
                                const QString& beitrag = {});
// The row of checked input: name trimmed, the sex letter, the years as
// typed, the fee read exactly as every money field reads it ("1.000" is
// 1000,00) and written with two decimals.
Altersgruppe altersgruppebilden(const QString& name, int geschlecht, const QString& von, const QString& bis,
                                const QString& beitrag);
// The pick-list entry of a row's sex letter: "M" 0, "W" 1, anything else 2.
int geschlechtseintrag(const QString& buchstabe);

// Every group's years one up (at most 2099) or one down (at least 1800),
// each bound on its own.
void jahreverschieben(QVector<Altersgruppe>& gruppen, int schritt);
