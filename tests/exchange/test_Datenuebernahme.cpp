#include "core/Datenbankaktualisierung.h"
#include "core/Datenbankschema.h"
#include "core/Datenordner.h"
#include "core/Einstellwerte.h"
#include "core/Startablauf.h"
#include "core/Textdatei.h"
#include "core/Anmeldung.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "exchange/Austauschmenue.h"
#include "exchange/Datenuebernahme.h"
#include "exchange/Sicherungsumgebung.h"
#include "exchange/Z6_ZEB_Update.h"
#include "finance/F_Kontostartmodul.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "support/Gruppenordner.h"
#include "support/Jetschreiber.h"
#include "support/Jetvereinsdatei.h"
#include "support/Mitgliederlistenattrappe.h"
#include "support/Sonderdateien.h"

#include <QDir>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

class DatenuebernahmeTest : public Sicherungsumgebung
{
protected:
    void SetUp() override
    {
        Sicherungsumgebung::SetUp();
        programmordner = heimordner() + QStringLiteral("/programm/");
        ASSERT_TRUE(QDir().mkpath(programmordner));
        vorgaenger = heimordner() + QStringLiteral("/Daten/Vereinsverwaltung_ZEB6/");
        ASSERT_TRUE(QDir().mkpath(vorgaenger));
        alteDatenbank(vorgaenger + QStringLiteral("zeb6.mdb"));
        for (const char* name : {"F_Bon_Personen_ZEB6.STD", "x.WE6", "y.we6", "a.tpl",
                                 "b.TPL", "c.tpl", "zeb_roli_ZEB6.ZEB", "T_Trainingsprogramme_ZEB6.ZEB",
                                 "TTRHILFE.TXT", "Verein.Z6B", "fremd.abc"})
            schreiben(vorgaenger + QString::fromUtf8(name), QByteArray("sechs ") + name);
        Einstellungen alte;
        alte.einstelltexte[0] = QStringLiteral("sechs");
        ASSERT_TRUE(Einstellungsdatei::schreiben(vorgaenger + QStringLiteral("Einstellungen_ZEB6.ZEB"), alte));
        vorher = ordnerinhalt(datenordner);
    }
    void TearDown() override
    {
        Schreibpunkte::zuruecksetzen();
        Sicherungsumgebung::TearDown();
    }
    static void schreiben(const QString& pfad, const QByteArray& inhalt)
    {
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    }
    // A database of this program's engine in an older schema (no IBAN, BIC,
    // Mandatsdatum, Datum_bis) with one member.
    static void alteDatenbank(const QString& pfad)
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(pfad).constData(), &h), SQLITE_OK);
        for (const auto& tabelle : Datenbankschema::tabellen()) {
            QStringList spalten;
            for (const auto& s : tabelle.spalten) {
                const QString name = QString::fromUtf8(s.name);
                if (name != "IBAN" && name != "BIC" && name != "Mandatsdatum" && name != "Datum_bis")
                    spalten << name + QLatin1Char(' ') + QString::fromUtf8(s.typ);
            }
            const QByteArray sql =
                QStringLiteral("create table %1(%2)").arg(QString::fromUtf8(tabelle.name), spalten.join(", ")).toUtf8();
            ASSERT_EQ(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.constData();
        }
        ASSERT_EQ(sqlite3_exec(h, "insert into Mitglieder (Nachname, Vorname) values ('Altmann', 'Otto')", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
    }
    std::unique_ptr<Z6_ZEB_Update> fenster()
    {
        auto f = std::make_unique<Z6_ZEB_Update>(anschluss());
        f->aktivieren();
        return f;
    }
    // Starts the take-over, answered "JA"; what it shows is recorded afresh.
    std::unique_ptr<Z6_ZEB_Update> mitJaUebernehmen()
    {
        auto f = fenster();
        dialoge.protokoll.clear();
        dialoge.eingaben = {QStringLiteral("JA")};
        f->startKlick();
        return f;
    }
    // Puts the old Jet file of `tabellen` in place and starts the take-over,
    // answered "JA".
    std::unique_ptr<Z6_ZEB_Update> jetuebernehmen(const QVector<Jetschreiber::Tabelle>& tabellen)
    {
        const QString alt = vorgaenger + QStringLiteral("zeb6.mdb");
        QFile::remove(alt);
        EXPECT_TRUE(Jetschreiber::schreiben(alt, tabellen));
        auto f = fenster();
        dialoge.protokoll.clear();
        dialoge.eingaben = {QStringLiteral("JA")};
        f->startKlick();
        return f;
    }
    // A diary entry of 40,000 characters, longer than one page holds.
    static QString langereintrag()
    {
        QString eintrag;
        while (eintrag.size() < 40000)
            eintrag += QStringLiteral("Jahreshauptversammlung im „Schützenhof“, Kasse 12 €; ");
        eintrag.truncate(40000);
        return eintrag;
    }
    QString vorgaenger;
    QMap<QString, QByteArray> vorher;
};

// The hint names the folder the window looks in, not the old program's drive.
TEST_F(DatenuebernahmeTest, HinweisNenntDenGesuchtenOrdner)
{
    auto f = fenster();
    const QString text = f->Label1[1]->text();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" wird automatisch unter ")
                              + QDir::toNativeSeparators(QDir::cleanPath(vorgaenger)) + QStringLiteral(" nachgesehen)")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("c:\\")));
}

TEST_F(DatenuebernahmeTest, FindetDieInstallationUndZeigtStartNurDort)
{
    auto f = fenster();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("ZEB 6.0 wurde gefunden! Sie können die Datenübernahme jetzt mit [Start] starten!")});
    EXPECT_EQ(f->quellordner, vorgaenger);
    EXPECT_EQ(f->Label1[2]->text(), QStringLiteral("ZEB 6.0 wurde gefunden. Sie können jetzt mit [Start] die Übernahme anstarten!"));
    EXPECT_FALSE(f->start->isHidden());
    f->ordnerwaehlen(heimordner());
    EXPECT_EQ(f->Label1[2]->text(), QStringLiteral("Im aktuellen Ordner ist ZEB 6.0 nicht installiert!"));
    EXPECT_TRUE(f->start->isHidden());
    // "zeb6.mdb" in any letter case is enough.
    QFile::rename(vorgaenger + QStringLiteral("zeb6.mdb"), vorgaenger + QStringLiteral("ZEB6.MDB"));
    f->ordnerwaehlen(vorgaenger);
    EXPECT_FALSE(f->start->isHidden());
}

TEST_F(DatenuebernahmeTest, NichtAnsprechbaresLaufwerkFuehrtZumVorigenZurueck)
{
    laufwerke.eintraege.append({QStringLiteral("Leer"), heimordner() + QStringLiteral("/fehlt/")});
    auto f = fenster();
    dialoge.protokoll.clear();
    f->lw->setCurrentIndex(1);
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Das Laufwerk ist nicht ansprechbar! Bitte wählen Sie ein korrektes Laufwerk aus!")});
    EXPECT_EQ(f->lw->currentIndex(), 0);
    EXPECT_EQ(f->quellordner, stick());
}

TEST_F(DatenuebernahmeTest, OhneJaBleibtAllesWieEsWar)
{
    for (const char* antwort : {"ja", " JA", "JA ", ""}) {
        SCOPED_TRACE(antwort);
        auto f = fenster();
        dialoge.protokoll.clear();
        dialoge.eingaben = {QString::fromUtf8(antwort)};
        f->startKlick();
        ASSERT_EQ(dialoge.protokoll.size(), 2u);
        EXPECT_EQ(dialoge.protokoll[0].art, GeskripteteDialoge::Eintrag::Art::Eingabe);
        EXPECT_EQ(dialoge.protokoll[0].text,
                  QStringLiteral("Sie haben bereits 2 Mitglieder in der Datenbasis eingetragen. Durch die "
                                 "Datenübernahme von ZEB 6.0 werden diese gelöscht. Falls Sie jetzt "
                                 "wirklich fortfahren möchten, dann geben Sie bitte das Wort  JA  ein!"));
        EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Der Datenimport wurde gestoppt!")});
        EXPECT_TRUE(aufrufe.isEmpty());
        EXPECT_EQ(ordnerinhalt(datenordner), vorher);
        EXPECT_EQ(mitglieder(datenbankpfad), (QStringList{QStringLiteral("Berg"), QStringLiteral("Weiß")}));
    }
}

TEST_F(DatenuebernahmeTest, UebernimmtJedeZeileUnterDenNeuenNamen)
{
    auto f = fenster();
    dialoge.protokoll.clear();
    dialoge.eingaben = {QStringLiteral("JA")};
    f->startKlick();
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("vorbereiten"), QStringLiteral("beenden")}));
    EXPECT_EQ(f->t->toPlainText(), QStringList({
                                       QStringLiteral("Die Datenübernahme wurde angestartet."),
                                       QStringLiteral("Die Datenbank (Mitglieder) wird übertragen."),
                                       QStringLiteral("Tabelle \"Ehrungen\": 0 Zeilen übernommen."),
                                       QStringLiteral("Tabelle \"Ergebnisse\": 0 Zeilen übernommen."),
                                       QStringLiteral("Tabelle \"Finanzen\": 0 Zeilen übernommen."),
                                       QStringLiteral("Tabelle \"Laufbahnen\": 0 Zeilen übernommen."),
                                       QStringLiteral("Tabelle \"Leistungsnadeln\": 0 Zeilen übernommen."),
                                       QStringLiteral("Tabelle \"Mannschaften\": 0 Zeilen übernommen."),
                                       QStringLiteral("Tabelle \"Mitglieder\": 1 Zeile übernommen."),
                                       QStringLiteral("Tabelle \"Tagebuch\": 0 Zeilen übernommen."),
                                       QStringLiteral("Tabelle \"Waffen\": 0 Zeilen übernommen."),
                                       QStringLiteral("Das Bon-Personal wird übertragen."),
                                       QStringLiteral("Verschiedene Standard-Einstellungen werden übertragen."),
                                       QStringLiteral("Weitere Biathlondateien werden übertragen."),
                                       QStringLiteral("Die Spaltenbreiten werden übertragen."),
                                       QStringLiteral("Die Einstellungen werden übertragen."),
                                       QStringLiteral("Die Trainingshilfen werden übertragen."),
                                       QStringLiteral("Die Trainingspläne werden übertragen."),
                                       QStringLiteral("Die Wettschießdateien werden übertragen."),
                                       QStringLiteral("Die Trainingsprogramme werden übertragen."),
                                       QStringLiteral("Die Übernahme wurde erfolgreich abgeschlossen."),
                                       QString(),
                                   }).join(QLatin1Char('\n')));
    EXPECT_EQ(mitglieder(datenbankpfad), QStringList{QStringLiteral("Altmann")});
    const QMap<QString, QString> erwartet{
        {QStringLiteral("F_Bon_Personen_ZEB7.STD"), QStringLiteral("F_Bon_Personen_ZEB6.STD")},
        {QStringLiteral("F_Bon_Personen_ZEB6.STD"), QStringLiteral("F_Bon_Personen_ZEB6.STD")},
        {QStringLiteral("x.WE7"), QStringLiteral("x.WE6")},
        {QStringLiteral("y.WE7"), QStringLiteral("y.we6")},
        {QStringLiteral("a.tpl"), QStringLiteral("a.tpl")},
        {QStringLiteral("b.TPL"), QStringLiteral("b.TPL")},
        {QStringLiteral("c.tpl"), QStringLiteral("c.tpl")},
        {QStringLiteral("ZEB_ROLI_ZEB7.ZEB"), QStringLiteral("zeb_roli_ZEB6.ZEB")},
        {QStringLiteral("TTRHILFE.TXT"), QStringLiteral("TTRHILFE.TXT")},
        {QStringLiteral("Verein.Z7B"), QStringLiteral("Verein.Z6B")},
    };
    for (auto it = erwartet.begin(); it != erwartet.end(); ++it)
        EXPECT_EQ(dateiinhalt(datenordner + it.key()), "sechs " + it.value().toUtf8()) << it.key().toStdString();
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB")),
              dateiinhalt(vorgaenger + QStringLiteral("Einstellungen_ZEB6.ZEB")));
    EXPECT_FALSE(QFileInfo::exists(datenordner + QStringLiteral("fremd.abc")));
    EXPECT_EQ(dateiinhalt(programmordner + QStringLiteral("T_Trainingsprogramme_ZEB7.ZEB")),
              QByteArray("sechs T_Trainingsprogramme_ZEB6.ZEB"));
    // Files the previous version has no row for stay.
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("liste.xml")), QByteArray("Inhalt von liste.xml"));
    EXPECT_EQ(nachbarn(), QStringList{QStringLiteral("Vereinsverwaltung_ZEB6")});
    const QStringList texte = dialoge.meldungstexte();
    ASSERT_EQ(texte.size(), 2);
    EXPECT_TRUE(texte[0].startsWith(QStringLiteral("Die Datenübernahme aus ZEB 6.0 war erfolgreich.")));
    EXPECT_EQ(texte[1], QStringLiteral("Hinweis:\r\n\r\nZEB 7.0 wird jetzt beendet. Beim nächsten Programmstart sind "
                                       "alle Daten aus ZEB 6.0 in ZEB 7.0 eingearbeitet."));
    // The next start brings the old schema up to date.
    EXPECT_EQ(datenbankaktualisieren(), QString());
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    EXPECT_TRUE(db.hatFeld(QStringLiteral("Mitglieder"), QStringLiteral("IBAN")));
    EXPECT_TRUE(db.hatFeld(QStringLiteral("Laufbahnen"), QStringLiteral("Datum_bis")));
}

// A source for every row of the copy table, in mixed letter case, and
// where each arrives.
TEST_F(DatenuebernahmeTest, JedeZeileDerKopiertabelle)
{
    struct Fall
    {
        const char* quelle;
        const char* ziel; // in the data folder; "*" prefix: in the program folder
    };
    const std::vector<Fall> faelle{
        {"KONTO_gemerktebuchungen_ZEB6.ZEB", "Konto_gemerktebuchungen_ZEB7.ZEB"},
        {"kasse.Std", "kasse.Std"},
        {"abschreibungen_zeb6.zeb", "Abschreibungen_ZEB7.ZEB"},
        {"F_Biathlon_ZEB6.ZEB", "F_Biathlon_ZEB7.ZEB"},
        {"lauf.z6b", "lauf.Z7B"},
        {"Mitgliederstatistik_ZEB6.ZEB", "Mitgliederstatistik_ZEB7.ZEB"},
        {"antrag.TAN", "antrag.TAN"},
        {"Etikettengroesse_ZEB6.ZEB", "Etikettengroesse_ZEB7.ZEB"},
        {"brief.sbr", "brief.sbr"},
        {"urkunde.URK", "urkunde.URK"},
        {"meister.vt6", "meister.VT7"},
        {"Klassen_ZEB6.ZEB", "Klassen_ZEB7.ZEB"},
        {"Disziplinen_ZEB6.ZEB", "Disziplinen_ZEB7.ZEB"},
        {"S_Ballistik_ZEB6.ZEB", "S_Ballistik_ZEB7.ZEB"},
        {"S_Terminplaner_ZEB6.ZEB", "S_Terminplaner_ZEB7.ZEB"},
        {"prog.TPG", "prog.TPG"},
        {"F_Munitionsverkauf_ZEB6.ZEB", "F_Munitionsverkauf_ZEB7.ZEB"},
        {"j2023.mun", "j2023.mun"},
        {"F_Waren_ZEB6.ZEB", "F_Waren_ZEB7.ZEB"},
        {"F_Biathk_ZEB6.ZEB", "F_Biathk_ZEB7.ZEB"},
        {"aus.AUS", "aus.AUS"},
        {"bon.Bon", "bon.Bon"},
        {"abb.buc", "abb.buc"},
        {"bank.BNK", "bank.BNK"},
        {"kopie.kop", "kopie.kop"},
    };
    for (const Fall& f : faelle)
        schreiben(vorgaenger + QString::fromUtf8(f.quelle), QByteArray("sechs ") + f.quelle);
    auto f = fenster();
    dialoge.eingaben = {QStringLiteral("JA")};
    f->startKlick();
    for (const Fall& fall : faelle)
        EXPECT_EQ(dateiinhalt(datenordner + QString::fromUtf8(fall.ziel)), QByteArray("sechs ") + fall.quelle)
            << fall.ziel;
    // One line per row (33), one per table of the database (9), the first and the last.
    EXPECT_EQ(f->t->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 44) << f->t->toPlainText().toStdString();
}

// A database that is neither of this program's engine nor a readable Jet
// file (here a Jet header and nothing after it) is refused with its
// reason before anything is closed or changed.
TEST_F(DatenuebernahmeTest, FremdeDatenbankWirdAbgewiesenOhneEtwasZuAendern)
{
    struct Fall
    {
        QByteArray inhalt;
        QString meldung;
    };
    const QByteArray datenbankvorher = dateiinhalt(datenbankpfad);
    const QString alt = vorgaenger + QStringLiteral("zeb6.mdb");
    const QString abweisung = QStringLiteral("Die Datenbank zeb6.mdb kann nicht übernommen werden; es wurde nichts "
                                             "verändert.\r\n\r\nDie Datei \"%1\" ").arg(alt);
    // Another program's Access file, with the name the take-over looks for.
    ASSERT_TRUE(Jetschreiber::schreiben(
        alt, {{QStringLiteral("Kunden"), {{QStringLiteral("Name"), Jettyp::Text, 40}}, {{QStringLiteral("Meier")}}}}));
    const QByteArray fremd = dateiinhalt(alt);
    // Another program's Access file whose member table has other columns.
    ASSERT_TRUE(Jetschreiber::schreiben(alt, {{QStringLiteral("Mitglieder"),
                                              {{QStringLiteral("Kundennr"), Jettyp::Long, 4},
                                               {QStringLiteral("Name"), Jettyp::Text, 40}},
                                              {{1, QStringLiteral("Meier")}, {2, QStringLiteral("Schulz")}}}}));
    const QByteArray fremdeMitglieder = dateiinhalt(alt);
    // The club's file whose catalogue rows naming the member and result
    // tables were damaged into pointers to rows that do not exist.
    ASSERT_TRUE(jetvereinsdateischreiben(alt));
    QByteArray beschaedigt = dateiinhalt(alt);
    for (int zeile = 0; zeile < 2; ++zeile)
        beschaedigt[3 * 2048 + 11 + 2 * zeile] = char(beschaedigt.at(3 * 2048 + 11 + 2 * zeile) | 0x40);
    for (const Fall& fall : std::vector<Fall>{
             {fremd, abweisung + QStringLiteral("ist keine Vereinsdatenbank von ZEB: ihr fehlt die Tabelle \"Mitglieder\".")},
             {fremdeMitglieder,
              abweisung + QStringLiteral("ist keine Vereinsdatenbank von ZEB: es fehlen: Mitglieder.Nachname, Mitglieder.Vorname, "
                                         "Mitglieder.Mitgliedsnr, Mitglieder.Strasse, Mitglieder.PLZ und 54 weitere.")},
             {beschaedigt, abweisung + QStringLiteral("kann nicht gelesen werden: ihr Inhaltsverzeichnis ist beschädigt")},
             {QByteArray("\x00\x01\x00\x00Standard Jet DB", 19),
              QStringLiteral("Die Datenbank zeb6.mdb kann nicht übernommen werden; es wurde nichts verändert.\r\n\r\n"
                             "Die Datei \"%1\" kann nicht gelesen werden: ")
                  .arg(vorgaenger + QStringLiteral("zeb6.mdb"))},
             {QByteArray("Nachname;Vorname\r\n"),
              QStringLiteral("Die Datenbank zeb6.mdb kann nicht übernommen werden; es wurde nichts verändert. Geben Sie "
                             "die Mitglieder als CSV-Datei mit Semikolon aus und lesen Sie sie unter Spezial / Import "
                             "aus CSV-Datei ein.")}}) {
        schreiben(vorgaenger + QStringLiteral("zeb6.mdb"), fall.inhalt);
        auto f = fenster();
        dialoge.protokoll.clear();
        dialoge.eingaben = {QStringLiteral("JA")};
        f->startKlick();
        ASSERT_EQ(dialoge.meldungstexte().size(), 1);
        EXPECT_TRUE(dialoge.meldungstexte().first().startsWith(fall.meldung)) << dialoge.meldungstexte().first().toStdString();
        EXPECT_TRUE(aufrufe.isEmpty());
        EXPECT_EQ(ordnerinhalt(datenordner), vorher);
        EXPECT_EQ(dateiinhalt(datenbankpfad), datenbankvorher);
        EXPECT_EQ(mitglieder(datenbankpfad).size(), 2);
    }
}

// A diary entry whose pages a damaged copy broke would come over short,
// repeated or empty, and a header claiming a gigabyte would have its
// buffer sized by it: the file is refused as damaged, naming the table,
// the row and the column, before anything is closed or changed.
TEST_F(DatenuebernahmeTest, BeschaedigterLangerTextWirdAbgewiesenOhneEtwasZuAendern)
{
    const QString alt = vorgaenger + QStringLiteral("zeb6.mdb");
    const QString eintrag = langereintrag();
    struct Fall
    {
        Jetschreiber::SchadhafterMemo memo;
        QString grund;
    };
    using Jetschreiber::Memoschaden;
    const std::vector<Fall> faelle = {
        {{eintrag, Memoschaden::KetteAbgeschnitten}, QStringLiteral("seine Seitenkette endet nach 10160 der 40000 Bytes, die sein Kopf nennt.")},
        {{eintrag, Memoschaden::KetteImKreis}, QStringLiteral("seine Seitenkette läuft im Kreis")},
        {{eintrag, Memoschaden::ZeileFehlt}, QStringLiteral("er verweist auf die Zeile 1 der Seite ")},
        {{eintrag.left(1500), Memoschaden::ZeileFehlt}, QStringLiteral("er verweist auf die Zeile 1 der Seite ")},
        {{eintrag, Memoschaden::KopfZuGross}, QStringLiteral("sein Kopf nennt 1073741823 Bytes, die ganze Datei hat nur ")},
    };
    const QByteArray datenbankvorher = dateiinhalt(datenbankpfad);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.grund.toStdString());
        QVector<Jetschreiber::Tabelle> tabellen = jetvereinstabellen();
        Jetschreiber::Tabelle tagebuch = jetaltetabelle("Tagebuch");
        tagebuch.zeilen << jetzeile(tagebuch, {{"Ueberschrift", QStringLiteral("Gründung")}, {"Inhalt", eintrag}, {"ID", 1}})
                        << jetzeile(tagebuch, {{"Ueberschrift", QStringLiteral("Versammlung")},
                                               {"Inhalt", QVariant::fromValue(fall.memo)}, {"ID", 2}});
        jetuebernehmen(tabellen << tagebuch);
        EXPECT_EQ(dialoge.meldungstexte().size(), 1);
        const QString text = dialoge.meldungstexte().value(0);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datenbank zeb6.mdb kann nicht übernommen werden; es wurde nichts "
                                                   "verändert.\r\n\r\nDie Datei \"%1\" kann nicht gelesen werden: in der "
                                                   "Tabelle \"Tagebuch\" ist der Text in der Zeile 2, Spalte \"Inhalt\", "
                                                   "beschädigt: %2")
                                        .arg(alt, fall.grund)))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral(".") + Jetschreiber::reparaturhinweis())) << text.toStdString();
        EXPECT_TRUE(aufrufe.isEmpty());
        EXPECT_EQ(ordnerinhalt(datenordner), vorher);
        EXPECT_EQ(dateiinhalt(datenbankpfad), datenbankvorher);
    }
}

// The club's file as years of use leave it: members deleted (their places
// flagged 0x8000 or 0xC000), changed (moved once, or three times with the
// stale copies left), moved and then deleted, a table dropped. The
// take-over's check lets it pass, and the take-over brings over exactly
// the live members, each once with its newest values, and counts them in
// its protocol.
TEST_F(DatenuebernahmeTest, UebernimmtGeloeschteUndGeaenderteZeilenRichtig)
{
    using Jetschreiber::Zeilenstand;
    struct Fall
    {
        QVector<Zeilenstand> staende; // Groß, Weiß, Schulz
        Zeilenstand alteTabelle;
        QStringList mitglieder;
    };
    const std::vector<Fall> faelle = {
        {{Zeilenstand::Lebend, Zeilenstand::Geloescht, Zeilenstand::Lebend}, Zeilenstand::Lebend, {"Groß", "Schulz"}},
        {{Zeilenstand::GeloeschtVerweis, Zeilenstand::Verschoben, Zeilenstand::Lebend}, Zeilenstand::Lebend, {"Schulz", "Weiß"}},
        {{Zeilenstand::DreimalVerschoben, Zeilenstand::VerschobenGeloescht, Zeilenstand::DreimalVerschoben},
         Zeilenstand::Geloescht,
         {"Groß", "Schulz"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.mitglieder.join(QLatin1Char(' ')).toStdString());
        QVector<Jetschreiber::Tabelle> tabellen = jetvereinstabellen();
        Jetschreiber::Tabelle& liste = tabellen[0];
        liste.zeilen << jetzeile(liste, {{"Nachname", QStringLiteral("Schulz")}, {"Ort", QStringLiteral("Bonn")},
                                                   {"ID", 11}});
        liste.staende = fall.staende;
        tabellen.last().imKatalog = fall.alteTabelle;
        const auto f = jetuebernehmen(tabellen);
        const QStringList protokoll = f->t->toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(protokoll.filter(QStringLiteral("Tabelle \"Mitglieder\": 2 Zeilen übernommen.")).size(), 1)
            << f->t->toPlainText().toStdString();
        EXPECT_EQ(protokoll.filter(QStringLiteral("\"Einstellungen_alt\"")).size(), fall.alteTabelle == Zeilenstand::Lebend ? 1 : 0);
        EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("vorbereiten"), QStringLiteral("beenden")}));
        EXPECT_EQ(mitglieder(datenbankpfad), fall.mitglieder);
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        EXPECT_EQ(db.wert(QStringLiteral("select group_concat(x, ', ') from (select ID || ' ' || Ort as x from Mitglieder "
                                         "order by ID)"))
                      .toString(),
                  fall.mitglieder.contains(QStringLiteral("Groß")) ? QStringLiteral("7 Köln, 11 Bonn") : QStringLiteral("11 Bonn"));
        aufrufe.clear();
    }
}

// A moved member whose pointer leads nowhere or in a circle, and a member
// table that holds another number of live rows than its definition counts
// (a row marked deleted, the count left as it was), are damage: the
// take-over's check refuses the file naming it, before anything is closed
// or changed; a count that differs adds what may repair the file.
TEST_F(DatenuebernahmeTest, BeschaedigteZeilenWerdenAbgewiesenOhneEtwasZuAendern)
{
    using Jetschreiber::Zeilenstand;
    const QString alt = vorgaenger + QStringLiteral("zeb6.mdb");
    const QString abweisung = QStringLiteral("Die Datenbank zeb6.mdb kann nicht übernommen werden; es wurde nichts "
                                             "verändert.\r\n\r\nDie Datei \"%1\" kann nicht gelesen werden: ").arg(alt);
    struct Fall
    {
        Zeilenstand weiss;
        QString grund;
    };
    // The member table's rows lie on page 5.
    const std::vector<Fall> faelle = {
        {Zeilenstand::VerweisInsLeere, QStringLiteral("die Tabelle \"Mitglieder\" ist beschädigt: die verschobene Zeile 1 auf "
                                                      "Seite 5 verweist auf die Zeile 0 auf Seite 16777200, die es in der "
                                                      "Tabelle nicht gibt.")
                                           + Jetschreiber::reparaturhinweis()},
        {Zeilenstand::VerweisImKreis, QStringLiteral("die Tabelle \"Mitglieder\" ist beschädigt: die Verweise der "
                                                     "verschobenen Zeile 1 auf Seite 5 laufen im Kreis (zurück zur Zeile 1 "
                                                     "auf Seite 5).")
                                          + Jetschreiber::reparaturhinweis()},
        {Zeilenstand::Lebend, QStringLiteral("in der Tabelle \"Mitglieder\" wurden 2 Zeilen gefunden, ihre Definition nennt "
                                             "3; die Datei ist unvollständig oder beschädigt.")
                                  + Jetschreiber::reparaturhinweis()},
    };
    const QByteArray datenbankvorher = dateiinhalt(datenbankpfad);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.grund.toStdString());
        QVector<Jetschreiber::Tabelle> tabellen = jetvereinstabellen();
        Jetschreiber::Tabelle& liste = tabellen[0];
        liste.zeilen << jetzeile(liste, {{"Nachname", QStringLiteral("Schulz")}, {"ID", 11}});
        liste.staende = {Zeilenstand::Lebend, fall.weiss, Zeilenstand::Lebend};
        QFile::remove(alt);
        ASSERT_TRUE(Jetschreiber::schreiben(alt, tabellen));
        if (fall.weiss == Zeilenstand::Lebend) {
            QByteArray inhalt = dateiinhalt(alt);
            inhalt[5 * 2048 + 10 + 2 * 1 + 1] = char(inhalt.at(5 * 2048 + 10 + 2 * 1 + 1) | 0x80);
            schreiben(alt, inhalt);
        }
        auto f = fenster();
        dialoge.protokoll.clear();
        dialoge.eingaben = {QStringLiteral("JA")};
        f->startKlick();
        ASSERT_EQ(dialoge.meldungstexte().size(), 1);
        EXPECT_EQ(dialoge.meldungstexte().first(), abweisung + fall.grund);
        EXPECT_TRUE(aufrufe.isEmpty());
        EXPECT_EQ(ordnerinhalt(datenordner), vorher);
        EXPECT_EQ(dateiinhalt(datenbankpfad), datenbankvorher);
    }
}

// The previous version's database in its own format, Jet: converted on the
// way, what the new database lacks of it in the progress text, the old
// file unchanged; the next start shows the members with their names,
// dates and amounts.
TEST_F(DatenuebernahmeTest, UebernimmtEineJetdatenbankUmgewandelt)
{
    const QString alt = vorgaenger + QStringLiteral("zeb6.mdb");
    QFile::remove(alt);
    ASSERT_TRUE(jetvereinsdateischreiben(alt));
    const QByteArray altinhalt = dateiinhalt(alt);
    auto f = fenster();
    dialoge.protokoll.clear();
    dialoge.eingaben = {QStringLiteral("JA")};
    f->startKlick();
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("vorbereiten"), QStringLiteral("beenden")}));
    const QStringList zeilen = f->t->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(zeilen.size(), 4);
    EXPECT_EQ(zeilen[1], QStringLiteral("Die Datenbank (Mitglieder) wird übertragen."));
    EXPECT_TRUE(zeilen.filter(QStringLiteral("\"Faxnummer2\"")).size() == 1) << f->t->toPlainText().toStdString();
    EXPECT_TRUE(zeilen.filter(QStringLiteral("\"Einstellungen_alt\"")).size() == 1);
    // A column and a table this version never reads: the take-over is not
    // called a success, and says what stayed behind and what came over.
    const QString abschluss = dialoge.meldungstexte().first();
    EXPECT_TRUE(abschluss.startsWith(QStringLiteral("Die Datenübernahme aus ZEB 6.0 ist abgeschlossen, aber nicht "
                                                    "vollständig: Nicht übernommen wurde:\r\n")))
        << abschluss.toStdString();
    EXPECT_TRUE(abschluss.contains(QStringLiteral("\"Faxnummer2\"")));
    EXPECT_TRUE(abschluss.contains(QStringLiteral("\"Einstellungen_alt\"")));
    EXPECT_TRUE(abschluss.endsWith(QStringLiteral("Übernommen wurden:\r\nTabelle \"Mitglieder\": 2 Zeilen übernommen.\r\n"
                                                  "Tabelle \"Ergebnisse\": 1 Zeile übernommen.\r\n"
                                                  "Tabelle \"Laufbahnen\": 1 Zeile übernommen.")))
        << abschluss.toStdString();
    EXPECT_EQ(zeilen.filter(QStringLiteral("Tabelle \"Mitglieder\": 2 Zeilen übernommen.")).size(), 1);
    EXPECT_EQ(zeilen.filter(QStringLiteral("Die Übernahme wurde abgeschlossen; nicht alles wurde übernommen.")).size(), 1);
    EXPECT_EQ(dateiinhalt(alt), altinhalt);

    ASSERT_TRUE(startvorbereiten());
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    auto rs = db.oeffnenRecordset(
        QStringLiteral("select Nachname, Vorname, Geburtsdatum, Beitrag, IBAN from Mitglieder order by ID"));
    ASSERT_TRUE(rs);
    QStringList gelesen;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        gelesen << QStringList{rs->feld(0).toString(), rs->feld(1).toString(),
                               rs->feld(2).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                               rs->feld(3).value<Betrag>().text(), rs->feld(4).toString()}
                       .join(QLatin1Char('|'));
    EXPECT_EQ(gelesen, (QStringList{QStringLiteral("Groß|Jörg|24.12.1960|1234567,89|DE89370400440532013000"),
                                    QStringLiteral("Weiß|Änne|29.02.1964|12,34|")}));
}

// A club's whole previous database, with nothing this version does not
// read: its cash book opens in the account window with its balance, a long
// diary entry and a birth date before 1900 come over exactly, and the
// take-over is a success that says what came over.
TEST_F(DatenuebernahmeTest, UebernimmtKassenbuchTagebuchUndAlteDatenGanz)
{
    QVector<Jetschreiber::Tabelle> tabellen = jetvereinstabellen();
    tabellen.removeLast(); // the table this version does not know
    Jetschreiber::Tabelle& mitglieder = tabellen[0];
    mitglieder.spalten.removeLast(); // the column this version dropped
    for (QVariantList& z : mitglieder.zeilen)
        z.removeLast();
    // The first day Jet knows, with a time at either end of it.
    const QDateTime ersterTagFrueh(QDate(100, 1, 1), QTime(0, 0, 1));
    const QDateTime ersterTagSpaet(QDate(100, 1, 1), QTime(23, 59, 59));
    mitglieder.zeilen << jetzeile(mitglieder, {{"Nachname", QStringLiteral("Alt")}, {"Vorname", QStringLiteral("Anton")},
                                               {"Geburtsdatum", QDate(1899, 12, 1)}, {"Hochzeitsdatum", ersterTagFrueh},
                                               {"Notizdatum", ersterTagSpaet}, {"ID", 11}});
    const QString eintrag = langereintrag();
    Jetschreiber::Tabelle tagebuch = jetaltetabelle("Tagebuch");
    tagebuch.zeilen << jetzeile(tagebuch, {{"Datum", QDate(1887, 5, 12)}, {"Ueberschrift", QStringLiteral("Gründung")},
                                           {"Inhalt", eintrag}, {"ID", 1}});
    const auto betrag = [](qint64 cent) { return QVariant::fromValue(Betrag::ausCent(cent)); };
    tabellen << tagebuch
             << Jetschreiber::Tabelle{QStringLiteral("Konto_Kasse"),
                                      {{QStringLiteral("Belegnr"), Jettyp::Long, 4},
                                       {QStringLiteral("Datum"), Jettyp::Datum, 8},
                                       {QStringLiteral("Gruppe"), Jettyp::Text, 30},
                                       {QStringLiteral("Verwendung"), Jettyp::Text, 50},
                                       {QStringLiteral("Einnahme"), Jettyp::Waehrung, 8},
                                       {QStringLiteral("Ausgabe"), Jettyp::Waehrung, 8},
                                       {QStringLiteral("ID"), Jettyp::Long, 4}},
                                      {{0, QDate(1900, 1, 1), QStringLiteral("Neues Konto"), QStringLiteral("Anfangskontostand"), betrag(50000), betrag(0), 1},
                                       {3, QDate(2024, 2, 1), QStringLiteral("Feste"), QStringLiteral("Schützenfest"), betrag(0), betrag(12345), 2},
                                       {4, QDate(2024, 3, 1), QStringLiteral("Beitrag"), QStringLiteral("Beiträge"), betrag(2001), betrag(0), 3}}};
    const auto f = jetuebernehmen(tabellen);
    const QStringList protokoll = f->t->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(protokoll.filter(QStringLiteral("Kontodatei \"Kasse\": 3 Buchungen übernommen.")).size(), 1)
        << f->t->toPlainText().toStdString();
    EXPECT_EQ(protokoll.filter(QStringLiteral("Die Übernahme wurde erfolgreich abgeschlossen.")).size(), 1);
    const QString abschluss = dialoge.meldungstexte().first();
    EXPECT_TRUE(abschluss.startsWith(QStringLiteral("Die Datenübernahme aus ZEB 6.0 war erfolgreich."))) << abschluss.toStdString();
    EXPECT_TRUE(abschluss.endsWith(QStringLiteral("Tabelle \"Mitglieder\": 3 Zeilen übernommen.\r\n"
                                                  "Tabelle \"Ergebnisse\": 1 Zeile übernommen.\r\n"
                                                  "Tabelle \"Laufbahnen\": 1 Zeile übernommen.\r\n"
                                                  "Tabelle \"Tagebuch\": 1 Zeile übernommen.\r\n"
                                                  "Kontodatei \"Kasse\": 3 Buchungen übernommen.")))
        << abschluss.toStdString();

    ASSERT_TRUE(startvorbereiten());
    {
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        EXPECT_EQ(db.wert(QStringLiteral("select Geburtsdatum from Mitglieder where ID = 11")).toDate(), QDate(1899, 12, 1));
        EXPECT_EQ(db.wert(QStringLiteral("select Hochzeitsdatum from Mitglieder where ID = 11")).toDateTime(), ersterTagFrueh);
        EXPECT_EQ(db.wert(QStringLiteral("select Notizdatum from Mitglieder where ID = 11")).toDateTime(), ersterTagSpaet);
        auto rs = db.oeffnenRecordset(QStringLiteral("select Datum, Inhalt from Tagebuch"));
        ASSERT_TRUE(rs && !rs->eof());
        EXPECT_EQ(rs->feld(0).toDate(), QDate(1887, 5, 12));
        EXPECT_EQ(rs->feld(1).toString(), eintrag);
    }
    F_Kontostartmodul konten;
    konten.kom[0]->setText(QStringLiteral("Kasse"));
    EXPECT_EQ(konten.li->zeilenanzahl(), 3);
    EXPECT_EQ(konten.bezwert[0]->text(), QStringLiteral("3"));
    EXPECT_EQ(konten.bezwert[2]->text(), QStringLiteral("396,56 €"));
}

// A cash book whose table name holds what closes a quoted name is counted
// like any other.
TEST_F(DatenuebernahmeTest, ZaehltKontodateienMitSonderzeichenImNamen)
{
    {
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(vorgaenger + QStringLiteral("zeb6.mdb")));
        for (const char* sql : {"create table \"Konto_x]y\"(Belegnr LONG, Verwendung TEXT (50))",
                                "insert into \"Konto_x]y\" values (1, 'a'), (2, 'b'), (3, 'c')",
                                "create table \"Konto_a`b\"(Belegnr LONG)",
                                "insert into \"Konto_a`b\" values (1), (2)"})
            ASSERT_EQ(sqlite3_exec(db.handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    auto f = fenster();
    dialoge.eingaben = {QStringLiteral("JA")};
    f->startKlick();
    const QStringList protokoll = f->t->toPlainText().split(QLatin1Char('\n'));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Kontodatei \"x]y\": 3 Buchungen übernommen.")))
        << f->t->toPlainText().toStdString();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Kontodatei \"a`b\": 2 Buchungen übernommen.")));
}

// A damaged settings file would stop every start once taken over: it is
// checked as a start checks its own, and the take-over refused before
// anything is closed.
TEST_F(DatenuebernahmeTest, BeschaedigteEinstellungenWerdenAbgewiesenOhneEtwasZuAendern)
{
    const QString einstellungen = vorgaenger + QStringLiteral("Einstellungen_ZEB6.ZEB");
    QByteArray inhalt = dateiinhalt(einstellungen);
    inhalt.chop(inhalt.size() / 2);
    schreiben(einstellungen, inhalt);
    auto f = fenster();
    dialoge.protokoll.clear();
    dialoge.eingaben = {QStringLiteral("JA")};
    f->startKlick();
    EXPECT_TRUE(aufrufe.isEmpty()) << aufrufe.join(',').toStdString();
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    const QString text = dialoge.meldungstexte().first();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(einstellungen))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("beschädigt"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("erfolgreich"))) << text.toStdString();
    EXPECT_EQ(ordnerinhalt(datenordner), vorher);
    EXPECT_EQ(mitglieder(datenbankpfad).size(), 2);
}

TEST_F(DatenuebernahmeTest, UnbeschreibbarerProgrammordnerWirdVermerkt)
{
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren,
                                      Dateiersetzung::zwischenname(programmordner + QStringLiteral("T_Trainingsprogramme_ZEB7.ZEB")),
                                      EACCES);
    auto f = fenster();
    dialoge.eingaben = {QStringLiteral("JA")};
    f->startKlick();
    const QString text = f->t->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("T_Trainingsprogramme_ZEB7.ZEB konnte nicht in den Programmordner kopiert "
                                             "werden")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("keine Berechtigung")));
    // The rest came over, but not everything: the closing box names the file.
    EXPECT_TRUE(text.contains(QStringLiteral("Die Übernahme wurde abgeschlossen; nicht alles wurde übernommen.")));
    const QString abschluss = dialoge.meldungstexte().join(QLatin1Char('\n'));
    EXPECT_FALSE(abschluss.contains(QStringLiteral("erfolgreich"))) << abschluss.toStdString();
    EXPECT_TRUE(abschluss.contains(QStringLiteral("T_Trainingsprogramme_ZEB7.ZEB konnte nicht"))) << abschluss.toStdString();
    EXPECT_EQ(mitglieder(datenbankpfad), QStringList{QStringLiteral("Altmann")});
}

// The take-over into a data folder that is a link fills the folder it
// points to and leaves the link and the user's own files there.
TEST_F(DatenuebernahmeTest, VerknuepfterDatenordnerWirdDortGefuelltWoErLiegt)
{
    const QString ort = datenordnerverlegen();
    for (const bool tauschVerweigert : {false, true}) {
        SCOPED_TRACE(tauschVerweigert);
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Umbenennen, ort, tauschVerweigert ? EINVAL : 0);
        auto f = fenster();
        dialoge.protokoll.clear();
        dialoge.eingaben = {QStringLiteral("JA")};
        f->startKlick();
        EXPECT_TRUE(dialoge.meldungstexte().first().startsWith(QStringLiteral("Die Datenübernahme aus ZEB 6.0 war erfolgreich.")))
            << dialoge.meldungstexte().first().toStdString();
        verlegungpruefen(QStringLiteral("nach der Übernahme"));
        EXPECT_EQ(mitglieder(datenbankpfad), QStringList{QStringLiteral("Altmann")});
        EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("x.WE7")), QByteArray("sechs x.WE6"));
        EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("liste.xml")), QByteArray("Inhalt von liste.xml"));
    }
}

// A club may keep its database or its settings file elsewhere (shared with
// another installation), with an absolute link at its name: the take-over
// puts the new content where the link leads, the link stays, and the next
// start opens the club through it. The same where the data folder itself
// is a link.
TEST_F(DatenuebernahmeTest, VerknuepfteDateienBekommenDenNeuenInhaltWoSieHinfuehren)
{
    const QByteArray alteEinstellungen = dateiinhalt(vorgaenger + QStringLiteral("Einstellungen_ZEB6.ZEB"));
    for (const bool ordnerverlegt : {false, true}) {
        SCOPED_TRACE(ordnerverlegt);
        if (ordnerverlegt)
            datenordnerverlegen();
        const auto [datenbank, einstellungen] = vereinsdateienverlegen();
        mitJaUebernehmen();
        ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
        EXPECT_TRUE(dialoge.meldungstexte().first().startsWith(QStringLiteral("Die Datenübernahme aus ZEB 6.0 war erfolgreich.")))
            << dialoge.meldungstexte().first().toStdString();
        EXPECT_EQ(QFileInfo(datenbankpfad).symLinkTarget(), datenbank);
        EXPECT_EQ(QFileInfo(datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB")).symLinkTarget(), einstellungen);
        EXPECT_EQ(mitglieder(datenbank), QStringList{QStringLiteral("Altmann")});
        EXPECT_EQ(integritaet(datenbank), QStringLiteral("ok"));
        EXPECT_EQ(dateiinhalt(einstellungen), alteEinstellungen);
        EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("x.WE7")), QByteArray("sechs x.WE6"));
        EXPECT_EQ(geteilteReste(), QStringList());
        if (ordnerverlegt)
            verlegungpruefen(QStringLiteral("nach der Übernahme"));
        else
            EXPECT_EQ(nachbarn(), QStringList{QStringLiteral("Vereinsverwaltung_ZEB6")});

        dialoge.protokoll.clear();
        EXPECT_TRUE(startImNeuenOrdner()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(einstelltexte[0], QStringLiteral("sechs"));
        EXPECT_EQ(mitglieder(datenbankpfad), QStringList{QStringLiteral("Altmann")});
        EXPECT_TRUE(QFileInfo(datenbankpfad).isSymLink());
        EXPECT_TRUE(QFileInfo(datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB")).isSymLink());
        EXPECT_EQ(geteilteReste(), QStringList());
        // Back to plain files for the next round.
        for (const QString& ziel : {datenbank, einstellungen}) {
            const QString pfad = datenordner + QFileInfo(ziel).fileName();
            ASSERT_TRUE(QFile::remove(pfad));
            ASSERT_TRUE(QFile::rename(ziel, pfad));
        }
    }
}

// Into a club shared with a group, its database and settings kept as
// links in another shared folder: nothing the take-over builds on the way
// is open to others or wider than what it copies, and the files the links
// lead to keep the group's rights.
TEST_F(DatenuebernahmeTest, UebernahmeOeffnetKeineDateiWeiter)
{
    const gid_t gruppe = Gruppenordner::gruppe();
    if (gruppe == gid_t(-1))
        GTEST_SKIP() << "Die Dateien lassen sich hier keiner anderen Gruppe geben.";
    const Gruppenordner::Weitemaske maske;
    const auto [datenbank, einstellungen] = vereinsdateienverlegen();
    for (const QString& ordner : {datenordner, vorgaenger, geteilterordner()})
        ASSERT_TRUE(Gruppenordner::teilen(ordner, gruppe));
    Gruppenordner::Rechtewache wache({QFileInfo(QDir::cleanPath(datenordner)).path(), geteilterordner()}, gruppe);
    mitJaUebernehmen();
    wache.nachsehen();
    ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
    EXPECT_TRUE(dialoge.meldungstexte().first().startsWith(QStringLiteral("Die Datenübernahme aus ZEB 6.0 war erfolgreich.")))
        << dialoge.meldungstexte().first().toStdString();
    EXPECT_EQ(wache.funde(), QStringList());
    EXPECT_GT(wache.blicke(), 20);
    EXPECT_EQ(mitglieder(datenbank), QStringList{QStringLiteral("Altmann")});
    for (const QString& datei : {datenbank, einstellungen}) {
        SCOPED_TRACE(datei.toStdString());
        struct stat info{};
        ASSERT_EQ(::stat(QFile::encodeName(datei).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0660u);
        EXPECT_EQ(info.st_gid, gruppe);
    }
}

// A link that leads nowhere at a name the take-over writes is refused,
// named with its reason, before anything is closed, copied or changed: by
// the window's check, and by the take-over itself.
TEST_F(DatenuebernahmeTest, VerknuepfungInsLeereWirdVorherAbgewiesen)
{
    for (const char* name : {"zeb7.mdb", "Einstellungen_ZEB7.ZEB"}) {
        SCOPED_TRACE(name);
        const QString pfad = datenordner + QString::fromUtf8(name);
        const QString ziel = dateiverlegen(QString::fromUtf8(name));
        const QByteArray inhalt = dateiinhalt(ziel);
        ASSERT_TRUE(QFile::rename(ziel, ziel + QStringLiteral(".beiseite")));
        vorher = ordnerinhalt(datenordner);
        const QString grund = QStringLiteral("\"%1\": sie ist eine Verknüpfung, die zu keiner Datei führt")
                                  .arg(QDir::toNativeSeparators(pfad));
        mitJaUebernehmen();
        ASSERT_EQ(dialoge.meldungstexte().size(), 1);
        const QString text = dialoge.meldungstexte().first();
        EXPECT_TRUE(text.contains(grund)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("es wurde nichts verändert"))) << text.toStdString();
        EXPECT_TRUE(aufrufe.isEmpty()) << aufrufe.join(',').toStdString();

        QString fehler;
        EXPECT_FALSE(Datenuebernahme::uebernehmen(Datenuebernahme::kopierplan(vorgaenger), {}, {}, &fehler));
        EXPECT_TRUE(fehler.contains(grund)) << fehler.toStdString();

        EXPECT_EQ(ordnerinhalt(datenordner), vorher);
        EXPECT_TRUE(QFileInfo(pfad).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(ziel));
        EXPECT_FALSE(QFileInfo::exists(programmordner + QStringLiteral("T_Trainingsprogramme_ZEB7.ZEB")));
        EXPECT_EQ(nachbarn(), QStringList{QStringLiteral("Vereinsverwaltung_ZEB6")});
        EXPECT_EQ(geteilteReste(), QStringList());
        ASSERT_TRUE(QFile::remove(pfad));
        ASSERT_TRUE(QFile::rename(ziel + QStringLiteral(".beiseite"), pfad));
        ASSERT_EQ(dateiinhalt(pfad), inhalt);
    }
}

// The folder and the linked files take the new content together or not at
// all: a failed exchange, or a linked file that cannot take its content
// after it, leaves every file as it was and nothing beside them, and the
// message says the data is unchanged. A linked name whose old file is left
// out keeps its link and its file. Where even putting back fails, the
// message says the take-over is unfinished, and the next start finishes
// it and says so.
TEST_F(DatenuebernahmeTest, FehlschlagLaesstAlleDateienAltUndSagtEs)
{
    const QString datenbank = dateiverlegen(QStringLiteral("zeb7.mdb"));
    schreiben(datenordner + QStringLiteral("Disziplinen_ZEB7.ZEB"), "sieben");
    const QString disziplinen = dateiverlegen(QStringLiteral("Disziplinen_ZEB7.ZEB"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), vorgaenger + QStringLiteral("Disziplinen_ZEB6.ZEB")));
    const QStringList alteMitglieder = mitglieder(datenbank);
    vorher = ordnerinhalt(datenordner);

    for (const QString& pfad : {QDir(datenordner).absolutePath(), datenbank}) {
        SCOPED_TRACE(pfad.toStdString());
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Umbenennen, pfad, EIO);
        mitJaUebernehmen();
        Schreibpunkte::zuruecksetzen();
        const QString text = dialoge.meldungstexte().last();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Fehler beim Zugriff auf eine Datei."))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("Ein-/Ausgabefehler des Datenträgers. Die Daten sind unverändert.")))
            << text.toStdString();
        EXPECT_EQ(mitglieder(datenbank), alteMitglieder);
        EXPECT_EQ(ordnerinhalt(datenordner), vorher);
        EXPECT_TRUE(QFileInfo(datenbankpfad).isSymLink());
        EXPECT_EQ(QFileInfo(datenordner + QStringLiteral("Disziplinen_ZEB7.ZEB")).symLinkTarget(), disziplinen);
        EXPECT_EQ(dateiinhalt(disziplinen), QByteArray("sieben"));
        EXPECT_EQ(geteilteReste(), QStringList());
        EXPECT_EQ(nachbarn(), QStringList{QStringLiteral("Vereinsverwaltung_ZEB6")});
    }

    // The database takes its new content first; the settings then cannot,
    // nor can the database take its old content back.
    const QString einstellungen = dateiverlegen(QStringLiteral("Einstellungen_ZEB7.ZEB"));
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Umbenennen, einstellungen, EIO);
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, datenbank + QStringLiteral(".zeb-alt"), EIO);
    mitJaUebernehmen();
    Schreibpunkte::zuruecksetzen();
    const QString text = dialoge.meldungstexte().last();
    EXPECT_TRUE(text.contains(QStringLiteral("Die Datenübernahme ist nicht abgeschlossen, und der vorige Stand ließ sich "
                                             "nicht wiederherstellen: Die Datei \"%1\" kann ihren neuen Inhalt nicht "
                                             "annehmen")
                                  .arg(QDir::toNativeSeparators(einstellungen))))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Beim nächsten Programmstart wird sie zu Ende geführt oder rückgängig "
                                             "gemacht; eine Meldung sagt dann, welches von beiden.")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Die Daten sind unverändert"))) << text.toStdString();
    dialoge.protokoll.clear();
    EXPECT_TRUE(startImNeuenOrdner()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
    EXPECT_TRUE(dialoge.meldungstexte().first().startsWith(QStringLiteral("Die Datenübernahme aus ZEB 6.0, begonnen am ")))
        << dialoge.meldungstexte().first().toStdString();
    EXPECT_TRUE(dialoge.meldungstexte().first().contains(QStringLiteral("wurde unterbrochen und jetzt beim Programmstart zu "
                                                                        "Ende geführt")))
        << dialoge.meldungstexte().first().toStdString();
    EXPECT_EQ(mitglieder(datenbank), QStringList{QStringLiteral("Altmann")});
    EXPECT_EQ(dateiinhalt(einstellungen), dateiinhalt(vorgaenger + QStringLiteral("Einstellungen_ZEB6.ZEB")));
    EXPECT_EQ(geteilteReste(), QStringList());
    EXPECT_EQ(nachbarn(), QStringList{QStringLiteral("Vereinsverwaltung_ZEB6")});
}

// The old folder's links are followed to plain files only. A ".tan" that
// leads to a pipe is never opened: the pipe's writer below hands an end of
// file to the first reader, so a take-over that opened it would go on (and
// copy it) rather than wait for ever, and the writer tells who opened it.
// A discipline file that leads to /dev/zero is never read: a disk that
// fills on its first piece stands for the disk it would fill. The rest is
// copied and the two are named.
TEST_F(DatenuebernahmeTest, NurEinfacheDateienWerdenKopiert)
{
    const QString rohr = heimordner() + QStringLiteral("/rohr");
    ASSERT_EQ(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(rohr, vorgaenger + QStringLiteral("antrag.tan")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), vorgaenger + QStringLiteral("Disziplinen_ZEB6.ZEB")));
    schreiben(vorgaenger + QStringLiteral("echt.tan"), "Antrag");
    ASSERT_TRUE(QFile::link(vorgaenger + QStringLiteral("echt.tan"), vorgaenger + QStringLiteral("verweis.tan")));
    std::atomic<bool> aufraeumen{false}, geoeffnetInDerUebernahme{false};
    std::thread schreiber([&] {
        const int fd = ::open(QFile::encodeName(rohr).constData(), O_WRONLY | O_CLOEXEC);
        geoeffnetInDerUebernahme = !aufraeumen;
        if (fd >= 0)
            ::close(fd);
    });
    const QString neu = Dateiersetzung::zwischenname(QDir(datenordner).absolutePath());
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben,
                                      Dateiersetzung::zwischenname(neu + QStringLiteral("/Disziplinen_ZEB7.ZEB")), ENOSPC);
    auto f = fenster();
    dialoge.eingaben = {QStringLiteral("JA")};
    f->startKlick();
    // The writer waits for a reader: this one ends it.
    aufraeumen = true;
    const int leser = ::open(QFile::encodeName(rohr).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    schreiber.join();
    ::close(leser);

    EXPECT_FALSE(geoeffnetInDerUebernahme);
    const QString text = f->t->toPlainText();
    for (const char* name : {"antrag.tan", "Disziplinen_ZEB6.ZEB"})
        EXPECT_TRUE(text.contains(QStringLiteral("Die Datei %1 wurde ausgelassen: sie ist keine gewöhnliche Datei")
                                      .arg(QDir::toNativeSeparators(vorgaenger + QString::fromUtf8(name)))))
            << name << "\n" << text.toStdString();
    // A file left out is not a complete take-over: neither the protocol nor the closing box says "erfolgreich".
    EXPECT_TRUE(text.contains(QStringLiteral("Die Übernahme wurde abgeschlossen; nicht alles wurde übernommen.")))
        << text.toStdString();
    const QString abschluss = dialoge.meldungstexte().join(QLatin1Char('\n'));
    EXPECT_FALSE(abschluss.contains(QStringLiteral("erfolgreich"))) << abschluss.toStdString();
    EXPECT_TRUE(abschluss.contains(QStringLiteral("antrag.tan wurde ausgelassen"))) << abschluss.toStdString();
    EXPECT_FALSE(QFileInfo::exists(datenordner + QStringLiteral("antrag.tan")));
    EXPECT_EQ(QFileInfo::exists(datenordner + QStringLiteral("Disziplinen_ZEB7.ZEB")),
              vorher.contains(QStringLiteral("Disziplinen_ZEB7.ZEB")));
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("Disziplinen_ZEB7.ZEB")),
              vorher.value(QStringLiteral("Disziplinen_ZEB7.ZEB")));
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("echt.tan")), QByteArray("Antrag"));
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("verweis.tan")), QByteArray("Antrag"));
    EXPECT_FALSE(QFileInfo(datenordner + QStringLiteral("verweis.tan")).isSymLink());
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("x.WE7")), QByteArray("sechs x.WE6"));
    EXPECT_EQ(mitglieder(datenbankpfad), QStringList{QStringLiteral("Altmann")});
}

// The old database and the old settings file are looked into before
// anything is closed: where a link leads to a pipe (whose opening would
// wait for ever for a writer) or to a device like /dev/zero (whose reading
// would fill the memory), or the settings file is larger than any such
// file, the take-over is refused naming the file and the reason, nothing
// opened or read, nothing changed.
TEST_F(DatenuebernahmeTest, SonderdateienStattDatenbankOderEinstellungenWeisenAb)
{
    const Wachhund wachhund(60);
    Pipe rohr(heimordner() + QStringLiteral("/rohr"));
    ASSERT_TRUE(rohr.angelegt());
    struct Sonderfall
    {
        const char* name;
        QString ziel; // where the link leads; empty: a file larger than any settings file
        QString grund;
    };
    const QString pipe = QStringLiteral("sie ist keine gewöhnliche Datei, sondern eine Pipe");
    const QString geraet = QStringLiteral("sie ist keine gewöhnliche Datei, sondern ein Gerät");
    const std::vector<Sonderfall> faelle = {
        {"zeb6.mdb", heimordner() + QStringLiteral("/rohr"), pipe},
        {"zeb6.mdb", QStringLiteral("/dev/zero"), geraet},
        {"Einstellungen_ZEB6.ZEB", heimordner() + QStringLiteral("/rohr"), pipe},
        {"Einstellungen_ZEB6.ZEB", QStringLiteral("/dev/zero"), geraet},
        {"Einstellungen_ZEB6.ZEB", QString(), QStringLiteral("die Datei ist zu groß (mehr als 256 MB)")},
    };
    for (const Sonderfall& fall : faelle) {
        SCOPED_TRACE(fall.grund.toStdString());
        const QString pfad = vorgaenger + QString::fromUtf8(fall.name);
        const QString beiseite = heimordner() + QStringLiteral("/beiseite");
        ASSERT_TRUE(QFile::rename(pfad, beiseite));
        if (fall.ziel.isEmpty()) {
            // Sparse: it takes no room on the disk.
            QFile gross(pfad);
            ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
            ASSERT_TRUE(gross.resize(Textdatei::hoechstgroesse + 1));
        } else {
            ASSERT_TRUE(QFile::link(fall.ziel, pfad));
        }
        mitJaUebernehmen();
        ASSERT_EQ(dialoge.meldungstexte().size(), 1);
        const QString text = dialoge.meldungstexte().first();
        EXPECT_EQ(text.count(QDir::toNativeSeparators(pfad)), 1) << text.toStdString();
        EXPECT_TRUE(text.contains(fall.grund)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("es wurde nichts verändert"))) << text.toStdString();
        EXPECT_TRUE(aufrufe.isEmpty()) << aufrufe.join(',').toStdString();
        EXPECT_EQ(ordnerinhalt(datenordner), vorher);
        ASSERT_TRUE(QFile::remove(pfad));
        ASSERT_TRUE(QFile::rename(beiseite, pfad));
    }
    EXPECT_FALSE(rohr.geoeffnet());
}

// A pipe, a socket or a folder that stands in the old folder itself under
// a name the take-over copies is never opened: each is named in the
// protocol and the closing box, which does not call the take-over
// complete; the rest comes over.
TEST_F(DatenuebernahmeTest, SonderdateienImAltenOrdnerWerdenGenanntUndAusgelassen)
{
    const Wachhund wachhund(60);
    Pipe rohr(vorgaenger + QStringLiteral("Rohr.WE6"));
    ASSERT_TRUE(rohr.angelegt());
    ASSERT_TRUE(socketanlegen(vorgaenger + QStringLiteral("a.tan")));
    ASSERT_TRUE(QDir().mkdir(vorgaenger + QStringLiteral("Ordner.tpl")));
    auto f = fenster();
    dialoge.protokoll.clear();
    dialoge.eingaben = {QStringLiteral("JA")};
    f->startKlick();
    EXPECT_FALSE(rohr.geoeffnet());

    const QString text = f->t->toPlainText();
    const QString abschluss = dialoge.meldungstexte().join(QLatin1Char('\n'));
    for (const auto& [name, was] : std::vector<std::pair<const char*, const char*>>{
             {"Rohr.WE6", "eine Pipe"}, {"a.tan", "ein Socket"}, {"Ordner.tpl", "ein Ordner"}}) {
        const QString satz = QStringLiteral("Die Datei %1 wurde ausgelassen: sie ist keine gewöhnliche Datei, sondern %2.")
                                 .arg(QDir::toNativeSeparators(vorgaenger + QString::fromUtf8(name)), QString::fromUtf8(was));
        EXPECT_TRUE(text.contains(satz)) << satz.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(abschluss.contains(satz)) << satz.toStdString() << "\n" << abschluss.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Die Übernahme wurde abgeschlossen; nicht alles wurde übernommen.")));
    EXPECT_FALSE(abschluss.contains(QStringLiteral("erfolgreich"))) << abschluss.toStdString();
    for (const char* name : {"Rohr.WE7", "a.tan", "Ordner.tpl"})
        EXPECT_FALSE(QFileInfo::exists(datenordner + QString::fromUtf8(name))) << name;
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("x.WE7")), QByteArray("sechs x.WE6"));
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("a.tpl")), QByteArray("sechs a.tpl"));
    EXPECT_EQ(mitglieder(datenbankpfad), QStringList{QStringLiteral("Altmann")});
}

TEST_F(DatenuebernahmeTest, KopierfehlerLaesstDenDatenordnerUndBeendet)
{
    const QString neu = Dateiersetzung::zwischenname(QDir(datenordner).absolutePath());
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren,
                                      Dateiersetzung::zwischenname(neu + QStringLiteral("/x.WE7")), ENOSPC);
    auto f = fenster();
    dialoge.protokoll.clear();
    dialoge.eingaben = {QStringLiteral("JA")};
    f->startKlick();
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("vorbereiten"), QStringLiteral("beenden")}));
    const QString text = dialoge.meldungstexte().last();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Fehler beim Zugriff auf eine Datei.")));
    EXPECT_TRUE(text.contains(QStringLiteral("x.WE6"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("der Datenträger ist voll"))) << text.toStdString();
    EXPECT_EQ(ordnerinhalt(datenordner), vorher);
    EXPECT_EQ(mitglieder(datenbankpfad).size(), 2);
    EXPECT_EQ(nachbarn(), QStringList{QStringLiteral("Vereinsverwaltung_ZEB6")});
}

// The menu items through the exchange's hook.
class AustauschmenueSicherungTest : public Sicherungsumgebung
{
protected:
    void verbinden()
    {
        austauschmenueverbinden([this](const QString& name, std::function<void()> aktion) { aktionen[name] = aktion; },
                                liste, anschluss(), nullptr);
    }
    int fenstergezeigt() const
    {
        return int(std::count_if(dialoge.protokoll.begin(), dialoge.protokoll.end(),
                                 [](const auto& e) { return e.art == GeskripteteDialoge::Eintrag::Art::Fenster; }));
    }
    Mitgliederlistenattrappe liste; // a view that shows nobody
    QMap<QString, std::function<void()>> aktionen;
};

TEST_F(AustauschmenueSicherungTest, UebernahmeFragtNachDenMitgliedernDerDatenbank)
{
    verbinden();
    dialoge.fensterbehandlung = [](QWidget& w) { w.close(); };
    const QString frage = QStringLiteral("Durch die Datenübernahme aus ZEB 7.0 werden die momentan eingetragenen "
                                         "Mitglieder wieder gelöscht. Soll die Aktion trotzdem ausgeführt werden?");
    dialoge.antworten = {Antwort::Nein};
    aktionen.value(QStringLiteral("mdatenwinzeb40"))();
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{frage});
    EXPECT_EQ(fenstergezeigt(), 0);
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Mitglieder")));
    dialoge.protokoll.clear();
    aktionen.value(QStringLiteral("mdatenwinzeb40"))();
    EXPECT_FALSE(dialoge.meldungstexte().contains(frage));
    EXPECT_EQ(fenstergezeigt(), 1);
    dialoge.protokoll.clear();
    aktionen.value(QStringLiteral("datensicherung"))();
    EXPECT_EQ(fenstergezeigt(), 1);
}

// Backup, restore and take-over belong to the logins that may change
// everything they hold: read only, personal, "KÄ" and "FB" are refused.
TEST_F(AustauschmenueSicherungTest, NurVollberechtigteAnmeldungSichertUndUebernimmt)
{
    verbinden();
    const std::pair<int, const char*> abgewiesen[] = {{5, ""}, {10, ""}, {1, "10"}, {2, "01"}, {9, "00"}};
    for (const auto& [stufe, rechte] : abgewiesen) {
        passwortstufe = stufe;
        benutzerrechte = QString::fromLatin1(rechte);
        for (const char* punkt : {"mdatenwinzeb40", "datensicherung"}) {
            SCOPED_TRACE(testing::Message() << stufe << "/" << rechte << " " << punkt);
            dialoge.protokoll.clear();
            aktionen.value(QString::fromUtf8(punkt))();
            EXPECT_EQ(fenstergezeigt(), 0);
            EXPECT_TRUE(
                dialoge.meldungstexte().value(0).startsWith(QStringLiteral("Mit Ihrer Anmeldung dürfen keine")));
        }
    }
}

} // namespace
