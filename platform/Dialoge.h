#pragma once
// Message box, input box, file and folder dialogs behind one interface. The program uses the
// Qt implementation; tests install the scripted double and queue the answers they expect to
// give; a dialog nobody expected fails the test with its text.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class QWidget;
class QPrinter;

namespace kestrum {

enum class MeldungsArt { Information, Bestaetigung, Warnung, Fehler };
enum class Knopf { Ok, Ja, Nein, Abbrechen };
enum class Knoepfe { Ok, JaNein, JaNeinAbbrechen, OkAbbrechen };

class Dialoge {
public:
    virtual ~Dialoge() = default;
    // Texts are CP1252 bytes as the core holds them.
    virtual Knopf Meldung(const std::string& text, MeldungsArt art, Knoepfe knoepfe,
                          const std::string& titel = {}) = 0;
    // Empty optional when the user cancels.
    virtual std::optional<std::string> Eingabe(const std::string& titel, const std::string& frage,
                                               const std::string& vorgabe) = 0;
    // filter in Qt form ("Plans (*.epl);;All files (*)"); empty optional on cancel.
    virtual std::optional<std::string> DateiOeffnen(const std::string& titel, const std::string& ordner,
                                                    const std::string& filter) = 0;
    virtual std::optional<std::string> DateiSpeichern(const std::string& titel, const std::string& vorschlag,
                                                      const std::string& filter) = 0;
    virtual std::optional<std::string> OrdnerWaehlen(const std::string& titel, const std::string& ordner) = 0;
    // The print dialog: true when the user chose to print.
    virtual bool Drucken(const std::string& titel) = 0;
    // The same dialog on a given printer, which keeps the choices made in it (printer, pages,
    // file). The default answers as Drucken does.
    virtual bool DruckenMit(QPrinter& drucker, const std::string& titel) {
        (void)drucker;
        return Drucken(titel);
    }
};

// The implementation in use (the Qt one unless a test installed another).
Dialoge& Dlg();
void SetzeDialoge(std::unique_ptr<Dialoge> d);  // nullptr restores the base implementation
// The base implementation (Qt unless changed). The test programs make it a script with no
// answers, so a dialog no test expected fails at once instead of waiting for a click forever.
void SetzeGrundDialoge(std::unique_ptr<Dialoge> (*fabrik)());
std::unique_ptr<Dialoge> QtDialoge();

// Shorthands.
void ZeigeMeldung(const std::string& text);                                  // information, OK
bool FrageJaNein(const std::string& text);                                   // confirmation, Yes/No
Knopf FrageJaNeinAbbrechen(const std::string& text);                         // warning, Yes/No/Cancel
void ZeigeFehler(const std::string& text);                                   // error, OK

// Thrown by the test double for a dialog no test expected.
struct UnerwarteterDialog : std::logic_error {
    using std::logic_error::logic_error;
};

// Test double. Each expected dialog is queued with the answer; Meldung records every text.
class SkriptDialoge : public Dialoge {
public:
    struct Antwort {
        enum Art { Meldung, Eingabe, Oeffnen, Speichern, Ordner, Drucken } art;
        Knopf knopf = Knopf::Ok;
        std::optional<std::string> text;  // for input and file dialogs
        std::string erwartet;             // optional: text the dialog must contain
        bool vorschlag = false;           // a save dialog answered with the name it proposes
    };
    void ErwarteMeldung(Knopf antwort, std::string enthaelt = {});
    void ErwarteEingabe(std::optional<std::string> antwort, std::string enthaelt = {});
    void ErwarteOeffnen(std::optional<std::string> pfad);
    void ErwarteSpeichern(std::optional<std::string> pfad);
    void ErwarteSpeichernUnterVorschlag();  // the user accepts the proposed name
    void ErwarteOrdner(std::optional<std::string> pfad);
    void ErwarteDrucken(bool ja);
    bool AllesBeantwortet() const { return antworten_.empty(); }
    const std::vector<std::string>& Gezeigt() const { return gezeigt_; }
    const std::string& LetzterVorschlag() const { return vorschlag_; }  // of the last save dialog
    // Runs as each message appears, before it is answered: what a window shows behind it.
    std::function<void(const std::string& text)> BeimZeigen;

    Knopf Meldung(const std::string& text, MeldungsArt art, Knoepfe knoepfe, const std::string& titel) override;
    std::optional<std::string> Eingabe(const std::string& titel, const std::string& frage,
                                       const std::string& vorgabe) override;
    std::optional<std::string> DateiOeffnen(const std::string& titel, const std::string& ordner,
                                            const std::string& filter) override;
    std::optional<std::string> DateiSpeichern(const std::string& titel, const std::string& vorschlag,
                                              const std::string& filter) override;
    std::optional<std::string> OrdnerWaehlen(const std::string& titel, const std::string& ordner) override;
    bool Drucken(const std::string& titel) override;

private:
    Antwort Naechste(Antwort::Art art, const std::string& text);
    std::deque<Antwort> antworten_;
    std::vector<std::string> gezeigt_;
    std::string vorschlag_;
};

// Installs a SkriptDialoge for the lifetime of the object and restores the Qt dialogs after;
// tests check AllesBeantwortet() before it ends. An unexpected dialog throws std::logic_error
// with the dialog's text (not one of the failure kinds, so no guard swallows it).
class SkriptDialogeScope {
public:
    SkriptDialogeScope();
    ~SkriptDialogeScope();
    SkriptDialoge& operator*() { return *d_; }
    SkriptDialoge* operator->() { return d_; }
private:
    SkriptDialoge* d_;
};

}  // namespace kestrum
