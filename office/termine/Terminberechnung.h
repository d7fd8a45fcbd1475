#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <optional>
#include <utility>

class Berichtsdatei;

// The due-date computation behind "Termine berechnen": the appointments of
// the planner and the members' birthdays, joining, wedding and death
// anniversaries that fall into a window of days around the reference date.
// Nothing here shows a window or a message; Terminliste does that.

enum class Wiederholung { Einmalig, Jaehrlich, Halbjaehrlich, Vierteljaehrlich, Monatlich, Zweiwoechentlich, Woechentlich };

// "Einmalig", "Jährlich", … "Wöchentlich", in the order of the planner's pick list.
const QStringList& wiederholungsnamen();
std::optional<Wiederholung> wiederholunglesen(const QString& name);

// Occurrence n (n = 0 is the stored date) by calendar addition from the
// stored date itself: a day the target month lacks becomes its last day.
QDate terminvorkommen(const QDate& gespeichert, Wiederholung art, qint64 n);

// Both ends belong to the window.
struct Terminfenster
{
    QDate beginn;
    QDate ende;
    bool enthaelt(const QDate& datum) const { return datum >= beginn && datum <= ende; }
};

// A day count of the planner: the number in the text (`zahllesen`) rounded
// to the nearest whole number, a half to the even one; nothing when it
// does not fit 16 bits.
std::optional<int> tagelesen(const QString& text);

// The occurrences of a planner row inside the window, in date order. The
// first is reached directly from the window's start; none lies before the
// stored date.
QVector<QDate> termindaten(const QDate& gespeichert, Wiederholung art, const Terminfenster& fenster);
// The same found the long way: n = 0, 1, 2, … until an occurrence reaches
// the window's end. Kept to show that both give the same dates.
QVector<QDate> termindatenSchrittweise(const QDate& gespeichert, Wiederholung art, const Terminfenster& fenster);

// Anniversaries k = 1, 2, … of a date inside the window, with their dates,
// reached directly through the years the window touches.
QVector<std::pair<int, QDate>> jubilaeen(const QDate& gespeichert, const Terminfenster& fenster);
// The same year by year from the date on.
QVector<std::pair<int, QDate>> jubilaeenSchrittweise(const QDate& gespeichert, const Terminfenster& fenster);

// The planner's boxes kontermin(0) to kontermin(7): birthdays, joining,
// wedding, death; then the anniversary filters every year, every 5th,
// every 10th, the 25th, 50th and 75th.
using Terminkaesten = std::array<bool, 8>;
// Whether an anniversary of `jahre` years passes the ticked filters.
bool jubilaeumzulassen(const Terminkaesten& kaesten, int jahre);

// The four dates of a member that the computation reads; an invalid date
// is a field that is not set.
struct Terminmitglied
{
    QString nachname;
    QString vorname;
    QDate geburtsdatum;
    QDate eintrittsdatum;
    QDate hochzeitsdatum;
    QDate verstorbenAm;
};

// Hands every member to the visitor, in the order the database gives them.
// False when they could not be read.
using Mitgliederquelle = std::function<bool(const std::function<void(const Terminmitglied&)>&)>;

// What the planner holds for the computation.
struct Terminplanerwerte
{
    QString tageVor;  // t(2), "Tage vor und"
    QString tageNach; // t(1), "Tage nach"
    QVector<QStringList> termine; // description, date "dd.mm.yyyy", repetition
    Terminkaesten kontermin{};
};

// One found date: cell 1 "dd.mm.yyyy", cell 2 the text.
struct Fundzeile
{
    QString datum;
    QString text;
    bool operator==(const Fundzeile&) const = default;
};

struct Terminergebnis
{
    enum class Art { Gefunden, ZeitraumUngueltig, Rechenfehler };
    Art art = Art::Gefunden;
    QDate beginn;
    QDate ende;
    QVector<Fundzeile> zeilen;
};

// The whole computation. When no anniversary filter is ticked it ticks
// "Alle Jubiläen" in `werte` first. Planner rows come first, in planner
// order, each with its occurrences in date order; then member rows in the
// source's order, per member birthday, joining, wedding, death. The members
// are read only when one of the four member boxes is ticked.
Terminergebnis termineberechnen(Terminplanerwerte& werte, const QDate& bezugsdatum, const Mitgliederquelle& mitglieder);

// "TERMINE.TXT" after its head: "Termine vom " with the reference date and
// " bis " with the window's end, then the table of found rows.
void terminberichtschreiben(Berichtsdatei& datei, const Terminergebnis& ergebnis, const QString& bezugsdatum);
