#include "exchange/Datenuebernahme.h"

#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "core/hilfe/Dateiwahl.h"
#include "exchange/Datenbankuebernahme.h"
#include "exchange/Datensicherung.h"
#include "exchange/Verknuepftedateien.h"
#include "platform/Datenbank.h"
#include "platform/Dateiersetzung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace Datenuebernahme {

namespace {

enum class Quellart { Fest, Muster, Endung };

struct Quellzeile
{
    const char* quelle;
    const char* ziel; // the target name (none: the name found); the new extension for Endung
    Quellart art;
    const char* meldung;
};

// Row 14's target is written in the spelling the program reads the column
// widths under: the previous version's systems did not tell the two apart.
// Row 23's target lies in the program folder.
constexpr int programmordnerzeile = 23;
// Row 1's database is converted when it is a Jet file.
constexpr int datenbankzeile = 1;
const std::array<Quellzeile, 33> zeilen{{
    {"zeb6.mdb", "zeb7.mdb", Quellart::Fest, "Die Datenbank (Mitglieder) wird übertragen."},
    {"Konto_gemerktebuchungen_ZEB6.ZEB", "Konto_gemerktebuchungen_ZEB7.ZEB", Quellart::Fest,
     "Die gemerkten Kontobuchungen werden übertragen."},
    {"F_Bon_Personen_ZEB6.STD", "F_Bon_Personen_ZEB7.STD", Quellart::Fest, "Das Bon-Personal wird übertragen."},
    {"*.std", nullptr, Quellart::Muster, "Verschiedene Standard-Einstellungen werden übertragen."},
    {"Abschreibungen_ZEB6.ZEB", "Abschreibungen_ZEB7.ZEB", Quellart::Fest, "Die Abschreibungen werden übertragen."},
    {"F_Biathlon_ZEB6.ZEB", "F_Biathlon_ZEB7.ZEB", Quellart::Fest, "Die Biathlondateien werden übertragen."},
    {"*.Z6B", "Z7B", Quellart::Endung, "Weitere Biathlondateien werden übertragen."},
    {"Mitgliederstatistik_ZEB6.ZEB", "Mitgliederstatistik_ZEB7.ZEB", Quellart::Fest,
     "Die Mitgliederstatistiken werden übertragen."},
    {"*.tan", nullptr, Quellart::Muster, "Verschiedene Antragsdateien werden übertragen."},
    {"Etikettengroesse_ZEB6.ZEB", "Etikettengroesse_ZEB7.ZEB", Quellart::Fest, "Die Etikettendaten werden übertragen."},
    {"*.sbr", nullptr, Quellart::Muster, "Die Serienbriefe werden übertragen."},
    {"*.urk", nullptr, Quellart::Muster, "Die Urkundendateien werden übertragen."},
    {"*.VT6", "VT7", Quellart::Endung, "Die Vereinsmeisterdateien werden übertragen."},
    {"zeb_roli_ZEB6.ZEB", "ZEB_ROLI_ZEB7.ZEB", Quellart::Fest, "Die Spaltenbreiten werden übertragen."},
    {"Klassen_ZEB6.ZEB", "Klassen_ZEB7.ZEB", Quellart::Fest, "Die Klassendaten werden übertragen."},
    {"Disziplinen_ZEB6.ZEB", "Disziplinen_ZEB7.ZEB", Quellart::Fest, "Die Disziplinen werden übertragen."},
    {"Einstellungen_ZEB6.ZEB", "Einstellungen_ZEB7.ZEB", Quellart::Fest, "Die Einstellungen werden übertragen."},
    {"ttrhilfe.txt", nullptr, Quellart::Fest, "Die Trainingshilfen werden übertragen."},
    {"*.tpl", nullptr, Quellart::Muster, "Die Trainingspläne werden übertragen."},
    {"*.WE6", "WE7", Quellart::Endung, "Die Wettschießdateien werden übertragen."},
    {"S_Ballistik_ZEB6.ZEB", "S_Ballistik_ZEB7.ZEB", Quellart::Fest, "Die Ballistiken werden übertragen."},
    {"S_Terminplaner_ZEB6.ZEB", "S_Terminplaner_ZEB7.ZEB", Quellart::Fest, "Die Termine werden übertragen."},
    {"T_Trainingsprogramme_ZEB6.ZEB", "T_Trainingsprogramme_ZEB7.ZEB", Quellart::Fest,
     "Die Trainingsprogramme werden übertragen."},
    {"*.tpg", nullptr, Quellart::Muster, "Weitere Trainingsprogramme werden übertragen."},
    {"F_Munitionsverkauf_ZEB6.ZEB", "F_Munitionsverkauf_ZEB7.ZEB", Quellart::Fest,
     "Die Munitionsverkäufe werden übertragen."},
    {"*.MUN", nullptr, Quellart::Muster, "Weitere Munitionsverkäufe werden übertragen."},
    {"F_Waren_ZEB6.ZEB", "F_Waren_ZEB7.ZEB", Quellart::Fest, "Die Waren werden übertragen."},
    {"F_Biathk_ZEB6.ZEB", "F_Biathk_ZEB7.ZEB", Quellart::Fest, "Die Biathlonkklassen werden übertragen."},
    {"*.aus", nullptr, Quellart::Muster, "Die Ausscheidungsschießen werden übertragen."},
    {"*.bon", nullptr, Quellart::Muster, "Die Bonberechnungen werden übertragen."},
    {"*.buc", nullptr, Quellart::Muster, "Die Abbuchungen werden übertragen."},
    {"*.bnk", nullptr, Quellart::Muster, "Die Banken werden übertragen."},
    {"*.kop", nullptr, Quellart::Muster, "Die Abbuchungs-Kopien werden übertragen."},
}};

QString nativerOrdner(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

bool uebernahmeScheitern(QString* fehler, const QString& text)
{
    if (fehler)
        *fehler = text;
    return false;
}

// The name under which `name` is to stand in `ordner`: that of a file
// there that differs only in letter case, as the previous version's
// systems would have overwritten it, else `name` itself.
QString zielname(const QString& ordner, const QString& name)
{
    const QStringList vorhanden = QDir(ordner).entryList({name}, QDir::Files);
    return vorhanden.isEmpty() ? name : vorhanden.first();
}

// What stands in the old folder under the name of a row: a pipe, a
// socket, a device or a folder too, so that each is named rather than
// passed over without a word.
QString quellpfad(const QString& ordner, const QString& name)
{
    const QStringList treffer = passendeeintraege(ordner, name);
    return treffer.isEmpty() ? QString() : QDir(ordner).filePath(treffer.first());
}

QString datenbankquelle(const QString& ordner)
{
    return quellpfad(ordner, QStringLiteral("zeb6.mdb"));
}

// What the refusal of the old settings file advises.
QString einstellungsausweg()
{
    return QStringLiteral("Ersetzen Sie sie durch eine Datensicherung von ZEB 6.0 oder entfernen Sie sie, dann werden "
                          "die übrigen Daten ohne die alten Einstellungen übernommen.");
}

// The names `plan` writes in the data folder `ordner`.
QStringList ordnerziele(const QVector<Kopie>& plan, const QString& ordner)
{
    QStringList namen;
    for (const Kopie& k : plan)
        if (!k.programmordner)
            namen << zielname(ordner, k.zielname);
    return namen;
}

} // namespace

QString vorgaengerordner()
{
    return QDir::homePath() + QStringLiteral("/Daten/Vereinsverwaltung_ZEB6/");
}

bool installationgefunden(const QString& ordner)
{
    return !datenbankquelle(ordner).isEmpty();
}

QString datenbankpruefen(const QString& ordner)
{
    return Datenbankuebernahme::pruefen(datenbankquelle(ordner));
}

QString einstellungenpruefen(const QString& ordner)
{
    const QString pfad = quellpfad(ordner, QStringLiteral("Einstellungen_ZEB6.ZEB"));
    if (pfad.isEmpty())
        return QString();
    QByteArray inhalt;
    QString grund;
    if (!Textdatei::rohlesen(pfad, inhalt, &grund))
        return QStringLiteral("Die Einstellungsdatei kann nicht gelesen und darum nicht übernommen werden; es wurde "
                              "nichts verändert.\r\n\r\n%1\r\n\r\n")
                   .arg(grund)
               + einstellungsausweg();
    if (Einstellungsdatei::zeilenlesen(Textdatei::zeilenteilen(inhalt)).ganz)
        return QString();
    return QStringLiteral("Die Einstellungsdatei\r\n\r\n%1\r\n\r\nist beschädigt oder unvollständig und kann nicht "
                          "übernommen werden; es wurde nichts verändert. ")
               .arg(nativerOrdner(pfad))
           + einstellungsausweg();
}

QString verknuepfungenpruefen(const QString& ordner)
{
    const QString daten = Dateiersetzung::ordnerort(datenordner);
    QString grund;
    if (Verknuepftedateien(daten).finden(ordnerziele(kopierplan(ordner), daten), &grund))
        return QString();
    return QStringLiteral("Die Daten von ZEB 6.0 können nicht übernommen werden; es wurde nichts verändert.\r\n\r\n%1"
                          "\r\n\r\nStellen Sie die Datei wieder her, zu der die Verknüpfung führt, oder entfernen Sie "
                          "die Verknüpfung.")
        .arg(grund);
}

QString platzpruefen()
{
    QString grund;
    const QString neu = Datensicherung::neuerinhalt(Dateiersetzung::ordnerort(datenordner), &grund);
    if (!neu.isEmpty()) {
        Dateiersetzung::ordnerentfernen(neu);
        return QString();
    }
    return QStringLiteral("Die Daten von ZEB 6.0 können nicht übernommen werden; es wurde nichts verändert.\r\n\r\n%1")
        .arg(grund);
}

QVector<Kopie> kopierplan(const QString& ordner)
{
    QVector<Kopie> plan;
    const QDir quelle(ordner);
    for (int i = 0; i < int(zeilen.size()); ++i) {
        const Quellzeile& z = zeilen[std::size_t(i)];
        const QString muster = QString::fromUtf8(z.quelle);
        QStringList treffer = passendeeintraege(ordner, muster);
        // A fixed row copies one file.
        if (z.art == Quellart::Fest && treffer.size() > 1)
            treffer = treffer.mid(0, 1);
        for (const QString& name : treffer) {
            Kopie k;
            k.zeile = i + 1;
            k.meldung = QString::fromUtf8(z.meldung);
            k.quelle = quelle.filePath(name);
            k.programmordner = k.zeile == programmordnerzeile;
            switch (z.art) {
            case Quellart::Fest: k.zielname = z.ziel ? QString::fromUtf8(z.ziel) : name; break;
            case Quellart::Muster: k.zielname = name; break;
            case Quellart::Endung: k.zielname = name.chopped(3) + QString::fromUtf8(z.ziel); break;
            }
            plan.append(k);
        }
    }
    return plan;
}

int mitgliederanzahl()
{
    Datenbank db;
    if (!db.oeffnen(datenbankpfad))
        return 0;
    return db.wert(QStringLiteral("select count(*) from Mitglieder")).toInt();
}

bool uebernehmen(const QVector<Kopie>& plan, const std::function<void(const QString&)>& zeilegemeldet,
                 const std::function<void(const QString&)>& hinweis, QString* fehler,
                 Datenbankuebernahme::Bericht* datenbank)
{
    // A data folder that is a link is taken over where it really lies.
    const QString ordner = Dateiersetzung::ordnerort(datenordner);
    // A name kept as a link gets its new content where the link leads; a
    // link that leads nowhere is refused before anything changes.
    Verknuepftedateien verknuepfte(ordner);
    if (!verknuepfte.finden(ordnerziele(plan, ordner), fehler))
        return false;
    const QString neu = Datensicherung::neuerinhalt(ordner, fehler);
    if (neu.isEmpty())
        return false;
    QString grund;
    const auto aufgeben = [&] {
        Dateiersetzung::ordnerentfernen(neu);
        return false;
    };
    if (!Datensicherung::ordnerergaenzen(ordner, neu, {}, fehler))
        return aufgeben();
    // A file left out is named in the protocol and counts as not taken
    // over, so the closing message does not call the take-over complete.
    const auto auslassen = [&](const QString& text) {
        if (hinweis)
            hinweis(text);
        if (datenbank)
            datenbank->verluste.append(text);
    };
    int gemeldet = 0;
    for (const Kopie& k : plan) {
        if (k.zeile != gemeldet) {
            gemeldet = k.zeile;
            if (zeilegemeldet)
                zeilegemeldet(k.meldung);
        }
        // The old folder is the user's own, so a link there may lead to
        // the file; but a pipe would keep the take-over waiting for ever and
        // a device like /dev/zero fill the disk.
        if (const QString keinedatei = Dateiersetzung::keinedateigrund(k.quelle); !keinedatei.isEmpty()) {
            if (k.zeile == datenbankzeile) {
                uebernahmeScheitern(fehler, QStringLiteral("Die Datei \"%1\" kann nicht übernommen werden: %2.")
                                                .arg(nativerOrdner(k.quelle), keinedatei));
                return aufgeben();
            }
            auslassen(QStringLiteral("Die Datei %1 wurde ausgelassen: %2.").arg(nativerOrdner(k.quelle), keinedatei));
            continue;
        }
        if (k.programmordner) {
            const QString ziel = zielname(programmordner, k.zielname);
            if (!Dateiersetzung::kopieren(k.quelle, programmordner + ziel, &grund))
                auslassen(QStringLiteral("Die Datei %1 konnte nicht in den Programmordner kopiert werden (%2); sie "
                                         "wurde ausgelassen.")
                              .arg(nativerOrdner(programmordner + ziel), grund));
            continue;
        }
        const QString ziel = QDir(neu).filePath(zielname(neu, k.zielname));
        const bool uebertragen = k.zeile == datenbankzeile
                                     ? Datenbankuebernahme::uebertragen(k.quelle, ziel, hinweis, &grund, datenbank)
                                     : Dateiersetzung::kopieren(k.quelle, ziel, &grund);
        if (!uebertragen) {
            uebernahmeScheitern(fehler, QStringLiteral("Die Datei \"%1\" kann nicht übernommen werden: %2").arg(nativerOrdner(k.quelle), grund));
            return aufgeben();
        }
    }
    // The copies above replaced the new folder's links by plain files: each
    // goes beside the file its link leads to, and the link comes back.
    if (!verknuepfte.einrichten(neu, fehler))
        return aufgeben();
    switch (verknuepfte.einsetzen(neu, QStringLiteral("Die Datenübernahme aus ZEB 6.0"), &grund)) {
    case Gesamtersetzung::Ergebnis::eingesetzt: return true;
    case Gesamtersetzung::Ergebnis::unveraendert:
        return uebernahmeScheitern(fehler, grund + QStringLiteral(" Die Daten sind unverändert."));
    case Gesamtersetzung::Ergebnis::unvollendet:
        return uebernahmeScheitern(fehler, QStringLiteral("Die Datenübernahme ist nicht abgeschlossen, und der vorige "
                                                          "Stand ließ sich nicht wiederherstellen: ")
                                               + grund
                                               + QStringLiteral(" Beim nächsten Programmstart wird sie zu Ende "
                                                                "geführt oder rückgängig gemacht; eine Meldung sagt "
                                                                "dann, welches von beiden."));
    }
    return false;
}

} // namespace Datenuebernahme
