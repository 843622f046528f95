#pragma once
// One way to make a window of the system. A window class W derives from Fenster and is
// registered once in its .cpp:
//
//     FensterRegistrierung<TRezepte> registrierung(befehle::Rezepte);
//
// which makes W a single instance (created on first use, shown and raised after), offers it
// as a command of that name, and drops the instance when the global state is reset, so the
// next opening starts from the new-plan defaults. Every handler is connected with Verbinde(),
// which runs it under the event guard: a failure ends in its message box, never in Qt.
//
// A window that needs inputs takes them as the command's arguments: define
//     void Oeffnen(const Befehlsargumente& argumente);
// and it runs after the window is shown, each time the command runs. A window that shows shared
// state (settings, tables) overrides BeimOeffnen() to fill itself again when it comes back
// after it was closed; a window still open keeps what the user is doing in it.
#include "core/Befehle.h"
#include "core/Zustand.h"
#include "platform/Anwendung.h"

#include <QListWidget>
#include <QObject>
#include <QString>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <string>
#include <utility>

namespace kestrum {

// A caption of a window: language text n of the description file, or the English default
// (UTF-8) when the file has no such text (n = 0: always the default).
QString Beschriftung(int n, const char* vorgabe = "");
// The same as Windows-1252 bytes, for message boxes and reports.
std::string Meldungstext(int n, const char* vorgabe);

namespace detail {
template <typename F, typename Op>
struct BewachterAufruf;
template <typename F, typename R, typename C, typename... A>
struct BewachterAufruf<F, R (C::*)(A...) const> {
    F f;
    void operator()(A... a) const {
        Bewacht([&] { f(std::forward<A>(a)...); });
    }
};
template <typename F, typename R, typename C, typename... A>
struct BewachterAufruf<F, R (C::*)(A...)> {
    mutable F f;
    void operator()(A... a) const {
        Bewacht([&] { f(std::forward<A>(a)...); });
    }
};
}  // namespace detail

// The handler f (a lambda with fixed parameter types) run under the guard.
template <typename F>
auto Bewachen(F f) {
    return detail::BewachterAufruf<F, decltype(&F::operator())>{std::move(f)};
}

// QObject::connect with the guard around the handler.
template <typename Sender, typename Signal, typename F>
QMetaObject::Connection Verbinde(const Sender* sender, Signal signal, const QObject* ziel, F handler) {
    return QObject::connect(sender, signal, ziel, Bewachen(std::move(handler)));
}

// Base of every window but the plan window: a top-level widget that opens at the size its
// content needs (Standardgroesse) and comes back at the size and place the user left it in
// (remembered per window name in "fenster.ini" of the program folder).
class Fenster : public QWidget {
    Q_OBJECT
public:
    // name: the window's object name (its class name, "TRezepte"), the key of its geometry.
    Fenster(const char* name, QSize standardgroesse, QWidget* eltern = nullptr);
    ~Fenster() override;

    // Shows the window, restoring its remembered geometry the first time; a window that was
    // closed runs BeimOeffnen() first.
    void Zeigen();

signals:
    void Geschlossen();

protected:
    // The window opens again after it was closed (not the first time: the constructor fills it).
    virtual void BeimOeffnen() {}
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QSize standardgroesse_;
    bool geometrieGeladen_ = false;
};

// Size and place of a window that is not a Fenster (the plan window's own pop-ups, dialogs):
// it opens at `standardgroesse` (at least what its content needs, at most the screen) and comes
// back at the size and place the user left it, like a Fenster. Attach it once, in the window's
// constructor: new Fenstergeometrie(this, "TGrafikForm", QSize(660, 480));
class Fenstergeometrie : public QObject {
public:
    Fenstergeometrie(QWidget* fenster, const char* name, QSize standardgroesse);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* fenster_;
    QString name_;
    QSize standardgroesse_;
    bool geladen_ = false;
};

// A list box whose keys do what the mouse does: Gewaehlt() when a key (arrows, Home, End, the
// page keys, a letter) made another item current, as a click on it does; Bestaetigt() when Enter
// is pressed on the current item, as a double click does (Enter goes on to the window when
// nobody listens). What the program or the focus alone changes tells nothing.
class Auswahlliste : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

signals:
    void Gewaehlt();
    void Bestaetigt();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// The wait cursor while a long step runs, the normal one back however the step ends.
struct Sanduhr {
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

// The single instance of window class W.
template <typename W>
struct Einzelfenster {
    static inline QPointer<W> instanz;

    static W* Instanz() { return instanz.data(); }
    // Creates the window on first use, then shows and raises it.
    static W* Zeige() {
        if (!instanz) instanz = new W();
        instanz->Zeigen();
        return instanz.data();
    }
    // Drops the window and what it held (reset of the global state, tests).
    static void Entferne() {
        if (instanz) delete instanz.data();
        instanz = nullptr;
    }
};

// A shared change reaches the window of kind W while it is shown: `nimm` runs guarded.
template <typename W>
void GezeigtesFensterFolgt(void (W::*nimm)()) {
    W* w = Einzelfenster<W>::Instanz();
    if (w && w->isVisible()) Bewacht([w, nimm] { (w->*nimm)(); });
}

template <typename W>
concept MitArgumenten = requires(W* w, const Befehlsargumente& a) { w->Oeffnen(a); };

// Registers window W as the command `befehl`; see the top of this file.
template <typename W>
struct FensterRegistrierung {
    explicit FensterRegistrierung(const char* befehl) {
        RegistriereBefehl(befehl, [](const Befehlsargumente& argumente) {
            W* w = Einzelfenster<W>::Zeige();
            if constexpr (MitArgumenten<W>) w->Oeffnen(argumente);
            else (void)argumente;
        });
        static ResetRegistrierung reset([] { Einzelfenster<W>::Entferne(); });
    }
};

}  // namespace kestrum
