#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

// A club shared by two accounts through a group, as one sets it up on
// Linux: the folders set-group-ID (2770), the files 0660, all of the
// group. And a look at every file of such a club at every change the
// program makes, for the tests that prove nothing is ever open wider.
namespace Gruppenordner {

// A group of this machine the test may give the club's files, not the
// test's own; -1 when there is none or the test may not give files to
// another group (it runs as root only in the containers that test this).
gid_t gruppe();

// While it lives, the widest mask an account commonly has (022): under it
// the database engine and any library make their files readable by every
// account, unless the program says otherwise.
class Weitemaske
{
public:
    Weitemaske();
    ~Weitemaske();
    Weitemaske(const Weitemaske&) = delete;
    Weitemaske& operator=(const Weitemaske&) = delete;

private:
    mode_t m_alt;
};

// Gives `pfad` (a file, or a folder with everything in it) to `gruppe`:
// folders 02770, files 0660. Links stay as they are and are not followed.
bool teilen(const QString& pfad, gid_t gruppe);

// Makes the folders from `pfad` up to `oberster` searchable by anyone, so
// another account reaches what lies below them (a test's temporary folder
// is its owner's alone).
void erreichbarmachen(const QString& pfad, const QString& oberster);

// Runs `programm` as another account of `gruppe` (nobody's user number,
// no further groups) with `umgebung` ("NAME=wert") added: its exit code
// and what it wrote, or nothing when the test cannot switch accounts.
struct Lauf
{
    int exitcode = -1;
    QByteArray ausgabe;
};
std::optional<Lauf> alsAndererLaufen(gid_t gruppe, const QStringList& programm, const QStringList& umgebung = {});

// What that account reads of `pfad` ("<verweigert>" when refused), or
// nothing when the test cannot switch accounts.
std::optional<QByteArray> alsAndererLesen(const QString& pfad, gid_t gruppe);

// While it lives, looks at every file and folder below `ordner` (links
// not followed, the folders themselves not counted) before every change
// of a file the program or its database engine makes, and once more on
// nachsehen(). A find is whatever is open to others, or wider than 0660
// (folders 02770), or opens group bits to a group other than `gruppe`.
class Rechtewache
{
public:
    Rechtewache(const QStringList& ordner, gid_t gruppe);
    ~Rechtewache();
    Rechtewache(const Rechtewache&) = delete;
    Rechtewache& operator=(const Rechtewache&) = delete;

    void nachsehen(const QString& anlass = QStringLiteral("am Ende"));
    // "path: mode, group g (before the change ...)", each once.
    QStringList funde() const { return m_funde; }
    // How many changes it looked at.
    int blicke() const { return m_blicke; }

private:
    QStringList m_ordner;
    gid_t m_gruppe;
    QStringList m_funde;
    int m_blicke = 0;
};

} // namespace Gruppenordner
