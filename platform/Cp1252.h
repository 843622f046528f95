#pragma once
// Windows-1252 <-> Unicode at the widget edge. File text stays CP1252 bytes in std::string;
// only widgets see QString. Every byte round-trips (the five undefined bytes map to the C1
// control code points of the same value).
//
// Typed text must not lose characters on the way to a file: a field that takes text for a file
// gets PruefeCp1252(feld), which refuses a character the code page has no byte for ("Ş", "ő",
// "€" is fine) and says which one, instead of the '?' ZuCp1252 would store.
#include <QString>
#include <QValidator>
#include <functional>
#include <string>

class QLineEdit;
class QWidget;

namespace kestrum {

QString VonCp1252(const std::string& bytes);
// Characters outside CP1252 become '?'; text a user typed is checked first (PruefeCp1252).
std::string ZuCp1252(const QString& text);

// File names and paths are the file system's bytes, not Windows-1252 text: a name listed by Qt
// opens as listed only through these (Praxis_Jörg.kdb).
QString VonDateisystem(const std::string& name);
std::string InsDateisystem(const QString& name);

// The first character of the text that Windows-1252 cannot hold (a character beyond the basic
// plane counts as one); empty when every character fits.
QString ErstesFremdzeichen(const QString& text);
// The message for such a character, naming it and its code point.
QString FremdzeichenMeldung(const QString& zeichen);
// Says the message at the widget without stopping the typing (a tool tip by default).
void MeldeFremdzeichen(QWidget* feld, const QString& zeichen);
// Where the message goes; tests put their own here. An empty function restores the tool tip.
void SetzeFremdzeichenAnzeige(std::function<void(QWidget*, const QString& meldung)> anzeige);

// Refuses an edit that would bring a character outside Windows-1252 into the field and reports
// it at the field; every other text is acceptable.
class Cp1252Validator : public QValidator {
    Q_OBJECT
public:
    explicit Cp1252Validator(QObject* parent = nullptr);
    State validate(QString& text, int& pos) const override;
};

// Gives a line edit the check (typing, pasting and dropping alike).
void PruefeCp1252(QLineEdit* feld);

}  // namespace kestrum
