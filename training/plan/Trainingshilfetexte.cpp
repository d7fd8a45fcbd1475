/*
 * Holds the advisor's wording and hands it out by number, built afresh as a QString on each call.
 * Paragraphs are UTF-8 literals that absaetze joins with an empty line; the first cause has a
 * helper of its own because it also needs a single line break. The numbers are the only link to
 * the tables in Trainingshilfe, so the order of the texts must follow the order there. Numbers
 * outside the range give an empty text.
 */
#include "training/plan/Trainingshilfetexte.h"

#include <QStringList>

namespace Trainingshilfetexte {

namespace {

// The same pair that Trainingshilfe::textumbrechen looks for when it breaks these texts into
// report lines.
const QString umbruch = QStringLiteral("\r\n");

// Paragraphs in UTF-8, joined by an empty line.
QString absaetze(std::initializer_list<const char*> teile)
{
    // join puts the separator only between paragraphs: one paragraph comes back unchanged, three
    // get two empty lines between them and none at the end. Neighbouring literals without a comma
    // are one paragraph to the compiler, so a lost comma in a list would silently merge two
    // paragraphs.
    QStringList liste;
    for (const char* teil : teile)
        liste << QString::fromUtf8(teil);
    return liste.join(umbruch + umbruch);
}

// Put together by hand because the line ending in "einpendeln:" is followed by one break, so that
// the instructions start directly below it, while absaetze can only set an empty line. The
// difference shows in the text itself; textumbrechen drops a piece that is only a break, so both
// spacings yield the same report lines.
QString ersteUrsache()
{
    return QString::fromUtf8(
               "Der Winkel zur Schußlienie sollte etwa 90 Grad betragen. Der Schütze steht dabei seitlich zur "
               "Scheibe, die linke Schulter zeigt zum Ziel.")
           + umbruch + umbruch
           + QString::fromUtf8("Um die richtige Stellung individuell für den einzelnen Schützen herauszufinden, "
                               "kann er sich wie folgt einpendeln:")
           + umbruch
           + absaetze({"Der Schütze nimmt das Gewehr auf (ohne es zu laden), geht in den Anschlag, schließt die "
                       "Augen und atmet mehrmals ruhig aus. Öffnet er die Augen, zeigt die Mündung auf den Punkt, "
                       "auf den sein Körper von selbst ausgerichtet ist. Liegt dieser Punkt neben dem Ziel, dreht er "
                       "die ganze Fußstellung, bis die Mündung nach dem Öffnen der Augen im Ziel steht.",
                       "Der Schütze sollte keinesfalls eine Stellung über 100 Grad einnehmen, weil der Körper dann "
                       "verdreht wird und die Haltung unruhig wird.",
                       "Eine Schußlinie um 80 Grad ist nur akzeptabel, wenn der Schütze damit nachweislich ruhiger "
                       "steht und seine Ergebnisse besser werden."});
}

} // namespace

// Each number must describe the cause in the same row of Trainingshilfe's table, since the title
// comes from there and the text from here. Row 7, for example, is titled "Kopfhaltung" and its
// text is case 7. Inserting a cause therefore shifts the cases, the rows and the digits of the
// fault masks together.
QString ursache(int n)
{
    switch (n) {
    case 1: return ersteUrsache();
    // Causes 1 to 3 share one exercise mask in Trainingshilfe, so they lead to the same exercises
    // 4, 6, 7 and 13 although their texts differ.
    case 2: return absaetze({"Die Füße sollten etwa in Schulterbreite auseinander stehen. Eine zu schmale Stellung "
                             "macht den Stand unsicher, eine zu breite verspannt die Hüfte."});
    case 3: return absaetze({"Die Füße sollten leicht nach außen gedreht werden. So steht der Schütze fest, ohne dass "
                             "die Knie nach innen oder außen gedrückt werden."});
    case 4: return absaetze({"Um einen sicheren und ruhigen Stand des Schützen zu gewährleisten, muß der Schütze sein "
                             "Körpergewicht auf beide Beine gleichmäßig verteilen. Die Knie bleiben gestreckt, aber "
                             "nicht durchgedrückt."});
    case 5: return absaetze({"Die Wirbelsäule sollte durch unnatürliche Haltungen nicht belastet werden. Der Rumpf "
                             "neigt sich nur so weit nach hinten, wie es zum Tragen des Gewehres nötig ist."});
    // Three paragraphs, separated by the commas after the closing quotes. The literals inside a
    // paragraph need their blank at the end, or the words on both sides of the seam would run
    // together.
    case 6: return absaetze({"Die Armhaltung sollte immer locker und ungezwungen sein. Verkrampfte Arme übertragen "
                             "jede Muskelbewegung auf das Gewehr.",
                             "Der rechte Arm sollte locker am Schaft herunterhängen. Der Ellenbogen wird weder "
                             "angehoben noch an den Körper gepreßt.",
                             "Der linke Arm stützt das Gewehr. Der Oberarm liegt auf dem Brustkorb oder der Hüfte "
                             "auf, so dass das Gewicht über die Knochen und nicht über die Muskeln getragen wird."});
    case 7: return absaetze({"Die Kopfhaltung muß locker und gerade sein. Der Kopf wird nicht zum Gewehr geneigt, "
                             "sondern die Schaftbacke wird so eingestellt, dass das Auge ohne Anstrengung durch das "
                             "Diopter sieht."});
    case 8: return absaetze({"Die rechte Hand (Abzugshand) hält den Gewehrschaft gut (aber ohne Kraftaufwand) fest. "
                             "Der Griff ist bei jedem Schuß gleich.",
                             "Die linke Hand dient als Stützhand. Das Gewehr ruht locker auf ihr, ohne dass die "
                             "Finger den Schaft umklammern."});
    case 9: return absaetze({"Das Gewehr wird mit der Schaftbacke zwischen der rechten Schulter und dem Oberarm "
                             "eingesetzt. Die Schaftkappe sitzt bei jedem Anschlag an derselben Stelle."});
    case 10: return absaetze({"Das Gewehr wird zwischen der rechten Schulter und dem rechten Oberarm eingesetzt. "
                              "Es liegt im Anschlag waagerecht und wird nicht verkantet."});
    // Cause 11 is the only one set in all eight fault masks, so this text can be reached from
    // every fault.
    case 11: return absaetze({"Der Schütze steht locker und gerade, ca. 90 Grad zur Schußrichtung. Der Körper trägt "
                              "das Gewehr, die Muskeln halten es nur im Gleichgewicht."});
    // Five paragraphs, the most of any cause, so the text contains four empty lines. Its exercise
    // mask picks only 1 and 2, and both of those end in line breaks, so the joined exercises end
    // in an empty line here.
    case 12: return absaetze({"Sicherlich hängt die Sehschärfe in erster Linie von der Sehkraft des Schützen ab. Wer "
                              "unscharf sieht, sollte einen Augenarzt oder Optiker aufsuchen.",
                              "Ein verstaubtes Diopter und Ringkorn täuschen dem Schützen ein verschwommenes Ziel vor. "
                              "Sie sollten daher regelmäßig gereinigt werden.",
                              "Auch schlechte Lichtverhältnisse beeinträchtigen die Sicht. Eine gleichmäßige "
                              "Beleuchtung der Scheibe ist wichtig.",
                              "Auch die sogenanten 'Blenden' vor dem nicht zielenden Auge helfen, weil das Auge dann "
                              "nicht zugekniffen werden muß.",
                              "Sehr oft führt eine falsche Kopfhaltung zur Sichtbeeinträchtigung bei. Sieht das Auge "
                              "schräg durch das Diopter, wird das Bild unscharf."});
    case 13: return absaetze({"Das Gewehr ruhig im Ziel halten zu können, ist in erster Linie durch regelmäßiges "
                              "Training und durch Steigerung des Konzentrationsvermögens zu erreichen."});
    // Causes 14 to 16 share the mask with the most exercises, 1 to 9.
    case 14: return absaetze({"Der Druckpunkt an einem Gewehr ist eine Gewicktsangabe, die besagt, mit welchem Druck auf "
                              "den Abzugsbügel der Schuß ausgelöst wird. Der Schütze sollte ihn genau kennen und bei "
                              "jedem Schuß gleich anlegen."});
    case 15: return absaetze({"Die Auslösekraft ist die Kraft, die benötigt wird, um die Schußabgabe zu ermöglichen. "
                              "Sie wird gleichmäßig und ohne Ruck aufgebaut."});
    case 16: return absaetze({"Der Auslösezeitpunkt ist der Momment, an dem der Schuß ab dem anhalten des Atems bricht. "
                              "Er sollte nach vier bis acht Sekunden liegen; danach läßt die Sehschärfe nach."});
    // Has the exercises of causes 14 to 16 except number 9, the one that plays with the trigger of
    // a loaded rifle.
    case 17: return absaetze({"Der Schütze sollte es sich angewöhnen, das Gewehr nicht sofort nach der Schußabgabe "
                              "abzusetzten. Er bleibt noch einen Augenblick im Anschlag und beobachtet das Zielbild."});
    case 18: return absaetze({"Die Atemtechnik und das Abziehen wird vollständig miteinander kombiniert. Der Schütze "
                              "atmet ruhig aus, hält den Atem an und zieht in dieser Atempause ab."});
    case 19: return absaetze({"Der Schießryhtmus ist bei den Schützen individuell verschieden. Jeder Schütze sollte "
                              "seinen Rhythmus finden und ihn bei jedem Schuß beibehalten."});
    // An unknown number gives an empty text, which textumbrechen turns into just its two closing
    // empty lines.
    default: return {};
    }
}

QString vorschlag(int n)
{
    // The position gives the number: the first entry is exercise 1, and the exercise masks in
    // Trainingshilfe count the same way. A comma ends each entry, so one left out would join two
    // exercises, move all later ones up by one and leave the last index without an entry.
    static const char* const texte[] = {
        "WEISSE SCHEIBE: Der Schütze zielt auf eine umgedrehte Zielscheibe (weiße Scheibe). Ohne Spiegel achtet er "
        "nur auf ein sauberes Abziehen und eine ruhige Haltung.",
        "WEISSE SCHEIBE / SPIEGEL: Der Schütze schießt abwechselnd ca. 5 bis 10 Schuß auf eine weiße (umgedrehte) "
        "Scheibe und auf eine Spiegelscheibe. Er soll auf beiden Scheiben gleich abziehen.",
        "AUSGESCHNITTENER SPIEGEL: Sie schneiden mit einer Schere je nach Leistungsstand des Schützen eine Teil aus "
        "dem Zentrum des Zieles heraus. Der Schütze lernt so, nicht auf den besten Moment zu warten.",
        "STRICHSCHEIBE: Der Schütze bemalt einige Scheiben mit einem senkrechten Strich. Er zielt auf den Strich und "
        "sieht an der Lage der Treffer, ob er seitlich verkantet.",
        "TROCKEN ABZIEHEN: Der Schütze schießt ohne Munition und eventuell sogar ohne Ziel. Er achtet allein auf den "
        "gleichmäßigen Druck auf den Abzug.",
        "MIT GESCHLOSSENEN AUGEN SCHIESSEN: Der Schütze kann sich daurch voll auf die Schwankungen des Körpers und der "
        "Waffe konzentrieren. Er lernt, seinen Körper ruhig zu halten.",
        "HALTEÜBUNGEN: Der Schütze nimmt das Gewehr in den Anschlag, schon während des in den Anschlag nehmens "
        "konzentriert er sich darauf, daß er alles richtig macht. Er hält das Gewehr 20 bis 30 Sekunden im Ziel.",
        "TROCKEN - SCHARF SCHIESSEN: Der Schütze schießt abwechelnd trocken (ohne Munition) und scharf (mit "
        "Munition). Ein Unterschied zeigt, ob er den Schuß erwartet.",
        "DRUCKPUNKT-SPIELEREI: Der Schütze spielt bei geladenem Gewehr mit dem Abzug und versucht, möglichst nahe an "
        "den Druckpunkt heranzukommen, ohne daß der Schuß bricht.",
        "GYMNASTIKÜBUNGEN FÜR HALTUNGSSCHWÄCHEN: Besonders Jungschützen sollten als Ausgleich zum Schießsport "
        "Gymnastikübungen ausüben. Rücken- und Bauchmuskeln halten die Wirbelsäule gerade.",
        "GYMNASTIKÜBUNGEN FÜR KONZENTRATIONSSCHWÄCHEN: Diese Übungen kann der Schütze bei Konzentrationsschwächen "
        "direkt am Schießstand ausführen, auch beispielsweise während eines Wettkampfes. Ruhiges Atmen und Lockern "
        "der Schultern helfen.",
        "KONDITIONSTRAINING: Je besser die Kondition eines Schützen, desto besser seine Leistung. Ausdauersport wie "
        "Laufen oder Radfahren stärkt Kreislauf und Konzentration.",
        "EINPENDELN: Eventuell ist der Schütze nicht richtig eingependelt. Er schließt im Anschlag die Augen und "
        "korrigiert die Fußstellung, bis die Mündung nach dem Öffnen im Ziel steht.",
    };
    // Keeps n - 1 within the thirteen entries, from 0 to 12. The limit is written as a number here
    // and below, so a further exercise needs both changed along with vorschlagsanzahl and the
    // length of the masks.
    if (n < 1 || n > 13)
        return {};
    const QString text = QString::fromUtf8(texte[n - 1]);
    // The breaks set an empty line between exercises when Trainingshilfe::vorschlaege simply
    // appends them. Number 13 can only come last there, so it needs none: 4, 6, 7 and 13 joined
    // end without a break, whereas 1 and 2 joined end with two.
    return n < 13 ? text + umbruch + umbruch : text;
}

} // namespace Trainingshilfetexte
