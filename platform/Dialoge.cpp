/*
 * Provides the message, input, file, folder and print dialogs behind Dlg(). By default they are Qt
 * dialogs, replaceable through SetzeDialoge, and a scripted test double answers from a queue. A
 * FragendesFenster pushes its window on a stack for its lifetime; dialogs take the innermost one
 * as parent, and a message without a title names that window. SkriptDialoge records every text
 * shown and throws UnerwarteterDialog when the next queued answer is of another kind or its text
 * lacks the expected part. SkriptDialogeScope installs one for a scope and afterwards installs
 * what the base factory makes.
 */
#include "platform/Dialoge.h"
#include "platform/Cp1252.h"
#include "platform/FragendesFenster.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <stdexcept>

namespace kestrum {

namespace {

// The asking windows, innermost last (a window closing may close another).
std::vector<QPointer<QWidget>>& Fragende() {
    // QPointer turns null when its window is destroyed, so Fragender can give nullptr while the
    // stack still has entries; Eltern then falls back to the active window.
    static std::vector<QPointer<QWidget>> v;
    return v;
}
QWidget* Fragender() { return Fragende().empty() ? nullptr : Fragende().back().data(); }

// The asking window was raised, but the window system may not have made it active yet.
QWidget* Eltern() { return Fragender() ? Fragender() : QApplication::activeWindow(); }

// The box sizes itself to its text and buttons, and the window system cuts a longer title (the
// questions at program end name their window in it). A spacer across the box's grid keeps it as
// wide as the title in a bold title-bar font, with room for the bar's icon and buttons.
void MindestensTitelbreit(QMessageBox& box) {
    auto* gitter = qobject_cast<QGridLayout*>(box.layout());
    // Only a grid layout takes the spacer; with any other layout the box keeps its own width.
    if (!gitter) return;
    QFont fett = box.font();
    fett.setBold(true);
    const int breite = QFontMetrics(fett).horizontalAdvance(box.windowTitle()) + 120;
    // The spacer fills a new last row across all columns with no height, so it widens the box
    // without moving its content.
    gitter->addItem(new QSpacerItem(breite, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), gitter->rowCount(), 0, 1,
                    gitter->columnCount());
}

class QtDialogeImpl : public Dialoge {
public:
    Knopf Meldung(const std::string& text, MeldungsArt art, Knoepfe knoepfe, const std::string& titel) override {
        QMessageBox::Icon icon = QMessageBox::Information;
        switch (art) {
        case MeldungsArt::Information: icon = QMessageBox::Information; break;
        case MeldungsArt::Bestaetigung: icon = QMessageBox::Question; break;
        case MeldungsArt::Warnung: icon = QMessageBox::Warning; break;
        case MeldungsArt::Fehler: icon = QMessageBox::Critical; break;
        }
        QMessageBox::StandardButtons b = QMessageBox::Ok;
        switch (knoepfe) {
        case Knoepfe::Ok: b = QMessageBox::Ok; break;
        case Knoepfe::JaNein: b = QMessageBox::Yes | QMessageBox::No; break;
        case Knoepfe::JaNeinAbbrechen: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case Knoepfe::OkAbbrechen: b = QMessageBox::Ok | QMessageBox::Cancel; break;
        }
        // Meldungstitel fills an empty title with the asking window's name.
        QMessageBox box(icon, VonCp1252(Meldungstitel(titel)), VonCp1252(text), b, Eltern());
        MindestensTitelbreit(box);
        switch (box.exec()) {
        case QMessageBox::Yes: return Knopf::Ja;
        case QMessageBox::No: return Knopf::Nein;
        case QMessageBox::Cancel: return Knopf::Abbrechen;
        // Any result other than yes, no or cancel is reported as Ok.
        default: return Knopf::Ok;
        }
    }
    std::optional<std::string> Eingabe(const std::string& titel, const std::string& frage, const std::string& vorgabe) override {
        QInputDialog d(Eltern());
        d.setWindowTitle(VonCp1252(titel));
        d.setLabelText(VonCp1252(frage));
        d.setInputMode(QInputDialog::TextInput);
        d.setTextValue(VonCp1252(vorgabe));
        // The answer goes to a file: a character it cannot hold is refused as it is typed.
        PruefeCp1252(d.findChild<QLineEdit*>());
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        return ZuCp1252(d.textValue());
    }
    std::optional<std::string> DateiOeffnen(const std::string& titel, const std::string& ordner, const std::string& filter) override {
        // Folders and chosen paths use the local 8-bit encoding, unlike titles and filters, which
        // are CP1252; an empty result (the dialog cancelled) is no path.
        QString f = QFileDialog::getOpenFileName(Eltern(), VonCp1252(titel), QString::fromLocal8Bit(ordner.c_str()), VonCp1252(filter));
        if (f.isEmpty()) return std::nullopt;
        return f.toLocal8Bit().toStdString();
    }
    std::optional<std::string> DateiSpeichern(const std::string& titel, const std::string& vorschlag, const std::string& filter) override {
        QString f = QFileDialog::getSaveFileName(Eltern(), VonCp1252(titel), QString::fromLocal8Bit(vorschlag.c_str()), VonCp1252(filter));
        if (f.isEmpty()) return std::nullopt;
        return f.toLocal8Bit().toStdString();
    }
    std::optional<std::string> OrdnerWaehlen(const std::string& titel, const std::string& ordner) override {
        QString f = QFileDialog::getExistingDirectory(Eltern(), VonCp1252(titel), QString::fromLocal8Bit(ordner.c_str()));
        if (f.isEmpty()) return std::nullopt;
        return f.toLocal8Bit().toStdString();
    }
    bool Drucken(const std::string& titel) override {
        QPrinter p;
        // The printer set up here ends with the call, so only the yes or no of the dialog remains;
        // DruckenMit lets the caller keep the printer.
        return DruckenMit(p, titel);
    }
    bool DruckenMit(QPrinter& p, const std::string& titel) override {
        QPrintDialog d(&p, Eltern());
        d.setWindowTitle(VonCp1252(titel));
        return d.exec() == QDialog::Accepted;
    }
};

std::unique_ptr<Dialoge>& Aktuell() {
    // Empty until the first Dlg or SetzeDialoge call.
    static std::unique_ptr<Dialoge> d;
    return d;
}

}  // namespace

std::unique_ptr<Dialoge> QtDialoge() { return std::make_unique<QtDialogeImpl>(); }

Dialoge& Dlg() {
    auto& d = Aktuell();
    // The first use without dialogs set creates the Qt dialogs.
    if (!d) d = QtDialoge();
    return *d;
}

namespace {
std::unique_ptr<Dialoge> (*grundFabrik)() = QtDialoge;
}

// Passing null installs whatever the base factory makes, which is how a test scope restores the
// normal dialogs.
void SetzeDialoge(std::unique_ptr<Dialoge> d) { Aktuell() = d ? std::move(d) : grundFabrik(); }

void SetzeGrundDialoge(std::unique_ptr<Dialoge> (*fabrik)()) {
    // A null factory means the Qt dialogs; the current dialogs are replaced at once.
    grundFabrik = fabrik ? fabrik : QtDialoge;
    Aktuell() = grundFabrik();
}

std::string Meldungstitel(const std::string& titel) {
    if (!titel.empty()) return titel;
    QWidget* w = Fragender();
    const QString name = w ? w->windowTitle().trimmed() : QString();
    // A window titled " Orders " gives "Kestrum - Orders"; without an asking window or with a
    // blank title it is "Kestrum" alone.
    return name.isEmpty() ? std::string("Kestrum") : "Kestrum - " + ZuCp1252(name);
}

FragendesFenster::FragendesFenster(QWidget* fenster) { Fragende().emplace_back(fenster); }
// The destructor removes the last entry, so FragendesFenster objects must end in reverse order of
// creation.
FragendesFenster::~FragendesFenster() { Fragende().pop_back(); }
QWidget* FragendesFenster::Aktuell() { return Fragender(); }

void ZeigeMeldung(const std::string& text) { Dlg().Meldung(text, MeldungsArt::Information, Knoepfe::Ok); }
bool FrageJaNein(const std::string& text) {
    return Dlg().Meldung(text, MeldungsArt::Bestaetigung, Knoepfe::JaNein) == Knopf::Ja;
}
Knopf FrageJaNeinAbbrechen(const std::string& text) {
    return Dlg().Meldung(text, MeldungsArt::Warnung, Knoepfe::JaNeinAbbrechen);
}
void ZeigeFehler(const std::string& text) { Dlg().Meldung(text, MeldungsArt::Fehler, Knoepfe::Ok); }

// --- test double ---

void SkriptDialoge::ErwarteMeldung(Knopf antwort, std::string enthaelt) {
    // An empty expected part accepts any text.
    antworten_.push_back({Antwort::Meldung, antwort, std::nullopt, std::move(enthaelt)});
}
void SkriptDialoge::ErwarteEingabe(std::optional<std::string> antwort, std::string enthaelt) {
    antworten_.push_back({Antwort::Eingabe, Knopf::Ok, std::move(antwort), std::move(enthaelt)});
}
void SkriptDialoge::ErwarteOeffnen(std::optional<std::string> pfad) {
    antworten_.push_back({Antwort::Oeffnen, Knopf::Ok, std::move(pfad), {}});
}
void SkriptDialoge::ErwarteSpeichern(std::optional<std::string> pfad) {
    antworten_.push_back({Antwort::Speichern, Knopf::Ok, std::move(pfad), {}});
}
void SkriptDialoge::ErwarteSpeichernUnterVorschlag() {
    // The trailing true makes DateiSpeichern answer with the name it was offered instead of a
    // fixed path.
    antworten_.push_back({Antwort::Speichern, Knopf::Ok, std::nullopt, {}, true});
}
void SkriptDialoge::ErwarteOrdner(std::optional<std::string> pfad) {
    antworten_.push_back({Antwort::Ordner, Knopf::Ok, std::move(pfad), {}});
}
void SkriptDialoge::ErwarteDrucken(bool ja) {
    // Drucken reports true only for the Ok answer.
    antworten_.push_back({Antwort::Drucken, ja ? Knopf::Ok : Knopf::Abbrechen, std::nullopt, {}});
}

SkriptDialoge::Antwort SkriptDialoge::Naechste(Antwort::Art art, const std::string& text) {
    // Indexed by the answer's kind, so this list must follow the order of Antwort::Art.
    static const char* namen[] = {"message", "input", "open", "save", "folder", "print"};
    // Recorded before the check, so an unexpected dialog still appears among the texts shown.
    gezeigt_.push_back(text);
    if (antworten_.empty() || antworten_.front().art != art)
        throw UnerwarteterDialog(std::string("unexpected ") + namen[art] + " dialog: " + text);
    // The answer is used up even when the text check below throws.
    Antwort a = antworten_.front();
    antworten_.pop_front();
    if (!a.erwartet.empty() && text.find(a.erwartet) == std::string::npos)
        throw UnerwarteterDialog("dialog text \"" + text + "\" does not contain \"" + a.erwartet + "\"");
    return a;
}

Knopf SkriptDialoge::Meldung(const std::string& text, MeldungsArt, Knoepfe, const std::string&) {
    // BeimZeigen sees the message before the queue is checked, so it runs even for an unexpected
    // message.
    if (BeimZeigen) BeimZeigen(text);
    return Naechste(Antwort::Meldung, text).knopf;
}
std::optional<std::string> SkriptDialoge::Eingabe(const std::string& titel, const std::string& frage, const std::string&) {
    // The expected part is matched against "title: question".
    return Naechste(Antwort::Eingabe, titel + ": " + frage).text;
}
std::optional<std::string> SkriptDialoge::DateiOeffnen(const std::string& titel, const std::string&, const std::string&) {
    return Naechste(Antwort::Oeffnen, titel).text;
}
std::optional<std::string> SkriptDialoge::DateiSpeichern(const std::string& titel, const std::string& vorschlag,
                                                         const std::string&) {
    // The suggestion is kept before the queue is checked, so a test can read it even after an
    // unexpected dialog.
    vorschlag_ = vorschlag;
    const Antwort a = Naechste(Antwort::Speichern, titel);
    return a.vorschlag ? std::optional<std::string>(vorschlag) : a.text;
}
std::optional<std::string> SkriptDialoge::OrdnerWaehlen(const std::string& titel, const std::string&) {
    return Naechste(Antwort::Ordner, titel).text;
}
bool SkriptDialoge::Drucken(const std::string& titel) { return Naechste(Antwort::Drucken, titel).knopf == Knopf::Ok; }

SkriptDialogeScope::SkriptDialogeScope() {
    auto d = std::make_unique<SkriptDialoge>();
    // The raw pointer lets the test queue answers; it stays valid while these dialogs are
    // installed, until the destructor replaces them.
    d_ = d.get();
    SetzeDialoge(std::move(d));
}
SkriptDialogeScope::~SkriptDialogeScope() { SetzeDialoge(nullptr); }

}  // namespace kestrum
