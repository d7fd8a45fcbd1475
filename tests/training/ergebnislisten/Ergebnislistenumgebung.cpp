/*
 * Prepares the club data the result reports run on and supplies the texts to compare them with.
 * After SetUp a test creates members and results, then calls hauptlistefuellen(), which carries
 * the marks collected by mitglied() over to the list rows. Reports are read back from the data
 * folder and compared with the text erwartet() builds.
 */
#include "training/ergebnislisten/Ergebnislistenumgebung.h"

#include "core/Berichtsdatei.h"
#include "core/KlassenDisziplinen.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "shotcapture/scheibe/Schussdatensatz.h"

#include <QDate>
#include <QDir>
#include <QFile>

void Ergebnislistenumgebung::SetUp()
{
    Mitgliederumgebung::SetUp();
    // The working folder belongs to the whole process, so it is remembered here and put back in
    // TearDown; otherwise later tests would start in this data folder.
    m_arbeitsordner = QDir::currentPath();
    QDir::setCurrent(datenordner);
    // All slots are blanked first, so that only the entries set below carry a name.
    for (int slot = 0; slot < disziplinanzahl; ++slot)
        disziplinsetzen(slot, QString(), QString());
    disziplinsetzen(0, QStringLiteral("Luftgewehr"), QStringLiteral("1.10"));
    disziplinsetzen(5, QStringLiteral("Luftpistole"), QStringLiteral("2.10"));
    for (int slot = 0; slot < klassenanzahl; ++slot)
        klassesetzen(slot, QString(), QString(), QString(), 0, 0);
    klassesetzen(0, QStringLiteral("Schüler"), QStringLiteral("10"), QStringLiteral("E"), 2010, 2014);
    klassesetzen(1, QStringLiteral("Herren"), QStringLiteral("20"), QStringLiteral("M"), 1960, 2003);
}

void Ergebnislistenumgebung::TearDown()
{
    QDir::setCurrent(m_arbeitsordner);
    Mitgliederumgebung::TearDown();
}

int Ergebnislistenumgebung::mitglied(const QString& nachname, const QString& vorname, const QString& aktiv,
                                     const QVariant& klasse, bool selektiert)
{
    const int id = mitgliedanlegen({{QStringLiteral("Nachname"), nachname},
                                    {QStringLiteral("Vorname"), vorname},
                                    {QStringLiteral("Aktiv"), aktiv},
                                    {QStringLiteral("Klasse"), klasse},
                                    {QStringLiteral("Selektiert"), selektiert ? QStringLiteral("X") : QString()}});
    if (selektiert)
        m_selektiert.insert(id);
    return id;
}

void Ergebnislistenumgebung::ergebnis(int kennung, int disziplin, const QVariant& datum, const QVariant& wert,
                                      const QVariant& ausschuss, const QVariant& art, const QString& memo)
{
    // "01.03.2024" is stored as a real date, while an invalid QVariant stays invalid and becomes
    // Null, as does an empty memo.
    const QVariant tag = datum.isValid() ? QVariant(QDate::fromString(datum.toString(), QStringLiteral("dd.MM.yyyy")))
                                         : QVariant();
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Ergebnisse (Kennung, Disziplin, Datum, Ergebnis, Ausschuss, "
                                             "Art, Auswertemaschine) values (?, ?, ?, ?, ?, ?, ?)"),
                              {kennung, disziplin, tag, wert, ausschuss, art, memo.isEmpty() ? QVariant() : memo}))
        << db.letzterFehler()->meldung.toStdString();
}

void Ergebnislistenumgebung::hauptlistefuellen()
{
    // The rows must exist before they can be marked, and a member created after this call is
    // missing from the list.
    listefuellen();
    for (auto& z : liste.zeilen)
        z.selektiert = m_selektiert.contains(z.id);
}

QStringList Ergebnislistenumgebung::berichtszeilen(const QString& name)
{
    QStringList zeilen;
    Textdatei::lesen(datenordner + name, zeilen);
    return zeilen;
}

QString Ergebnislistenumgebung::berichtstext(const QString& name)
{
    QFile datei(datenordner + name);
    // The marker text tells a report that was never written from one that is empty.
    if (!datei.open(QIODevice::ReadOnly))
        return QStringLiteral("<keine Datei>");
    return Textdatei::dekodieren(datei.readAll());
}

QString Ergebnislistenumgebung::erwartet(const QStringList& zeilen)
{
    // This report only serves to collect the settings head as text. Every line after it ends in CR
    // LF, the last one too.
    Berichtsdatei kopf(QStringLiteral("kopf"));
    listenkopfschreiben(kopf);
    return kopf.inhalt() + zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

int Ergebnislistenumgebung::viewerGeoeffnet() const
{
    // Counts since the log was last cleared, not per report.
    int anzahl = 0;
    for (const auto& e : dialoge.protokoll)
        if (e.art == GeskripteteDialoge::Eintrag::Art::Fenster && e.text == QLatin1String("A_Textausgabe"))
            ++anzahl;
    return anzahl;
}

QString Ergebnislistenumgebung::memo(std::initializer_list<std::pair<int, int>> schuesse)
{
    QString ringe;
    QString saetze;
    for (const auto& [ring, teiler] : schuesse) {
        // Whole rings, two characters per shot: 105 gives "10" and 98 gives " 9". The block is
        // padded to 120 characters, room for 60 shots, so the records start at a fixed place.
        ringe += QString::number(ring / 10).rightJustified(2, QLatin1Char(' '));
        saetze += Schussdatensatz::bilden(ring, teiler, 0, 0);
    }
    return ringe.leftJustified(120, QLatin1Char(' ')) + saetze;
}
