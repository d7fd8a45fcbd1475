/*
 * Describes the main window's menus, toolbar and pop-up menu as lookup tables whose rows are
 * joined by object name. One helper per menu builds that menu's rows, and punkte() strings them
 * together in menu bar order. Toolbar and pop-up rows name the menu item they stand for in
 * ausloeser, so menuesteuern() can switch them off together with it. The public tables are
 * function-local statics, built on first call and handed out by const reference, so captions
 * composed at runtime are fixed from then on.
 */
#include "mainwindow/Menuestruktur.h"

#include "mainwindow/Mitgliederliste.h"

namespace Menuestruktur {

namespace {

// Object names as well as captions hold umlauts, so both go through UTF-8 decoding.
// Menuesteuerung.cpp decodes its group lists in the same way; a name such as "mmtgändern" read as
// Latin-1 on one side only would no longer match.
QString t(const char* text)
{
    return QString::fromUtf8(text);
}

// The second entry of a row is the key under which menuesteuern() stores the item's state.
// Renaming an item here without renaming it in the groups there leaves it enabled: allesAn()
// switches on the new name and the groups switch off the old one.
QVector<Punkt> mitgliederpunkte()
{
    // Must equal the name in menues(). folgenAnwenden() looks the menu up by this text, and an
    // unknown name reads as enabled, so a misspelling would keep the items open when their menu is
    // closed.
    const QString m = QStringLiteral("Mmitglieder");
    // Separators carry the menu but no name, so they keep their place in the order and get no
    // entry in the enabled states. The "&" in a caption marks the mnemonic letter for Qt.
    return {
        {m, t("mneuesmitglied"), t("&Neues Mitglied eingeben"), {}},
        {m, t("mmtgändern"), t("Mitglied &ändern"), {}},
        {m, t("mmtglöschen_0"), t("Aktuelles Mitglied löschen"), {}},
        {m, t("mmtglöschen_1"), t("&Selektierte Mitglieder löschen"), {}},
        {m, {}, {}, {}},
        {m, t("mmtgehrungen"), t("&Ehrungen"), {}},
        {m, t("mmtglaufbahn"), t("Laufbahn / &Funktionen"), {}},
        {m, t("mmtgsportgeräte"), t("Waffen / Sport&geräte"), {}},
        {m, t("mmtgnotizen"), t("Noti&zen"), {}},
        {m, t("sleistungsabzeichen"), t("Leistungs-&Nadeln"), {}},
        {m, t("mmannschaften"), t("&Mannschaften"), {}},
        {m, {}, {}, {}},
        {m, t("csuchen"), t("S&uchen"), t("Ctrl+F")},
        {m, t("cselektieren"), t("&Selektieren"), {}},
        {m, t("maktmtgselekt"), t("&Aktuelles Mitglied selektieren/entselektieren"), t("Ctrl+S")},
        {m, t("mselektgrau"), t("Selektierte Mitglieder markieren"), {}},
        {m, t("mgrauselekt"), t("Markierte Mitglieder selektieren"), {}},
        {m, {}, {}, {}},
        {m, t("mbeenden"), t("&Beenden"), {}},
    };
}

// The export row stands apart from the lists above it: it is not in listengruppe(), so an empty
// member list does not disable it, while the rights to club lists and club files both do.
QVector<Punkt> listenpunkte()
{
    const QString m = QStringLiteral("Mlisten");
    return {
        {m, t("Mmtglis"), t("&Mitglieder"), {}},
        {m, t("lstatlist"), t("&Vereins-Statistik / Meldelisten"), {}},
        {m, t("Mmannlist"), t("Mann&schaften"), {}},
        {m, t("Mjublist"), t("&Jubilare"), {}},
        {m, t("Mnotizlist"), t("&Notizen"), {}},
        {m, t("Mehrlist"), t("&Ehrungen"), {}},
        {m, t("mlaufbahnlist"), t("Laufbahn/&Funktionen"), {}},
        {m, t("Msportlist"), t("Sport&geräte (Waffen)"), {}},
        {m, t("mnadellist"), t("&Leistungs-Nadeln"), {}},
        {m, {}, {}, {}},
        {m, t("mselektinfo"), t("Mitglieder-&Info (selektierte Mtg)"), {}},
        {m, t("mexportozeb"), t("Export Mitgliedsdaten für ") + onlineadresse(), {}},
    };
}

// Three conditions meet in this menu: "Mtraindat" needs a current row, the five evaluations from
// "Mranglist" to "mgrafikauswertung" need at least one row in the list, and the last three items
// depend on neither.
QVector<Punkt> trainingspunkte()
{
    const QString m = QStringLiteral("Mtraining");
    return {
        {m, t("Mtraindat"), t("&Trainings- und Wettkampfergebnisse"), {}},
        {m, {}, {}, {}},
        {m, t("Mranglist"), t("&Rangliste"), {}},
        {m, t("Mtrainlist"), t("&Ergebnisliste"), {}},
        {m, t("Mjahrbestlist"), t("&Bestleistungen"), {}},
        {m, t("Manzser"), t("&Anzahl Serien"), {}},
        {m, t("mgrafikauswertung"), t("&Grafik-Auswertung"), {}},
        {m, {}, {}, {}},
        {m, t("Mtrainplan"), t("Trainings&plan"), {}},
        {m, t("Mtrainhilfe"), t("Trainings-&Hilfen"), {}},
        {m, t("Mtrainprog"), t("Tra&inings-Programme"), {}},
    };
}

// A personal login loses this whole menu through the single name "Mspezial"; folgenAnwenden() then
// closes the items. An item moved to another menu would escape that and need its own entry in
// persoenlicheGruppe().
QVector<Punkt> spezialpunkte()
{
    const QString m = QStringLiteral("Mspezial");
    return {
        {m, t("MS_Bogen"), t("Bogen"), {}},
        {m, t("Msrwk"), t("Rundenwettkampf"), {}},
        {m, {}, {}, {}},
        {m, t("Mvereinsmeist"), t("&Vereinsmeister / Teiler / Kombination"), {}},
        {m, t("Mwettschieß"), t("&Wettschießen"), {}},
        {m, t("sausscheidungssch"), t("&Ausscheidungs-Schießen"), {}},
        {m, t("sbiathlon"), t("&Biathlon"), {}},
        {m, t("murkunde"), t("&Urkundendruck"), {}},
        {m, {}, {}, {}},
        {m, t("santragundpass"), t("Anträge und &Pässe"), {}},
        {m, t("memailfunktion"), t("E-&Mail"), {}},
        {m, t("Mserbrief"), t("&Serienbrief"), {}},
        {m, t("settikette"), t("&Ettikettendruck"), {}},
        {m, t("Mjahrab"), t("&Jahresabschluß"), {}},
        {m, t("Mtermin"), t("Termin&planer"), {}},
        {m, t("stagebuchprotokoll"), t("Tagebuch / Protokolle"), {}},
        {m, t("sjahresplanung"), t("Jahresplanung"), {}},
        {m, {}, {}, {}},
        {m, t("Mballist"), t("Ballisti&k"), {}},
        {m, {}, {}, {}},
        {m, t("simport"), t("&Import aus CSV-Datei"), {}},
    };
}

// finanzgruppe() lists the menu and its items by name. "fbuchungen" is also the trigger of the
// toolbar button "menue_finanzen" and of pop-up row 4, so closing it closes those two as well.
QVector<Punkt> finanzpunkte()
{
    const QString m = QStringLiteral("Mfinanzen");
    return {
        {m, t("fbuchungen"), t("&Buchungen eingeben"), {}},
        {m, t("Mbeitrag"), t("B&uchungen listen"), {}},
        {m, t("FF_Kostenabrechnung"), t("Mitgliederbezogene &Kostenabrechnung"), {}},
        {m, {}, {}, {}},
        {m, t("Mdatenaus_SEPA"), t("&Datenträgeraustausch SEPA (Bankeinzug)"), {}},
        {m, t("Mgesamtaus"), t("&Gesamtaußenstände listen"), {}},
        {m, t("M_BIC_aus_BLZ"), t("IBAN/&BIC aus Konto/BLZ generieren"), {}},
        {m, {}, {}, {}},
        {m, t("mf_ware"), t("&Wareneingang/Warenausgang"), {}},
        {m, t("f_kontoverwaltung"), t("Konto&verwaltung"), {}},
        {m, t("fabschreibungen"), t("&Abschreibungen"), {}},
        {m, t("fbonberechnung"), t("B&on-Berechnung"), {}},
        {m, t("mmuniverkauf"), t("&Munitions-Verkaufsbuch"), {}},
        {m, t("sx_vereinsvermoegen"), t("Vereinsvermögen"), {}},
    };
}

// The items here follow different rules despite the common menu: "mklasänd" needs rows in the
// list, and "opasswort" is set from rechte.master() after all the groups, so no group entry could
// override it.
QVector<Punkt> optionspunkte()
{
    const QString m = QStringLiteral("Moptionen");
    return {
        {m, t("Meinst"), t("&Einstellungen"), {}},
        {m, t("opasswort"), t("&Passwortverwaltung"), {}},
        {m, {}, {}, {}},
        {m, t("Mklassendaten"), t("&Klassendaten"), {}},
        {m, t("Mschießdis"), t("&Schießdisziplinen"), {}},
        {m, {}, {}, {}},
        {m, t("Mproginf"), t("&Programminformationen"), {}},
        {m, t("mupdatemanager"), t("Update-Manager"), {}},
        {m, {}, {}, {}},
        {m, t("datensicherung"), t("Daten sichern / &rückgewinnen"), {}},
        {m, t("mdatenabgleich"), t("Daten&abgleich"), {}},
        {m, t("mklasänd"), t("Automatische Datenaktualisierung"), {}},
        {m, t("mdatenbankkomprimieren"), t("Datenbank komprimieren"), {}},
        // The take-over replaces every member: its question, once the
        // take-over exists, must preselect "Nein".
        {m, t("mdatenwinzeb40"), t("Datenübernahme der Mitglieder von ZEB 6.0"), {}},
        {m, t("o_exportpocket"), t("Datenexport an Pocket-PC"), {}},
        {m, t("o_importpocket"), t("Datenimport vom Pocket-PC"), {}},
    };
}

// The view number is part of the object name, so the position in the view table of
// Mitgliederliste.cpp is what identifies an item: "xmansicht_3" carries the title of view 3,
// "Aktiven Mitglieder". Inserting a view in the middle shifts the names of those behind it.
QVector<Punkt> ansichtspunkte()
{
    QVector<Punkt> punkte;
    for (int ansicht = 0; ansicht < Mitgliederliste::ansichtenanzahl; ++ansicht)
        punkte.append({QStringLiteral("Mansicht"), ansichtsname(ansicht), Mitgliederliste::ansichtstitel(ansicht), {}});
    return punkte;
}

} // namespace

const QVector<Menue>& menues()
{
    static const QVector<Menue> liste{
        {t("Mmitglieder"), t("&Mitglieder")}, {t("Mlisten"), t("&Listen")},
        {t("Mtraining"), t("&Training")},     {t("Mspezial"), t("&Spezial")},
        {t("Mfinanzen"), t("&Finanzen")},     {t("Moptionen"), t("&Optionen")},
        {t("Mansicht"), t("&Ansicht")},
    };
    return liste;
}

const QVector<Punkt>& punkte()
{
    // The lambda lets the list be assembled once and stay const afterwards. References into it
    // remain valid until the program ends.
    static const QVector<Punkt> liste = [] {
        QVector<Punkt> alle;
        // The order of the parts has to follow menues(), because punkte() promises menu order.
        for (const auto& teil : {mitgliederpunkte(), listenpunkte(), trainingspunkte(), spezialpunkte(),
                                 finanzpunkte(), optionspunkte(), ansichtspunkte()})
            alle += teil;
        return alle;
    }();
    return liste;
}

// Three buttons have no trigger and so are never closed by folgenAnwenden(). The left edges step
// by 540 within a group and by 630 where a new one begins: 45, 585, 1125, then 1755. "menue_hilfe"
// points to hilfename(), which is not in punkte() but gets its state directly in allesAn().
const QVector<Knopf>& knoepfe()
{
    static const QVector<Knopf> liste{
        {t("menue_neu"), 45, t("Neues Mitglied"), t("mneuesmitglied"), t("Neu")},
        {t("menue_aendern"), 585, t("Aktuelles Mitglied ändern"), t("mmtgändern"), t("Änd")},
        {t("menue_loeschen"), 1125, t("Aktuelles Mitglied löschen"), t("mmtglöschen_0"), t("Lö")},
        {t("menue_suchen"), 1755, t("Mitglied suchen"), t("csuchen"), t("Su")},
        {t("menue_selektieren"), 2295, t("Mitglieder selektieren"), t("cselektieren"), t("Sel")},
        {t("menue_finanzen"), 2925, t("Finanzen"), t("fbuchungen"), t("€")},
        {t("menue_ehrungen"), 3465, t("Ehrungen"), t("mmtgehrungen"), t("Eh")},
        {t("menue_laufbahn"), 4005, t("Laufbahn / Funktionen"), t("mmtglaufbahn"), t("Lb")},
        {t("menue_sportgeraete"), 4545, t("Sportgeräte"), t("mmtgsportgeräte"), t("Wa")},
        {t("menue_notizen"), 5085, t("Notizen"), t("mmtgnotizen"), t("No")},
        {t("menue_leistungsnadeln"), 5625, t("Leistungsnadeln"), t("sleistungsabzeichen"), t("LN")},
        {t("menue_mannschaften"), 6165, t("Mannschaften"), t("mmannschaften"), t("Ma")},
        {t("menue_trainingsdaten"), 6705, t("Trainingsdaten"), t("Mtraindat"), t("Tr")},
        {t("menue_mtgeinblenden"), 7335, t("Mitgliederinfo einblenden"), {}, t("I+")},
        {t("menue_mtgausblenden"), 7875, t("Mitgliederinfo ausblenden"), {}, t("I−")},
        {t("cominfosbreite"), 8415, t("Infobreite verändern"), {}, t("I↔")},
        {t("menue_einstellungen"), 9045, t("Einstellungen"), t("Meinst"), t("Ein")},
        {t("menue_hilfe"), 9585, t("Hilfe"), hilfename(), t("?")},
    };
    return liste;
}

// The number in a row's name is its position with the separators counted: they take 3 and 12, so
// "Finanzen" is row 4 and the last row is 13. The popupzeilen() lists in Menuesteuerung.cpp use
// the same numbers and must change along with any inserted row.
const QVector<Popuppunkt>& popuppunkte()
{
    static const QVector<Popuppunkt> liste{
        {popupzeilenname(0), t("Mitgliederinfo anzeigen"), {}},
        {popupzeilenname(1), t("Neues Mitglied eingeben"), t("mneuesmitglied")},
        {popupzeilenname(2), t("Mitglied ändern"), t("mmtgändern")},
        {{}, {}, {}},
        {popupzeilenname(4), t("Finanzen"), t("fbuchungen")},
        {popupzeilenname(5), t("Ehrungen"), t("mmtgehrungen")},
        {popupzeilenname(6), t("Laufbahnen"), t("mmtglaufbahn")},
        {popupzeilenname(7), t("Waffen / Sportgeräte"), t("mmtgsportgeräte")},
        {popupzeilenname(8), t("Notizen"), t("mmtgnotizen")},
        {popupzeilenname(9), t("Training / Wettkampf"), t("Mtraindat")},
        {popupzeilenname(10), t("Leistungsnadeln"), t("sleistungsabzeichen")},
        {popupzeilenname(11), t("Mannschaften"), t("mmannschaften")},
        {{}, {}, {}},
        {popupzeilenname(13), t("Mitglied selektieren / entselektieren"), t("maktmtgselekt")},
    };
    return liste;
}

QString hilfename() { return QStringLiteral("chilfe"); }
QString hilfetitel() { return QStringLiteral("&Hilfe"); }
QString popupname() { return QStringLiteral("popupliste"); }
QString popuptitel() { return QStringLiteral("Mitglied"); }

QString ansichtsname(int ansicht)
{
    return QStringLiteral("xmansicht_%1").arg(ansicht);
}

// Both this table and the enabling groups form the names through this function, so the spelling
// cannot drift apart.
QString popupzeilenname(int index)
{
    return QStringLiteral("popzeile_%1").arg(index);
}

} // namespace Menuestruktur
