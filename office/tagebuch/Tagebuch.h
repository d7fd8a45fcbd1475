#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

class Berichtsdatei;
class Datenbank;
class Recordset;

// One row of the table `Tagebuch`.
struct Tagebucheintrag
{
    int id = 0;
    QString datum; // "dd.mm.yyyy"
    QString ueberschrift;
    QString inhalt;
};

// The club diary in the table `Tagebuch`: the window's index of it and its
// changes. Every row is found by "id = " in the recordset of the whole
// table; values are written as bound values, so quotes, apostrophes,
// umlauts and "€" are stored as typed.
class Tagebuch
{
public:
    explicit Tagebuch(Datenbank& db);
    ~Tagebuch();

    // Opens "select * from tagebuch"; false when the table cannot be read.
    bool oeffnen();

    // One list row per table row, in the order the table gives them: the
    // date, the heading, the ID.
    QVector<QStringList> listenzeilen();

    std::optional<Tagebucheintrag> eintrag(int id);
    // The new row's ID; nothing when it could not be written.
    std::optional<int> einfuegen(const QString& datum, const QString& ueberschrift, const QString& inhalt);
    // False when the row is not found or could not be written.
    bool aendern(int id, const QString& datum, const QString& ueberschrift, const QString& inhalt);
    bool loeschen(int id);

private:
    bool finden(int id);
    bool schreiben(const QString& datum, const QString& ueberschrift, const QString& inhalt);

    Datenbank& m_db;
    std::unique_ptr<Recordset> m_rs;
};

// The report choice of the tab "Protokolle listen".
struct Protokollauswahl
{
    int option = 0; // 0 all, 1 between two dates, 2 one year, 3 the chosen entry
    QString von;
    QString bis;
    QString jahr;
    bool seitenumbruch = false;
};

// The fault lines of a report choice ("..." each); `gewaehlt` whether the
// entry list has a current row.
QStringList protokollauswahlfehler(const Protokollauswahl& auswahl, bool gewaehlt);
// Whether a list row of that date (and whether it is the current row) is listed.
bool protokollgelistet(const Protokollauswahl& auswahl, const QString& datum, bool aktuell);
// The eight lines of one entry in "FPROTOKO.TXT".
void tagebucheintragschreiben(Berichtsdatei& datei, const Tagebucheintrag& eintrag, bool seitenumbruch);
