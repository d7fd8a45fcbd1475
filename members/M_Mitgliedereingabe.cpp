#include "members/M_Mitgliedereingabe.h"

#include "core/Bankbibliothek.h"
#include "core/Programmvariablen.h"
#include "core/Textprozeduren.h"
#include "core/einstellungen/Bankverzeichnis.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/hilfe/Dialograhmen.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "core/KlassenDisziplinen.h"
#include "core/Mitgliederlistenzugriff.h"
#include "members/Eingabepruefung.h"
#include "members/Mitgliedsdaten.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QGroupBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int neuesMitglied = 2;
constexpr int mitgliedAendern = 3;

struct Reiter
{
    const char* titel;
    const char* hilfethema;
};

const std::array<Reiter, M_Mitgliedereingabe::reiteranzahl> reiter{{
    {"Persönliche Daten", "M_Mitgliedereingabe"},
    {"Finanz-      buchungen", "M_Finanzbuchungen"},
    {"Ehrungen", "M_Ehrungen"},
    {"Laufbahnen", "M_Laufbahnen"},
    {"Waffen und Sportgeräte", "M_Waffen"},
    {"Notizen", "M_Notizen"},
    {"Training und Wettkampf", "M_Training"},
    {"Leistungs-  Nadeln", "M_Leistungsnadeln"},
    {"Mannschaften", "M_Mannschaften"},
}};

// The tab in front for an opening mode; unknown modes show the personal data.
int reiterfuermodus(int modus)
{
    switch (modus) {
    case 501: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    case 7: return 5;
    case 3001: return 6;
    case 8: return 7;
    case 9: return 8;
    default: return 0;
    }
}

bool rechtgesetzt(int stelle)
{
    return benutzerrechte.mid(stelle, 1) == QLatin1String("1");
}

} // namespace

M_Mitgliedereingabe::M_Mitgliedereingabe(Mitgliederlistenzugriff& liste, QWidget* parent)
    : QDialog(parent), m_liste(liste)
{
    setObjectName(QStringLiteral("M_Mitgliedereingabe"));
    setWindowTitle(QStringLiteral("Mitglieder-Eingabemaske"));
    setModal(true);

    sstab = new QTabWidget;
    sstab->setObjectName(QStringLiteral("sstab"));
    sstab->setUsesScrollButtons(false); // every tab caption shows whole
    for (int r = 0; r < reiteranzahl; ++r) {
        QWidget* seite = r == 0 ? persoenlichAufbauen()
                         : r == 1 ? finanzbuchungenAufbauen()
                         : r == 5 ? notizenAufbauen()
                                  : new QWidget;
        sstab->addTab(seite, QString::fromUtf8(reiter[r].titel));
    }
    // Only the personal data can be worked on in this window so far; the
    // other tabs stay unavailable in every mode.
    m_reitergebaut[0] = true;
    for (int r = 1; r < reiteranzahl; ++r)
        reiterfreigeben(r, false);

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(kopfzeileAufbauen());
    anordnung->addWidget(sstab, 1);
    anordnung->addWidget(fusszeileAufbauen());
    ereignisseVerbinden();

    datenbankoeffnen();
    if (m_geladen) {
        wertelistenfuellen();
        bankbibliothekstarten();
    }
}

M_Mitgliedereingabe::~M_Mitgliedereingabe() = default;

void M_Mitgliedereingabe::datenbankoeffnen()
{
    m_db = std::make_unique<Datenbank>();
    if (!m_db->oeffnen(datenbankpfad)) {
        datenbankfehlerzeigen(QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden.").arg(datenbankpfad));
        return;
    }
    m_geladen = true;
}

void M_Mitgliedereingabe::datenbankfehlerzeigen(const QString& schritt) const
{
    QString text = schritt;
    if (const auto fehler = m_db ? m_db->letzterFehler() : std::nullopt)
        text += zeilenumbruch + fehler->meldung;
    meldung(text, Symbol::Kritisch);
}

// The department and rank lists offer what the members already have.
void M_Mitgliedereingabe::wertelistenfuellen()
{
    const std::array<std::pair<int, const char*>, 2> listen{{{Maskenfeld::abteilung, "Abteilung"},
                                                             {Maskenfeld::rang, "Rang"}}};
    for (const auto& [feld, spalte] : listen) {
        kom[feld]->eintraegeLeeren();
        const QString name = QString::fromLatin1(spalte);
        auto rs = m_db->oeffnenRecordset(QStringLiteral("select distinct %1 from Mitglieder order by %1").arg(name));
        if (!rs) {
            datenbankfehlerzeigen(QStringLiteral("Die Liste \"%1\" kann nicht gelesen werden.").arg(name));
            continue;
        }
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            kom[feld]->eintragHinzufuegen(regionaltextbilden(rs->feld(0)));
    }
}

void M_Mitgliedereingabe::auswahllistenfuellen()
{
    namespace F = Maskenfeld;
    const QScopedValueRollback<bool> sperre(ladesperre, true);
    for (int i = 0; i <= 3; ++i)
        kom[i]->eintraegeLeeren();
    kom[F::klasse]->eintragHinzufuegen(QStringLiteral("Keine Klasse"));
    for (const QString& name : klassennamen)
        kom[F::klasse]->eintragHinzufuegen(name.trimmed());
    for (int i = 0; i < 5; ++i)
        kom[F::anrede]->eintragHinzufuegen(anrede(i));
    for (const QString& zeile : bankzeilen())
        kom[F::bank]->eintragHinzufuegen(bankzeilenname(zeile));
    kom[F::beitragsatz]->eintragHinzufuegen(QString());
    kom[F::beitragsatz]->eintragHinzufuegen(QStringLiteral("Klassenabhängig"));
    const QStringList saetze = beitragsatzzeilen();
    for (int r = 0; r < anzahlbeitragsaetze; ++r)
        kom[F::beitragsatz]->eintragHinzufuegen(beitragsatzname(saetze.value(r)).trimmed());
    kom[F::zahlungsart]->eintraegeLeeren();
    kom[F::zahlungsart]->eintragHinzufuegen(QStringLiteral("Datenträgeraustausch"));
    kom[F::zahlungsart]->eintragHinzufuegen(QStringLiteral("Barzahler"));
    kom[F::zahlungsart]->setIndex(0);
    kom[F::geschlecht]->eintraegeLeeren();
    kom[F::geschlecht]->eintragHinzufuegen(QStringLiteral("M"));
    kom[F::geschlecht]->eintragHinzufuegen(QStringLiteral("W"));
}

namespace {

QString namenseintrag(const Mitgliederlistenzugriff& liste, int zeile)
{
    const QString abstand = QStringLiteral("  ");
    return QString::number(liste.mitgliedsnummer(zeile)) + abstand + liste.name(zeile) + abstand + liste.vorname(zeile);
}

} // namespace

// One entry per row of the main list: ID, surname and first name, added in
// one go (a club of many thousand members opens without delay).
void M_Mitgliedereingabe::namenslistefuellen()
{
    const QScopedValueRollback<bool> sperre(ladesperre, true);
    QStringList eintraege;
    eintraege.reserve(m_liste.zeilenanzahl());
    for (int zeile = 1; zeile <= m_liste.zeilenanzahl(); ++zeile)
        eintraege << namenseintrag(m_liste, zeile);
    komnamen->eintraegeLeeren();
    {
        const QSignalBlocker still(komnamen->auswahlfeld());
        komnamen->auswahlfeld()->addItems(eintraege);
    }
    namenswahlzeigen();
}

void M_Mitgliedereingabe::namenswahlzeigen()
{
    const QScopedValueRollback<bool> sperre(ladesperre, true);
    komnamen->setIndex(m_liste.aktuelleZeile() - 1);
}

// After a member was stored the main list re-reads its row, which may
// move it or add it; the name choice follows.
void M_Mitgliedereingabe::namenslisteabgleichen(int id)
{
    if (aufrufmodus == neuesMitglied)
        return;
    const int zeile = m_liste.zeileVon(id);
    if (m_liste.zeilenanzahl() == komnamen->eintragsanzahl() && zeile >= 1 && komnamen->index() == zeile - 1)
        komnamen->auswahlfeld()->setItemText(zeile - 1, namenseintrag(m_liste, zeile));
    else
        namenslistefuellen();
}

void M_Mitgliedereingabe::aktivieren()
{
    label->setVisible(aufrufmodus == mitgliedAendern);
    mauszeigernormal();
    if (hilfetext.isEmpty())
        ersteaktivierung();
    for (roCommand* knopf : naechstes)
        knopf->setEnabled(aufrufmodus != neuesMitglied && m_mitgliedgezeigt);
    aenderungensperren();
    hilfetext.clear();
}

void M_Mitgliedereingabe::ersteaktivierung()
{
    auswahllistenfuellen();
    const bool neu = aufrufmodus == neuesMitglied;
    for (int r = 1; r < reiteranzahl; ++r)
        reiterfreigeben(r, !neu);
    if (rechtgesetzt(1))
        finanzenverbergen();
    sstab->setCurrentIndex(neu ? 0 : reiterfuermodus(aufrufmodus));
    if (rechtgesetzt(1) && sstab->currentIndex() == 1)
        sstab->setCurrentIndex(0); // finance data stay out of sight
    bez33->setVisible(!neu);
    komnamen->setVisible(!neu);
    if (!neu) {
        namenslistefuellen();
        m_mitgliedgezeigt = mitgliedfinden();
        if (!m_mitgliedgezeigt) {
            meldung(QStringLiteral("Es ist noch kein Mitglied gespeichert."));
            ok->setEnabled(false);
        }
    }
    maskefuellen();
    fokusNachname();
}

void M_Mitgliedereingabe::reiterfreigeben(int r, bool an)
{
    sstab->setTabEnabled(r, an && m_reitergebaut[r] && !(r == 1 && rechtgesetzt(1)));
}

void M_Mitgliedereingabe::finanzenverbergen()
{
    finanzdaten->hide();
    bez37->show();
    reiterfreigeben(1, false);
}

void M_Mitgliedereingabe::aenderungensperren()
{
    if (!rechtgesetzt(0))
        return;
    for (roCommand* knopf : {ok, standgeldumbuchen, mtgpapierkorb[0], mtgpapierkorb[1]})
        knopf->setEnabled(false);
}

void M_Mitgliedereingabe::fokusNachname()
{
    if (t[Maskenfeld::nachname]->isVisible() && t[Maskenfeld::nachname]->isEnabled())
        t[Maskenfeld::nachname]->setFocus();
}

// The member of the main list's current row; the first stored member when
// that row names none. False when no member is stored at all.
bool M_Mitgliedereingabe::mitgliedfinden()
{
    const int id = m_liste.aktuellesMitglied();
    const auto vorhanden = id > 0 ? Mitgliedsdaten::mitgliedvorhanden(*m_db, id) : std::optional<bool>(false);
    if (vorhanden && *vorhanden) {
        m_id = id;
        return true;
    }
    const auto erstes = Mitgliedsdaten::erstesmitglied(*m_db);
    if (!vorhanden || !erstes)
        datenbankfehlerzeigen(QStringLiteral("Die Mitglieder können nicht gelesen werden."));
    m_id = erstes.value_or(0);
    return m_id != 0;
}

void M_Mitgliedereingabe::maskefuellen()
{
    const QScopedValueRollback<bool> sperre(ladesperre, true);
    if (aufrufmodus == neuesMitglied) {
        maskezeigen(Mitgliedsdaten::neuesmitglied(maske()));
        kom[Maskenfeld::abteilung]->setIndex(-1);
        kom[Maskenfeld::rang]->setIndex(-1);
    } else if (m_mitgliedgezeigt) {
        const auto rs = Mitgliedsdaten::mitgliedoeffnen(*m_db, m_id);
        if (rs && !rs->eof()) {
            maskezeigen(Mitgliedsdaten::laden(*rs, maske()));
            const Mitgliedsdaten::Notiz n = Mitgliedsdaten::notizladen(*rs);
            notiz->setPlainText(n.text);
            td[4]->setText(n.datum);
        } else {
            datenbankfehlerzeigen(QStringLiteral("Das Mitglied kann nicht gelesen werden."));
        }
    }
    m_geladeneWerte = maske();
    fokustexteVergessen();
}

bool M_Mitgliedereingabe::geaendert() const
{
    return maske() != m_geladeneWerte;
}

int M_Mitgliedereingabe::eingabenpruefen()
{
    Mitgliedsmaske werte = maske();
    const Fehlersammlung fehler = Eingabepruefung::mitgliedpruefen(werte);
    textfelderzeigen(werte);
    return fehler.fehlerzeigen() ? 1 : 0;
}

bool M_Mitgliedereingabe::okKlick()
{
    const bool neu = aufrufmodus == neuesMitglied;
    // A member shown unchanged is never written back; a new member is
    // always checked, so an empty form says what is missing.
    if (!ok->isEnabled() || (!neu && !geaendert()))
        return false;
    const bool gespeichert = eingabenpruefen() == 0 && speichern();
    fokusNachname();
    return gespeichert;
}

// A new member's form shows the defaults again for the next one; a changed
// member keeps what the user typed, which is now what is stored.
bool M_Mitgliedereingabe::speichern()
{
    const bool neu = aufrufmodus == neuesMitglied;
    int id = neu ? 0 : m_id;
    if (const auto fehler = Mitgliedsdaten::speichern(*m_db, id, maske(), neu ? nullptr : &m_geladeneWerte)) {
        meldung(fehler->text, fehler->datenbank ? Symbol::Kritisch : Symbol::Information);
        return false;
    }
    if (neu)
        maskefuellen();
    else
        m_geladeneWerte = maske();
    listenaktualisierung = 1;
    m_liste.mitgliedNeuLesen(id);
    namenslisteabgleichen(id);
    return true;
}

void M_Mitgliedereingabe::naechstesKlick(int richtung)
{
    const int anzahl = m_liste.zeilenanzahl();
    const int jetzt = m_liste.aktuelleZeile();
    if (richtung == 1)
        mitgliedwechseln(jetzt >= anzahl ? 1 : jetzt + 1);
    else
        mitgliedwechseln(jetzt <= 1 ? anzahl : jetzt - 1);
}

void M_Mitgliedereingabe::komnamenGewaehlt(int eintrag)
{
    if (!ladesperre)
        mitgliedwechseln(eintrag + 1);
}

// Changes are stored before another member is shown; a member whose
// changes fail the check is not left.
void M_Mitgliedereingabe::mitgliedwechseln(int zeile)
{
    if (mitgliedverlassbar()) {
        m_liste.aktuelleZeileSetzen(zeile);
        mitgliedfinden();
        maskefuellen();
    }
    namenswahlzeigen();
    aenderungensperren();
}

bool M_Mitgliedereingabe::mitgliedverlassbar()
{
    if (!geaendert() || !ok->isEnabled())
        return true;
    return okKlick();
}

void M_Mitgliedereingabe::hilfeKlick()
{
    hilfetext = QString::fromLatin1(reiter[std::max(0, sstab->currentIndex())].hilfethema);
    hilfezeigen();
    hilfetext = QStringLiteral("x");
    aktivieren();
}

void M_Mitgliedereingabe::rovonnKlick()
{
    namespace F = Maskenfeld;
    t[F::kontoinhaber]->setText(t[F::vorname]->text().trimmed() + QLatin1Char(' ') + t[F::nachname]->text().trimmed());
}

void M_Mitgliedereingabe::mtgpapierkorbKlick(int liste)
{
    sevText* feld = kom[liste == 0 ? Maskenfeld::abteilung : Maskenfeld::rang];
    if (feld->index() >= 0)
        feld->eintragEntfernen(feld->index());
}

void M_Mitgliedereingabe::reject()
{
    if (schliessenerlaubt())
        QDialog::reject();
}

bool M_Mitgliedereingabe::schliessenerlaubt()
{
    if (!ok->isEnabled() || !geaendert())
        return true;
    switch (frage(QStringLiteral("Die Änderungen an diesem Mitglied wurden noch nicht übernommen. "
                                 "Sollen sie jetzt übernommen werden?"),
                  Antwort::Ja, true)) {
    case Antwort::Ja: return okKlick();
    case Antwort::Nein: return true;
    default: return false;
    }
}
