#pragma once

#include "platform/Betrag.h"

#include <QString>
#include <QVariant>

// Text and number procedures shared by every window: database values as safe
// text, numbers typed with a decimal comma or point, amounts and numbers for
// windows, side files and fixed-width columns, column texts, umlauts, digit
// checks and keystroke filters.
//
// A value is a QVariant as the database layer hands it over: an invalid or
// null QVariant is the database's Null; otherwise it holds a QString, an
// integer, a float (SINGLE), a double, a QDate or QDateTime, or a Betrag
// (CURRENCY).
//
// Several procedures change the caller's value; their contract says so. They
// come in two forms: the one that takes a pointer (`&wert`) changes the
// caller's variable, the one that takes a value works on a copy, so a call
// shows at a glance whether it changes what it is given.
// Only a text is rewritten in place: a number or a date in the caller's value
// keeps its type and value, as the text rules have nothing to repair in it.
// Null is turned into 0 where the contract says so.
//
// Nothing here depends on the machine's locale: the German forms (decimal
// comma, "dd.mm.yyyy") are built by hand.

// The regional text form of a value: a text as it is, a number as its
// shortest decimal text with "," as decimal mark and no thousands separator,
// a date as "dd.mm.yyyy" (" hh:mm:ss" after it only when a time of day is
// stored); Null and values that have no text give the empty text.
QString regionaltextbilden(const QVariant& wert);

// The value's regional text as windows, reports, mails and files show it;
// Null gives "". An apostrophe stays as stored ("O'Connor"): SQL text
// takes a value as a bound parameter or quoted by the database layer, so
// no text needs its apostrophe turned into a grave accent to stand there.
QString feldtextlesen(const QVariant& wert);
// The stored text behind a text of the exchange and handheld files, which
// write each apostrophe as a grave accent: each back to the apostrophe.
QString gespeichertertext(QString angezeigt);

// A number typed or stored with a decimal comma, a decimal point or German
// thousands points, in single precision: the first "," counts as ".", every
// "." but the right-most is dropped, and the number at the start of the rest
// is read (blanks before it skipped, sign, digits, decimal point, exponent).
// No leading number, Null or the empty text give 0. The caller's text gets
// its first "," replaced by "."; a Null value becomes 0.
float zahllesen(QVariant* wert);
float zahllesen(QString* text);
float zahllesen(const QVariant& wert);
// Whether the number `zahllesen` reads from the text is beyond single
// precision ("1e39", forty digits), which `zahllesen` gives as 0.
bool zahlzugross(const QString& text);

// An amount read exactly by the same text rules as `zahllesen`; Null, the
// empty text and a text without a number give 0. Never goes through float.
Betrag betraglesen(const QVariant& wert);

// The digits "0" to "9" of the value's text, in order, as one number
// ("Nr. 12-34" gives 1234); no digit gives 0, more than fits saturates at
// 2147483647.
qint32 ganzzahllesen(const QVariant& wert);

// The text with its first "," replaced by "." (decimal point for files and
// SQL); the pointer form changes the caller's text as well.
QString kommaersetzen(QString* text);
QString kommaersetzen(const QString& text);

// A number for a window: exactly `stellen` decimals, rounded half away from
// zero, decimal comma. The caller's empty text becomes "0", its first "."
// becomes ",", and a value that then is no number (Null, letters, "1,234,5")
// becomes 0 and is shown as 0 with the decimals.
QString zahlformatieren(QVariant* wert, int stellen);
QString zahlformatieren(QString* text, int stellen);
QString zahlformatieren(const QVariant& wert, int stellen);

// A number with exactly `stellen` decimals for the member list and side
// files: decimal point in `modus` 1, decimal comma otherwise. Null gives
// zero ("0.00" or "0,00"); a regional text with thousands points
// ("1.234,5") is read as its number; a text that is no number is passed
// through with only its decimal mark swapped.
QString dezimaltextbilden(const QVariant& wert, int stellen, int modus);

// An amount right-aligned with two decimals and a decimal point in a column
// of `breite` characters; an amount wider than the column widens it rather
// than losing digits. A Null or blank amount becomes the text "0" in the
// caller's value, and the first "." of the caller's text becomes ",".
QString betragausrichten(QVariant* betrag, int breite);
QString betragausrichten(QString* betrag, int breite);
QString betragausrichten(const QVariant& betrag, int breite);
QString betragausrichten(Betrag betrag, int breite);

// An amount with two decimals and a decimal comma ("0,00" for a blank one);
// changes the caller's value like `betragausrichten`.
QString betragformatieren(QVariant* betrag);
QString betragformatieren(QString* betrag);
QString betragformatieren(const QVariant& betrag);
QString betragformatieren(Betrag betrag);

// An integer right-aligned in a column of `breite` characters; a wider
// number widens the column.
QString zahlausrichten(int zahl, int breite);

// Column texts of exactly `breite` characters: the text cut to its first
// `breite` characters, then blanks after it (`textlinksausrichten`,
// `textauffuellen`) or before it (`textrechtsausrichten`). A width below 0
// counts as 0.
QString textlinksausrichten(const QString& text, int breite);
QString textauffuellen(const QString& text, int breite);
QString textrechtsausrichten(const QString& text, int breite);
// The same appended to `ziel`, for reports that put thousands of cells
// together without a text per cell.
void textlinksanhaengen(QString& ziel, QStringView text, int breite);
void textrechtsanhaengen(QString& ziel, QStringView text, int breite);

// Upper case without umlauts for names in bank files: "Müller-Groß" gives
// "MUELLER-GROSS".
QString textgrossumschreiben(const QString& text);

// Rewrites `uebergabetext`: "ä" to "ae", "Ä" to "Ae", "ß" to "ss" and so on;
// every other character and the case of each letter stay.
void umlauteumschreiben();

// 1 when the text, trimmed of blanks, is not empty and has only digits
// (`ziffernkommapruefen`: digits and ","), else 0. The pointer forms leave the
// trimmed text in the caller's variable.
int ziffernpruefen(QString* text);
int ziffernpruefen(const QString& text);
int ziffernkommapruefen(QString* text);
int ziffernkommapruefen(const QString& text);

// Keystroke filters for an entry field's key press: the typed code when it
// is allowed, else 0. Backspace, tab, line feed, return and "*" always pass.
// Names: letters A-Z and a-z, umlauts, "ß", blanks, digits and "_" (the
// name is then brought into `namensform`); digits only; decimals: digits
// and ".", a typed "," comes back as "."; times: digits and ":".
int namentastefiltern(int taste);
// A typed name as a file or table name may hold it: umlauts and "ß" become
// "ae", "oe", "ue", "ss" (capitals "Ae", "Oe", "Ue"), a blank "_"; every
// other character stays, for the name's check to refuse with its message
// rather than be cut silently. "Königsschießen 2026" becomes
// "Koenigsschiessen_2026".
QString namensform(const QString& text);
int zifferntastefiltern(int taste);
int dezimaltastefiltern(int taste);
int zeittastefiltern(int taste);
