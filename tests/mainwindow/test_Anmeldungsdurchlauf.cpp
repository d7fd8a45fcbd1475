// Every kind of login, through the real login window, starts every menu
// item it may start and presses the buttons that make its lists, letters
// and files. What the windows show, the messages and every file written or
// printed hold no other member's data for a personal login, no bank data
// or amount for a login that may not see finance data, and a read-only
// login writes no file.

#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/Zugriffsrechte.h"
#include "mainwindow/Anmeldetest.h"
#include "mainwindow/Menuestruktur.h"
#include "platform/controls/sevText.h"
#include "support/Pdfauslesen.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextEdit>

#include <algorithm>
#include <map>

namespace {

void modelltexte(const QAbstractItemModel& modell, const QModelIndex& eltern, QStringList& texte)
{
    for (int z = 0; z < modell.rowCount(eltern); ++z)
        for (int s = 0; s < modell.columnCount(eltern); ++s) {
            const QModelIndex index = modell.index(z, s, eltern);
            texte << modell.data(index).toString();
            if (s == 0 && modell.hasChildren(index))
                modelltexte(modell, index, texte);
        }
}

// Whether the user can bring the part to view: nothing on its way up to
// the window is hidden, but for the pages of a tab strip or stack, which
// the user turns to.
bool zeigbar(const QWidget* teil, const QWidget& fenster)
{
    for (const QWidget* w = teil; w && w != &fenster; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    return true;
}

// What a window shows: its caption, every label, field, text box, pick
// list and list the user can see.
QStringList fenstertexte(QWidget& fenster)
{
    QStringList texte{fenster.windowTitle()};
    for (QWidget* teil : fenster.findChildren<QWidget*>()) {
        if (!zeigbar(teil, fenster))
            continue;
        if (auto* l = qobject_cast<QLabel*>(teil))
            texte << l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(teil))
            texte << e->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(teil))
            texte << p->toPlainText();
        else if (auto* t = qobject_cast<QTextEdit*>(teil))
            texte << t->toPlainText();
        else if (auto* c = qobject_cast<QComboBox*>(teil))
            for (int i = 0; i < c->count(); ++i)
                texte << c->itemText(i);
        else if (auto* v = qobject_cast<QAbstractItemView*>(teil); v && v->model())
            modelltexte(*v->model(), v->rootIndex(), texte);
    }
    return texte;
}

// Whether `text` holds `wert` as a value of its own: a value that begins or
// ends with a digit is not found inside a longer number ("43.13" is no
// value of the time stamp "1765812343.131", but it is of "offen: 43.13 €"),
// so what a file holds never depends on the clock.
bool enthaeltWert(const QString& text, const QString& wert)
{
    const auto ziffer = [](QChar z) { return z >= u'0' && z <= u'9'; };
    const bool vorneZahl = !wert.isEmpty() && ziffer(wert.front());
    const bool hintenZahl = !wert.isEmpty() && ziffer(wert.back());
    for (qsizetype stelle = text.indexOf(wert); stelle >= 0; stelle = text.indexOf(wert, stelle + 1)) {
        const qsizetype ende = stelle + wert.size();
        if (!(vorneZahl && stelle > 0 && ziffer(text[stelle - 1]))
            && !(hintenZahl && ende < text.size() && ziffer(text[ende])))
            return true;
    }
    return false;
}

// Every file below the folder with a digest of its content.
std::map<QString, QByteArray> dateistand(const QString& ordner)
{
    std::map<QString, QByteArray> stand;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile datei(pfad);
        if (datei.open(QIODevice::ReadOnly))
            stand[pfad] = QCryptographicHash::hash(datei.readAll(), QCryptographicHash::Sha1);
    }
    return stand;
}

// The buttons that make a window's lists, letters, prints and exports.
// Saving is pressed only where the login may not write (it must be refused
// there): for the others it would change the club's data under the test.
const QRegularExpression erzeugend(QStringLiteral(
    "^(ok|ok_\\d|drucken|drucken_\\d|listeberechnen|comlisten_.*|starterliste|teilnehmerliste|wertungsliste|"
    "schießkarten|einzelwertung|listeerstellen|export|berechnen|restwert)$"));
const QRegularExpression sichernd(QStringLiteral("^(sichern|sichern_\\d|speichern)$"));

struct Fall
{
    const Anmeldung* anmeldung;
    int eigenes;        // index of the personal login's member, -1 for the others
    bool finanzen;      // may see bank data and amounts
    bool schreibt;      // may write files
    bool aendert;       // may change the database
};

const Fall faelle[] = {
    {&master, -1, true, true, true},     {&benutzer00, -1, true, true, true}, {&benutzer01, -1, false, true, true},
    {&benutzer10, -1, true, true, true}, {&lesen00, -1, true, false, false},  {&lesen01, -1, false, false, false},
    {&person00, 1, true, false, true},   {&person01, 2, false, false, true},
};

// Items that end the run or reach the network are left out; the menu
// table of the login test covers whether they are enabled.
bool ausgelassen(const QString& punkt)
{
    return punkt == QLatin1String("mbeenden") || punkt == QLatin1String("mupdatemanager")
           || punkt == QLatin1String("mdatenbankkomprimieren") || punkt == QLatin1String("mdatenwinzeb40");
}

} // namespace

class Anmeldungsdurchlauf : public Anmeldetest
{
protected:
    struct Mitgliedswerte
    {
        QStringList person;   // name, street, town, birthday, mail
        QStringList finanzen; // IBAN, open amount, the kind of deposit
        QStringList andereFormen; // the birthday and amount as a file may write them
    };

    void SetUp() override
    {
        Anmeldetest::SetUp();
        const QStringList namen{QStringLiteral("Adler"), QStringLiteral("Berg"), QStringLiteral("Czech"),
                                QStringLiteral("Dorn")};
        for (int i = 0; i < 4; ++i) {
            const QString& n = namen[i];
            // Round birthdays this year, for the jubilee lists.
            const QDate geburt(QDate::currentDate().year() - 40 - 10 * i, 2 + i, 10 + i);
            const QString iban = QStringLiteral("DE%1120300000000202051").arg(11 * (i + 1));
            const double offen = 41.13 + i;
            ASSERT_TRUE(db.ausfuehren(
                QStringLiteral("update Mitglieder set Strasse = ?, Ort = ?, Geburtsdatum = ?, IBAN = ?, "
                               "Beitrag_offen = ?, Mail = ?, Notiz = ?, Pfand_1 = ?, Pfandart_1 = ? where ID = ?"),
                {n + QStringLiteral("weg 7"), n + QStringLiteral("hausen"), geburt, iban, offen,
                 n.toLower() + QStringLiteral("@verein.de"), QStringLiteral("Notiz über ") + n, 17.5 + i,
                 QStringLiteral("Pfandschlüssel") + QString::number(i), ids[i]}));
            ASSERT_TRUE(db.ausfuehren(
                QStringLiteral("insert into Ergebnisse (Datum, Disziplin, Ergebnis, Ausschuss, Art, Kennung) "
                               "values (?, 0, ?, 0, 'Training', ?)"),
                {QDate(2024, 3, 1 + i), 90 + i, ids[i]}));
            ASSERT_TRUE(db.ausfuehren(
                QStringLiteral("insert into Ehrungen (Datum, Ehrung, Art, Kennung) values (?, 'Gold', 'Verein', ?)"),
                {QDate(2020, 5, 1), ids[i]}));
            ASSERT_TRUE(db.ausfuehren(
                QStringLiteral("insert into Mannschaften (Jahr_von, Jahr_bis, Klasse, Disziplin, Bereich, MS_Nr, "
                               "Kennung) values ('2024', '2024', 0, 0, 'Kreis', 1, ?)"),
                {ids[i]}));
            const QString betrag = QString::number(offen, 'f', 2);
            werte.push_back({{n, n + QStringLiteral("weg"), n + QStringLiteral("hausen"),
                              geburt.toString(QStringLiteral("dd.MM.yyyy")), n.toLower() + QStringLiteral("@verein.de")},
                             {iban, QString(betrag).replace(QLatin1Char('.'), QLatin1Char(',')),
                              QStringLiteral("Pfandschlüssel") + QString::number(i)},
                             {geburt.toString(Qt::ISODate), betrag}});
        }
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Selektiert = 'X'")));
    }

    // Presses every enabled button the test `gemeint` picks; what the
    // window shows after each press counts too.
    static void druecken(QWidget& w, QStringList& texte, const std::function<bool(const QPushButton&)>& gemeint)
    {
        for (QPushButton* knopf : w.findChildren<QPushButton*>())
            if (knopf->isEnabled() && zeigbar(knopf, w) && gemeint(*knopf)) {
                knopf->click();
                texte << fenstertexte(w);
            }
    }

    // The options ticked, thirty at most as the member list takes no more:
    // first those of the small frames (the status), then the long column
    // choices from the top. Every empty date range spans all dates ("von"
    // then "bis"). So the lists have something to list.
    static void allesWaehlen(QWidget& w)
    {
        QList<QCheckBox*> kaesten;
        for (QCheckBox* kasten : w.findChildren<QCheckBox*>())
            if (kasten->isEnabled() && zeigbar(kasten, w))
                kaesten << kasten;
        std::stable_partition(kaesten.begin(), kaesten.end(), [](const QCheckBox* kasten) {
            return kasten->parentWidget()->findChildren<QCheckBox*>().size() <= 4;
        });
        int angekreuzt = 0;
        for (QCheckBox* kasten : kaesten) {
            if (kasten->isChecked() != (angekreuzt < 30))
                kasten->click();
            angekreuzt += kasten->isChecked() ? 1 : 0;
        }
        bool bis = false;
        for (sevText* feld : w.findChildren<sevText*>())
            if (feld->isEnabled() && zeigbar(feld, w) && feld->maske() == QLatin1String("dd.mm.yyyy")
                && feld->text().trimmed().remove(QLatin1Char('.')).isEmpty()) {
                feld->setText(bis ? QStringLiteral("31.12.2100") : QStringLiteral("01.01.1900"));
                bis = !bis;
            }
    }

    // Shows a window opened by a menu item, chooses everything in it,
    // presses its making buttons (not those of the windows they open in
    // turn) and closes it.
    void fensterBehandeln(QWidget& w, bool sichernDruecken)
    {
        QStringList texte = fenstertexte(w);
        static const QString viewertitel = QStringLiteral("Listen-Ausgabe ");
        if (w.windowTitle().startsWith(viewertitel))
            berichte << QFileInfo(w.windowTitle().mid(viewertitel.size())).absoluteFilePath();
        if (++tiefe == 1) {
            druecken(w, texte, [](const QPushButton& k) {
                return QString(k.text()).remove(QLatin1Char('&')) == QLatin1String("Alle");
            });
            allesWaehlen(w);
            druecken(w, texte, [sichernDruecken](const QPushButton& k) {
                return erzeugend.match(k.objectName()).hasMatch()
                       || (sichernDruecken && sichernd.match(k.objectName()).hasMatch());
            });
        }
        --tiefe;
        gezeigt.emplace_back(w.objectName(), texte.join(QLatin1Char('\n')));
        if (auto* dialog = qobject_cast<QDialog*>(&w))
            dialog->reject();
        w.hide();
    }

    void allesStarten(bool sichernDruecken)
    {
        dialoge.fensterbehandlung = [this, sichernDruecken](QWidget& w) { fensterBehandeln(w, sichernDruecken); };
        for (const auto& punkt : Menuestruktur::punkte()) {
            QAction* aktion = punkt.name.isEmpty() ? nullptr : fenster->aktion(punkt.name);
            if (!aktion || !aktion->isEnabled() || ausgelassen(punkt.name))
                continue;
            gestartet << punkt.name;
            aktion->trigger();
            // A switch of the selection is switched back, so the lists
            // after it still have their members.
            if (punkt.name == QLatin1String("maktmtgselekt"))
                aktion->trigger();
        }
        dialoge.fensterbehandlung = nullptr;
        gezeigt.emplace_back(QStringLiteral("Meldungen"), dialoge.meldungstexte().join(QLatin1Char('\n')));
    }

    // The text of every file the run wrote or changed, by path.
    std::map<QString, QString> geschrieben(const std::map<QString, QByteArray>& vorher)
    {
        std::map<QString, QString> texte;
        for (const auto& [pfad, pruefsumme] : dateistand(heimordner())) {
            const auto alt = vorher.find(pfad);
            if (alt != vorher.end() && alt->second == pruefsumme)
                continue;
            if (pfad.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
                texte[pfad] = pdfseiten(pfad).join(QLatin1Char('\n'));
                continue;
            }
            const QByteArray inhalt = dateiinhalt(pfad);
            texte[pfad] = Textdatei::dekodieren(inhalt) + QLatin1Char('\n') + QString::fromUtf8(inhalt);
        }
        return texte;
    }

    // Where a value turned up: the windows and messages that showed it,
    // the files that hold it. The database holds everyone, and the usage
    // log the earlier runs' users; the run adds no line to it that names
    // another member (its own line is its user's).
    QStringList fundorte(const QString& wert, const std::map<QString, QString>& dateien) const
    {
        QStringList orte;
        for (const auto& [name, text] : gezeigt)
            if (enthaeltWert(text, wert))
                orte << name;
        for (const auto& [pfad, text] : dateien)
            if (enthaeltWert(text, wert) && pfad != datenbankpfad && QFileInfo(pfad).fileName() != QLatin1String("USER.TXT"))
                orte << QFileInfo(pfad).fileName();
        return orte;
    }

    // The files a login that may not write wrote all the same: all but
    // the usage log, the reports shown with the viewer's work files, what
    // the test's printer made and, where the login may change its own
    // member, the database.
    QStringList unerlaubteDateien(const Fall& fall, const std::map<QString, QString>& dateien) const
    {
        const QStringList erlaubt{QStringLiteral("USER.TXT"), QStringLiteral("text.txt"),
                                  QStringLiteral("DRUCKAUF.TXT")};
        QStringList unerlaubt;
        for (const auto& [pfad, text] : dateien) {
            const QString name = QFileInfo(pfad).fileName();
            if (!erlaubt.contains(name) && !berichte.contains(QFileInfo(pfad).absoluteFilePath())
                && !pfad.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                && !(fall.aendert && pfad.startsWith(datenbankpfad)))
                unerlaubt << name;
        }
        return unerlaubt;
    }

    // Logs in, starts everything and gives what the run wrote.
    std::map<QString, QString> durchlaufen(const Fall& fall)
    {
        neuerLauf();
        const auto vorher = dateistand(heimordner());
        gezeigt.clear();
        gestartet.clear();
        berichte.clear();
        dialoge.protokoll.clear();
        anmelden(*fall.anmeldung);
        allesStarten(!fall.schreibt);
        fenster->close();
        fenster.reset();
        return geschrieben(vorher);
    }

    std::vector<Mitgliedswerte> werte;
    std::vector<std::pair<QString, QString>> gezeigt; // window, what it showed
    QStringList gestartet;
    QStringList berichte; // the files the report viewer showed
    int tiefe = 0;
};

// The check note of the database holds its time stamps as
// "seconds.nanoseconds": an amount that a clock reading happens to spell
// is no leak, the amount itself is.
TEST(Wertsuche, ZahlNurAlsGanzerWert)
{
    EXPECT_FALSE(enthaeltWert(QStringLiteral("64769:1234:90112:1765812343.131200000:1765812343.131200000"),
                              QStringLiteral("43.13")));
    EXPECT_FALSE(enthaeltWert(QStringLiteral("141,13 143,139"), QStringLiteral("43,13")));
    for (const char* text : {"43.13", "offen: 43.13 €", "<Amt>43.13</Amt>", "x;43.13;", "1765812343.1 43.13"})
        EXPECT_TRUE(enthaeltWert(QString::fromUtf8(text), QStringLiteral("43.13"))) << text;
    EXPECT_TRUE(enthaeltWert(QStringLiteral("AdlerBerg"), QStringLiteral("Berg")));
    EXPECT_TRUE(enthaeltWert(QStringLiteral("<IBAN>DE11120300000000202051</IBAN>"),
                             QStringLiteral("DE11120300000000202051")));
}

TEST_F(Anmeldungsdurchlauf, JedeAnmeldungSiehtUndSchreibtNurWasSieDarf)
{
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.anmeldung->name);
        const auto dateien = durchlaufen(fall);
        EXPECT_GT(gestartet.size(), 10);
        for (int m = 0; m < 4; ++m) {
            const Mitgliedswerte& w = werte[std::size_t(m)];
            if (fall.eigenes >= 0 && m != fall.eigenes) {
                for (const QString& wert : w.person + w.finanzen + w.andereFormen)
                    EXPECT_EQ(fundorte(wert, dateien), QStringList()) << wert.toStdString();
            } else if (!fall.finanzen) {
                for (const QString& wert : w.finanzen + w.andereFormen.mid(1))
                    EXPECT_EQ(fundorte(wert, dateien), QStringList()) << wert.toStdString();
            }
        }
        if (!fall.schreibt) {
            EXPECT_EQ(unerlaubteDateien(fall, dateien), QStringList());
        }
        // The watch sees what a login may see: the MASTER every member's
        // values (the kind of deposit only where the editor shows it).
        if (fall.anmeldung == &master) {
            for (const Mitgliedswerte& w : werte)
                for (const QString& wert : w.person + w.finanzen.mid(0, 2))
                    EXPECT_FALSE(fundorte(wert, dateien).isEmpty()) << wert.toStdString();
        }
    }
}
