/*
 * Prepares members, bookings and a creditor for direct debit tests, then drives the window as a
 * user would. Members go into the database and into `liste`, from which fenster() builds the
 * window on first use. Dialog answers are queued before a file is created, and the messages are
 * read from the dialog log afterwards. Other helpers leave behind an unfiled or truncated draft,
 * which oeffnen() then meets with a fresh window.
 */
#include "Lastschriftumgebung.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Textdatei.h"
#include "finance/sepa/lastschrift/Lastschriftlauf.h"
#include "finance/sepa/lastschrift/frmSEPA.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cerrno>

void Lastschriftumgebung::SetUp()
{
    Finanzreiterumgebung::SetUp();
    berechnungsdatum = heute();
}

void Lastschriftumgebung::TearDown()
{
    // The window goes first, while the environment it was built in still stands.
    m_fenster.reset();
    Finanzreiterumgebung::TearDown();
}

void Lastschriftdesktopumgebung::SetUp()
{
    Lastschriftumgebung::SetUp();
    os.desktop = heimordner() + QStringLiteral("/Desktop");
    QDir().mkpath(os.desktop);
}

QString Lastschriftumgebung::heute(int tage)
{
    // Negative values give past days: glaeubiger() uses heute(10) for the due date and heute(-30)
    // for the mandate.
    return QDate::currentDate().addDays(tage).toString(QStringLiteral("dd.MM.yyyy"));
}

int Lastschriftumgebung::zahler(const QString& nachname, const QString& vorname, const Spalten& weitere)
{
    Spalten spalten{{"Nachname", nachname},
                    {"Vorname", vorname},
                    {"Aktiv", "A"},
                    {"IBAN", "DE89370400440532013000"},
                    {"BIC", "COBADEFFXXX"},
                    {"Zahlungsart", 0},
                    {"Mandatsdatum", "2020-03-01"},
                    {"Beitrag_offen", QVariant::fromValue(Betrag())},
                    {"Stunden_offen", 0.0},
                    {"Kosten_offen", QVariant::fromValue(Betrag())}};
    // A given column replaces its default in place, so no name from the defaults appears twice; an
    // unknown one is appended. "Aktiv" would overwrite "A", while "Ersatzleistung" from
    // zahlerMitOffenem() becomes an extra column.
    for (const auto& [name, wert] : weitere) {
        auto it = std::find_if(spalten.begin(), spalten.end(), [&](const auto& s) { return s.first == name; });
        if (it != spalten.end())
            it->second = wert;
        else
            spalten.emplace_back(name, wert);
    }
    const int id = mitgliedanlegen(spalten);
    liste.zeilen.append({id, nachname, vorname, false});
    return id;
}

int Lastschriftumgebung::zahlerMitOffenem(const QString& name, const char* beitrag, const char* kosten,
                                          const char* stunden)
{
    const int id = zahler(name, QStringLiteral("Eva"), {{"Ersatzleistung", "10"}});
    buchunganlegen(id, "B", "2024-01-01", beitrag, "0", "Mitgliedsbeitrag");
    buchunganlegen(id, "K", "2024-01-01", kosten, "0", "Kosten");
    buchunganlegen(id, "S", "2024-01-01", stunden, "0", "Stunden");
    // Sets the member's open totals to the same amounts as the three bookings. The texts go into
    // the SQL unquoted, so they must be numeric literals with a decimal point. The first arg()
    // fills %1 to %3 in one pass, the second the remaining %4.
    roh(QStringLiteral("update Mitglieder set Beitrag_offen = %1, Kosten_offen = %2, Stunden_offen = %3 "
                       "where ID = %4").arg(beitrag, kosten, stunden).arg(id).toUtf8().constData());
    return id;
}

frmSEPA& Lastschriftumgebung::fenster()
{
    // Later calls return the same window until it is released, so state set by listebauen() is
    // still there in dateierstellen().
    if (!m_fenster)
        m_fenster = std::make_unique<frmSEPA>(liste);
    return *m_fenster;
}

Sepawahl Lastschriftumgebung::glaeubiger() const
{
    Sepawahl w;
    w.name = QStringLiteral("Schützenverein Tell e.V.");
    w.ktoinhaber = QStringLiteral("SV Tell");
    w.iban = QStringLiteral("DE89370400440532013000");
    w.bic = QStringLiteral("COBADEFFXXX");
    w.refid = QStringLiteral("BEITRAG2024");
    w.datum = heute(10);
    w.cdtrid = QStringLiteral("DE98ZZZ09999999999");
    w.mandatsdatum = heute(-30);
    w.verwendung = QStringLiteral("Beitrag 2024");
    return w;
}

void Lastschriftumgebung::listebauen(const Sepawahl& wahl)
{
    frmSEPA& f = fenster();
    f.wahlsetzen(wahl);
    f.einlesen();
}

void Lastschriftumgebung::ausgleichslistebauen()
{
    Sepawahl w = glaeubiger();
    w.option = 4;
    w.kon[1] = w.kon[2] = w.kon[3] = w.kon[4] = true;
    listebauen(w);
}

void Lastschriftumgebung::dateierstellen(std::deque<Antwort> antworten)
{
    dialoge.antworten = std::move(antworten);
    // Clearing the log first leaves only this run's messages in it.
    dialoge.protokoll.clear();
    fenster().datentraegerdateierstellen();
}

void Lastschriftumgebung::dateiNichtAbgelegt()
{
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Lastschriftlauf::entwurfpfad(), ENOSPC);
    dateierstellen();
    // Reset before the assertion, which returns from the function on failure and would otherwise
    // leave the fault active for later writes.
    Schreibpunkte::zuruecksetzen();
    ASSERT_TRUE(QFile::exists(Lastschriftlauf::entwurfpfad())) << dialoge.meldungstexte().join("\n").toStdString();
}

void Lastschriftumgebung::entwurfAbschneiden()
{
    QFile entwurf(Lastschriftlauf::entwurfpfad());
    ASSERT_TRUE(entwurf.open(QIODevice::ReadOnly));
    // A missing tag gives -1, which the check below catches.
    const qint64 kopfende = entwurf.readAll().indexOf("</GrpHdr>");
    entwurf.close();
    ASSERT_GT(kopfende, 0);
    // Cuts 200 bytes after the start of the closing tag: with the tag at 1000, 1200 bytes remain.
    // The draft must be longer than that, since resize() would extend a shorter one.
    ASSERT_TRUE(entwurf.resize(kopfende + 200));
}

QStringList Lastschriftumgebung::oeffnen()
{
    // Without closing first, fenster() would return the existing window and its constructor would
    // not run again.
    fensterSchliessen();
    dialoge.protokoll.clear();
    fenster();
    return dialoge.meldungstexte();
}

QStringList Lastschriftumgebung::sepadat()
{
    QStringList zeilen;
    Textdatei::lesen(datenordner + QStringLiteral("SEPA.DAT"), zeilen);
    return zeilen;
}

::testing::AssertionResult mitGrund(const QString& text, int nummer, const QString& datei)
{
    // The message must give the system's reason, in either case, and the file's native path, but
    // must not mention the temporary names ending in .neu or .zeb-neu.
    if (text.contains(Dateiersetzung::systemgrund(nummer), Qt::CaseInsensitive)
        && text.contains(QDir::toNativeSeparators(datei)) && !text.contains(QLatin1String(".neu"))
        && !text.contains(QLatin1String(".zeb-neu")))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text.toStdString();
}
