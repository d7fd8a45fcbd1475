#include "output/textausgabe/Listendruckplan.h"
#include "output/textausgabe/Listenlayout.h"

#include <gtest/gtest.h>

namespace {

using listendruck::Druckseite;
using listendruck::Listendruckplan;
using listendruck::Seitenrahmen;

const QString spaltentrenner = QStringLiteral(" | ");

// Every character 10 twips wide, as a fixed-pitch font.
double zeichenmass(QStringView text)
{
    return 10.0 * double(text.size());
}

// A member list as the report writes it: a number, name and first name,
// then `weitere` columns "Spalte1" … with one cell each per member.
QStringList mitgliederbericht(int mitglieder, int weitere)
{
    QStringList bericht{QStringLiteral("Schützenverein Tell"), QStringLiteral("Mitglieder-Liste"), QString(),
                        QStringLiteral("#t#")};
    QString kopf = QStringLiteral(">Nr.|<Nachname|<Vorname|");
    for (int s = 1; s <= weitere; ++s)
        kopf += QStringLiteral("<Spalte%1|").arg(s);
    bericht << kopf << QStringLiteral("#s#");
    for (int m = 1; m <= mitglieder; ++m) {
        QString zeile = QStringLiteral("%1|Name%1|Vorname%1|").arg(m);
        for (int s = 1; s <= weitere; ++s)
            zeile += QStringLiteral("Wert%1x%2|").arg(m).arg(s);
        bericht << zeile;
    }
    bericht << QStringLiteral("#e#") << QString() << QStringLiteral("Anzahl der gelisteten Mitglieder: %1").arg(mitglieder);
    return bericht;
}

QStringList ausgelegteZeilen(const QStringList& bericht)
{
    return Listenlayout::auslegen(bericht, spaltentrenner);
}

std::vector<Druckseite> planen(const QStringList& zeilen, const Seitenrahmen& rahmen)
{
    Listendruckplan plan(zeilen, spaltentrenner);
    plan.vermessen(zeichenmass);
    return plan.seiten(rahmen, zeichenmass);
}

QString allerText(const std::vector<Druckseite>& seiten)
{
    QString text;
    for (const Druckseite& seite : seiten)
        text += seite.zeilen.join(u'\n') + u'\n';
    return text;
}

// No printed line is wider than the room, and every cell of the report
// (header and values) is printed somewhere.
void pruefeGanz(const QStringList& bericht, const std::vector<Druckseite>& seiten, double zeilenbreite)
{
    for (const Druckseite& seite : seiten)
        for (const QString& zeile : seite.zeilen)
            EXPECT_LE(zeichenmass(zeile), zeilenbreite) << zeile.toStdString();
    const QString text = allerText(seiten);
    for (const QString& zeile : bericht) {
        if (zeile.startsWith(u'#'))
            continue;
        for (QString zelle : zeile.split(u'|', Qt::SkipEmptyParts)) {
            if (zelle.startsWith(u'<') || zelle.startsWith(u'>'))
                zelle.remove(0, 1);
            EXPECT_TRUE(text.contains(zelle)) << zelle.toStdString();
        }
    }
}

// Each row as printed on every part of its sheet: the line of part 0, then
// what the later parts add behind the key columns.
QString zusammengesetzt(const std::vector<Druckseite>& seiten, int blatt, qsizetype zeile, qsizetype schluessellaenge)
{
    QString ganz;
    for (const Druckseite& seite : seiten)
        if (seite.blatt == blatt)
            ganz += seite.teil == 0 ? seite.zeilen[zeile] : seite.zeilen[zeile].mid(schluessellaenge);
    return ganz;
}

TEST(Listendruckplan, FindetDieTabelleUndIhreSpaltenImAusgelegtenText)
{
    const QStringList zeilen = ausgelegteZeilen(mitgliederbericht(3, 4));
    Listendruckplan plan(zeilen, spaltentrenner);
    ASSERT_EQ(plan.tabellenzahl(), 1);
    EXPECT_EQ(plan.spaltenzahl(0), 7);

    // A copy without the blanks at the lines' ends (edited in the text box)
    // and a separator of the user's own are found alike.
    QStringList ohneBlanks;
    for (QString zeile : Listenlayout::auslegen(mitgliederbericht(3, 4), QStringLiteral(" ; "))) {
        while (zeile.endsWith(u' '))
            zeile.chop(1);
        ohneBlanks << zeile;
    }
    Listendruckplan eigener(ohneBlanks, QStringLiteral(" ; "));
    ASSERT_EQ(eigener.tabellenzahl(), 1);
    EXPECT_EQ(eigener.spaltenzahl(0), 7);

    // A lone underline of hyphens is no table.
    EXPECT_EQ(Listendruckplan({QStringLiteral("Titel"), QStringLiteral("-----")}, spaltentrenner).tabellenzahl(), 0);
}

// The key columns: numbers in front, then the first two with letters, at
// most two fifths of a line.
TEST(Listendruckplan, SchluesselspaltenSindNummerNameUndVorname)
{
    struct Fall
    {
        const char* name;
        QStringList bericht;
        double zeilenbreite;
        int schluessel;
    };
    const QStringList mitNummer = mitgliederbericht(3, 10);
    QStringList ohneNummer{QStringLiteral("#t#"), QStringLiteral("<Nachname|<Vorname|<PLZ|<Ort|"),
                           QStringLiteral("Adler|Änne|12345|Bonn|"), QStringLiteral("Bauer|Bernd|54321|Köln|"),
                           QStringLiteral("#e#")};
    QStringList biathlon{QStringLiteral("#t#"), QStringLiteral("<Start-Nr.|<Nachname|<Vorname|>Alter|"),
                         QStringLiteral("#s#"), QStringLiteral("7|Zorn|Zita|17|"), QStringLiteral("#e#")};
    for (const Fall& fall : {Fall{"Nr., Name, Vorname", mitNummer, 2000, 3},
                             Fall{"Name, Vorname", ohneNummer, 2000, 2},
                             Fall{"Start-Nr., Name, Vorname", biathlon, 2000, 3},
                             // Nr., Nachname and Vorname take 280 twips.
                             Fall{"schmale Zeile", mitNummer, 600, 2}, Fall{"sehr schmal", mitNummer, 10, 0}}) {
        Listendruckplan plan(ausgelegteZeilen(fall.bericht), spaltentrenner);
        plan.vermessen(zeichenmass);
        EXPECT_EQ(plan.schluesselspalten(0, fall.zeilenbreite), fall.schluessel) << fall.name;
    }
}

// A wide list goes on in parts side by side: each part within the line,
// the later ones behind the key columns, and the parts of a row together
// give the row whole.
TEST(Listendruckplan, BreiteTabelleGehtInTeilenMitSchluesselspaltenWeiter)
{
    const QStringList bericht = mitgliederbericht(4, 27);
    const QStringList zeilen = ausgelegteZeilen(bericht);
    const double breite = 1200; // 120 characters; the rows have 316
    Listendruckplan plan(zeilen, spaltentrenner);
    plan.vermessen(zeichenmass);
    EXPECT_EQ(plan.teilezahl(breite), 4);
    EXPECT_EQ(plan.teilezahl(breite, 0.5), 2); // the same list in half the type
    EXPECT_EQ(plan.teilezahl(4000), 1);

    const std::vector<Druckseite> seiten = plan.seiten({breite, 60, 60}, zeichenmass);
    ASSERT_EQ(seiten.size(), 4u);
    pruefeGanz(bericht, seiten, breite);
    const QString schluessel = QStringLiteral("Nr. | Nachname | Vorname  | ");
    for (const Druckseite& seite : seiten) {
        EXPECT_EQ(seite.blatt, 0);
        ASSERT_EQ(seite.zeilen.size(), zeilen.size());
        // Lines outside the table on every part; the table's header and
        // rows behind the keys.
        EXPECT_EQ(seite.zeilen[0], zeilen[0]);
        EXPECT_EQ(seite.zeilen.last(), zeilen.last());
        EXPECT_TRUE(seite.zeilen[3].startsWith(schluessel)) << seite.zeilen[3].toStdString();
        EXPECT_TRUE(seite.zeilen[5].startsWith(QStringLiteral("  1 | Name1    | Vorname1 | ")));
    }
    for (qsizetype z = 3; z < 9; ++z) // the table's lines
        EXPECT_EQ(zusammengesetzt(seiten, 0, z, schluessel.size()), zeilen[z]) << z;
    EXPECT_TRUE(seiten[1].zeilen[4].startsWith(QString(schluessel.size(), u'-')));
}

// Every cell and every other line is measured once; planned in another
// type size the widths scale, so the pages are those of the list measured
// in that size, and nothing that fits is measured again.
TEST(Listendruckplan, MisstJedeZelleEinmalUndSkaliertDieBreiten)
{
    QStringList zeilen = ausgelegteZeilen(mitgliederbericht(30, 27));
    zeilen << QStringLiteral("#") << QStringLiteral("Nachwort");
    qsizetype gemessen = 0;
    const listendruck::Textmass zaehlend = [&gemessen](QStringView text) {
        gemessen += text.size();
        return zeichenmass(text);
    };
    Listendruckplan plan(zeilen, spaltentrenner);
    plan.vermessen(zaehlend);
    EXPECT_EQ(gemessen, zeilen.join(QString()).size());
    qsizetype laengste = 0;
    for (const QString& zeile : zeilen)
        laengste = std::max(laengste, zeile.size());
    EXPECT_EQ(plan.breitesteZeile(), 10.0 * double(laengste));

    gemessen = 0;
    const Seitenrahmen rahmen{1200, 20, 20};
    const std::vector<Druckseite> halb = plan.seiten(rahmen, zaehlend, 0.5);
    EXPECT_EQ(gemessen, 0);
    Listendruckplan kleiner(zeilen, spaltentrenner);
    const listendruck::Textmass halbesMass = [](QStringView text) { return zeichenmass(text) / 2; };
    kleiner.vermessen(halbesMass);
    const std::vector<Druckseite> erwartet = kleiner.seiten(rahmen, halbesMass);
    ASSERT_EQ(halb.size(), erwartet.size());
    ASSERT_GT(halb.size(), 2u);
    for (size_t i = 0; i < halb.size(); ++i)
        EXPECT_EQ(halb[i].zeilen, erwartet[i].zeilen) << i;
}

// Sheets follow the lines a page takes (fewer below a repeated header) and
// the "#" lines; each sheet prints all its parts before the next one, and a
// sheet without a wide table only once.
TEST(Listendruckplan, BlaetterUndTeileInDruckfolge)
{
    QStringList zeilen = ausgelegteZeilen(mitgliederbericht(10, 27));
    zeilen << QStringLiteral("#") << QStringLiteral("Nachwort");
    const std::vector<Druckseite> seiten = planen(zeilen, {1200, 8, 5});
    // 17 lines before the "#": 8 on the first sheet, 5 and 4 on the next
    // ones; the "Nachwort" on a sheet of its own.
    std::vector<std::pair<int, int>> folge;
    for (const Druckseite& seite : seiten)
        folge.emplace_back(seite.blatt, seite.teil);
    std::vector<std::pair<int, int>> erwartet;
    for (int blatt = 0; blatt < 3; ++blatt)
        for (int teil = 0; teil < 4; ++teil)
            erwartet.emplace_back(blatt, teil);
    erwartet.emplace_back(3, 0);
    EXPECT_EQ(folge, erwartet);
    EXPECT_EQ(seiten[0].zeilen.size(), 8);
    EXPECT_EQ(seiten[4].zeilen.size(), 5);
    EXPECT_EQ(seiten.back().zeilen, QStringList{QStringLiteral("Nachwort")});

    // A narrow table on a sheet with a wide one stays on the first part.
    QStringList gemischt = ausgelegteZeilen({QStringLiteral("#t#"), QStringLiteral("<Schmal|"), QStringLiteral("Klein|"),
                                      QStringLiteral("#e#")});
    gemischt << QString() << ausgelegteZeilen(mitgliederbericht(1, 27));
    const std::vector<Druckseite> teile = planen(gemischt, {1200, 60, 60});
    ASSERT_EQ(teile.size(), 4u);
    EXPECT_EQ(teile[0].zeilen[1], QStringLiteral("Klein  | "));
    EXPECT_EQ(teile[1].zeilen[1], QString());
}

// What is wider than a line alone, a huge cell or free text, goes on over
// further lines; the parts of a row keep the same lines.
TEST(Listendruckplan, ZuBreitesGehtUeberWeitereZeilen)
{
    const QString notiz = QStringLiteral("Eine sehr lange Bemerkung ") + QString(200, u'q') + QStringLiteral(" Ende");
    const QStringList bericht{QStringLiteral("Ein freier Text, viel zu lang für eine Zeile: ") + QString(150, u'y'),
                              QStringLiteral("#t#"),
                              QStringLiteral("<Nachname|<Vorname|<Bemerkung|<Ort|"),
                              QStringLiteral("Adler|Änne|") + notiz + QStringLiteral("|Bonn|"),
                              QStringLiteral("Bauer|Bernd|kurz|Köln|"),
                              QStringLiteral("#e#")};
    const double breite = 800;
    const std::vector<Druckseite> seiten = planen(ausgelegteZeilen(bericht), {breite, 60, 60});
    ASSERT_EQ(seiten.size(), 3u);
    for (const Druckseite& seite : seiten)
        EXPECT_EQ(seite.zeilen.size(), seiten[0].zeilen.size());
    for (const Druckseite& seite : seiten)
        for (const QString& zeile : seite.zeilen)
            EXPECT_LE(zeichenmass(zeile), breite) << zeile.toStdString();
    const QString text = allerText(seiten);
    EXPECT_EQ(text.count(u'q'), 200);
    EXPECT_EQ(seiten[0].zeilen.join(QString()).count(u'y'), 150);
    for (const char* wort : {"Bemerkung", "Ende", "Bonn", "Köln", "kurz", "Ort"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(wort))) << wort;
}

TEST(Listendruckplan, UmbrechenTeiltNachEinemBlankUndVerliertNichts)
{
    struct Fall
    {
        QString text;
        QStringList stuecke;
    };
    for (const Fall& fall : {Fall{QStringLiteral("kurz"), {QStringLiteral("kurz")}},
                             Fall{QStringLiteral("Commerzbank Filiale Bonn"),
                                  {QStringLiteral("Commerzbank "), QStringLiteral("Filiale Bonn")}},
                             Fall{QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
                                  {QStringLiteral("abcdefghijklmn"), QStringLiteral("opqrstuvwxyz")}},
                             Fall{QString(30, u' '), {QString(14, u' '), QString(14, u' '), QString(2, u' ')}}}) {
        EXPECT_EQ(listendruck::umbrechen(fall.text, 140, zeichenmass), fall.stuecke) << fall.text.toStdString();
    }
    // A character beyond the basic plane is never cut in two.
    const QString zeichen = QStringLiteral("ab") + QString::fromUcs4(U"\U0001F3AF") + QStringLiteral("cd");
    const QStringList stuecke = listendruck::umbrechen(zeichen, 30, zeichenmass);
    EXPECT_EQ(stuecke.join(QString()), zeichen);
    for (const QString& stueck : stuecke)
        EXPECT_FALSE(stueck.back().isHighSurrogate());
}

} // namespace
