/*
 * Keeps one collected ranking per window. Sammle reads the nutrient, the grouping and the source
 * (the current plan or the files chosen in Planauswahl), gathers the contributions and builds
 * bild_. Zeige then sizes the Rankingflaeche, which paints bild_ strip by strip. The registrations
 * reach the single window instance: the command opens it, the plan window's redraw command
 * repaints it, and changes to the food table or the settings make it collect again. Recipe
 * resolution is cached by file times, and answers about unknown codes are cached by file, code and
 * name.
 */
#include "diets/RankingFenster.h"

#include "core/Einstellungen.h"
#include "core/Global.h"
#include "diets/Diaetplan.h"
#include "diets/MehrplanAuswahl.h"
#include "plan/Main.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <filesystem>
#include <map>

namespace kestrum {

// The picture in the scroll box: as high as all its bars, painting only the part in view.
class Rankingflaeche : public QWidget {
public:
    // Holds a reference to the window's bild_, so it always paints the latest collected picture;
    // the window owns both.
    explicit Rankingflaeche(const Rankingbild& bild, QWidget* eltern) : QWidget(eltern), bild_(bild) {
        // ZeichneRanking whitens its whole area, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.setClipRect(e->rect());
        // Top and bottom + 1 of the event rectangle limit drawing to the bars that touch the
        // damaged strip; QRect::bottom is one less than top plus height.
        ZeichneRanking(p, bild_, 1, width(), height(), 0, -1, e->rect().top(), e->rect().bottom() + 1);
    }

private:
    const Rankingbild& bild_;
};

namespace {

FensterRegistrierung<TGrafikFormN> registrierung(befehle::Naehrstoffranking);
BefehlsRegistrierung neuZeichnen(befehle::RankingNeuZeichnen, [] {
    // Only a visible window follows the plan; a hidden one collects again when the command runs.
    if (TGrafikFormN* f = Einzelfenster<TGrafikFormN>::Instanz(); f && f->isVisible()) f->DrawSign();
});
// The values come from the food table, the nutrients offered from the settings' selection.
BeobachterRegistrierung tabelle(ereignisse::LebensmittelGeaendert, [] {
    if (TGrafikFormN* f = Einzelfenster<TGrafikFormN>::Instanz(); f && f->isVisible())
        Bewacht([f] { f->ComboBox1Change(); });
});
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, [] {
    if (TGrafikFormN* f = Einzelfenster<TGrafikFormN>::Instanz(); f && f->isVisible())
        Bewacht([f] {
            // The nutrient list is refilled first because the settings may have dropped the chosen
            // nutrient, and Sammle reads it from the list.
            f->FuelleNaehrstoffe();
            f->ComboBox1Change();
        });
});

// The recipe and yield files, read again only when one of them changed.
struct Rezeptstand {
    std::filesystem::file_time_type rezepte{}, ausbeute{};
    bool geladen = false;
    Rezeptaufloesung aufloesung;
};
Rezeptstand& Rezepte() {
    static Rezeptstand s;
    // The registered reset empties the state, so the next call loads again.
    static ResetRegistrierung reset([] { s = Rezeptstand{}; });
    auto zeit = [](const std::string& name) {
        std::error_code f;
        auto t = std::filesystem::last_write_time(Programmordner + name, f);
        // A missing or unreadable file gets the default time, which matches itself on later calls,
        // so only a file appearing or changing triggers a load.
        return f ? std::filesystem::file_time_type{} : t;
    };
    const auto r = zeit(Rezeptdateiname), a = zeit("ausbeute.dat");
    // Loads on the first call and whenever either time differs; if Lade throws, the stored state
    // is left as it was.
    if (!s.geladen || r != s.rezepte || a != s.ausbeute) {
        s.aufloesung = Rezeptaufloesung::Lade();
        s.rezepte = r;
        s.ausbeute = a;
        s.geladen = true;
    }
    return s;
}

// The answers given for unknown codes of the chosen files: asked once per row, until the user
// chooses files again.
std::map<std::string, bool>& Antworten() {
    // The key is path, code and name joined by TAB, so the same unknown code in another file is
    // asked about again.
    static std::map<std::string, bool> a;
    static ResetRegistrierung reset([] { a.clear(); });
    return a;
}

}  // namespace

TGrafikFormN::TGrafikFormN() : Fenster("TGrafikFormN", QSize(900, 600)) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowTitle(Beschriftung(215, "Chart"));
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setBackgroundRole(QPalette::Base);
    // Created without a parent; setWidget hands it to the scroll area, and with widget resizing
    // off it keeps the size Zeige sets.
    ImageN = new Rankingflaeche(bild_, nullptr);
    ScrollBox1->setWidget(ImageN);
    ScrollBox1->setWidgetResizable(false);
    // Room for the full picture width, since the horizontal scroll bar is off.
    ScrollBox1->setMinimumWidth(RankingBildbreite + 24);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setMaxVisibleItems(24);
    GroupBox1 = new QGroupBox(Beschriftung(469, "Ranking of"), this);
    RadioButton1 = new QRadioButton(Beschriftung(470, "Foods"), GroupBox1);
    RadioButton2 = new QRadioButton(Beschriftung(471, "Food groups"), GroupBox1);
    RadioButton1->setChecked(true);
    auto* g = new QVBoxLayout(GroupBox1);
    g->addWidget(RadioButton1);
    g->addWidget(RadioButton2);
    Label1 = new QLabel(Beschriftung(482, "Choose several other plans here instead of the current plan"), this);
    Label1->setWordWrap(true);
    Auswahl = new Planauswahl(this);
    Button1 = new QPushButton(QStringLiteral("&Clipboard"), this);
    Print = new QPushButton(Beschriftung(621, "Print"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Close"), this);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(ComboBox1);
    rechts->addWidget(GroupBox1);
    rechts->addWidget(Label1);
    rechts->addWidget(Auswahl, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Print);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn1);
    rechts->addLayout(knoepfe);
    auto* l = new QHBoxLayout(this);
    l->addWidget(ScrollBox1, 3);
    l->addLayout(rechts, 2);

    Verbinde(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    Verbinde(RadioButton1, &QRadioButton::clicked, this, [this](bool) { ComboBox1Change(); });
    Verbinde(RadioButton2, &QRadioButton::clicked, this, [this](bool) { ComboBox1Change(); });
    Verbinde(Auswahl, &Planauswahl::DateienGeklickt, this, [this] { FileListBox1Click(); });
    Verbinde(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    Verbinde(Print, &QPushButton::clicked, this, [this](bool) { PrintClick(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { close(); });

    Auswahl->SetzeOrdner(Planauswahl::Startordner());
    FuelleNaehrstoffe();
    GrafikNOffen = 'y';
}

TGrafikFormN::~TGrafikFormN() { GrafikNOffen = 'n'; }

void TGrafikFormN::FuelleNaehrstoffe() {
    // The numbers go with the items, so a selection changed meanwhile cannot point elsewhere.
    const int vorher = Naehrstoff();
    ComboBox1->clear();
    for (int k : AktuelleAuswahl()) ComboBox1->addItem(VonCp1252(NaehrstoffTabelle[k].name), k);
    int i = ComboBox1->findData(vorher);
    // A nutrient no longer selected falls back to the first item; an empty list leaves no current
    // item, so Naehrstoff returns 0 and Sammle collects nothing.
    ComboBox1->setCurrentIndex(i >= 0 ? i : 0);
}

int TGrafikFormN::Naehrstoff() const {
    return ComboBox1 && ComboBox1->currentIndex() >= 0 ? ComboBox1->currentData().toInt() : 0;
}

void TGrafikFormN::Oeffnen(const Befehlsargumente&) {
    // Each run of the command returns to the current plan.
    ausDateien_ = false;
    Sammle();
    Zeige();
}

void TGrafikFormN::BeimOeffnen() {
    Auswahl->Aktualisiere();
    FuelleNaehrstoffe();
}

void TGrafikFormN::showEvent(QShowEvent* e) {
    GrafikNOffen = 'y';
    Fenster::showEvent(e);
}

void TGrafikFormN::closeEvent(QCloseEvent* e) {
    GrafikNOffen = 'n';
    Fenster::closeEvent(e);
}

void TGrafikFormN::Sammle() {
    const int n = Naehrstoff();
    eintraege_.clear();
    quelle_.clear();
    std::string titel;
    // A number out of range leaves the title empty and the ranking without bars.
    if (n >= 1 && n <= MaxNaehrstoffe) {
        const Rezeptaufloesung& rezepte = Rezepte().aufloesung;
        if (ausDateien_) {
            titel = Text(481) + " " + NaehrstoffTabelle[n].name;
            std::vector<Mehrplan> plaene;
            {
                // The hourglass lives only in this block, so it is gone before the report or any
                // question appears; a file that cannot be read throws out of Sammle after
                // eintraege_ and quelle_ were cleared, leaving bild_ unchanged.
                Sanduhr sanduhr;
                const person_typ vorgabe = NeuePlanperson();
                for (const std::string& pfad : Auswahl->Gewaehlt()) plaene.push_back(LiesMehrplan(pfad, vorgabe));
            }
            Lesebericht bericht;
            // The reports of all files are merged and shown once, before any question about
            // unknown codes.
            for (const Mehrplan& p : plaene) bericht.Uebernimm(p.auswertungsbericht);
            ZeigeLesebericht(bericht);
            for (const Mehrplan& p : plaene) quelle_ += (quelle_.empty() ? "" : ", ") + p.name;
            eintraege_ = RankingAusDateien(plaene, n, rezepte, [](const Mehrplanzeile& z, const Mehrplan& p) {
                const std::string schluessel = p.pfad + "\t" + z.code + "\t" + z.name;
                auto it = Antworten().find(schluessel);
                if (it != Antworten().end()) return it->second;
                // Cancel stores and returns false, which stops reading the rest of that file; OK
                // goes on with the next row.
                const bool weiter = Dlg().Meldung(p.name + ": " + z.code + " " + z.name + "\n" + Text(47),
                                                  MeldungsArt::Information, Knoepfe::OkAbbrechen) != Knopf::Abbrechen;
                Antworten()[schluessel] = weiter;
                return weiter;
            });
        } else {
            titel = Text(468) + " " + NaehrstoffTabelle[n].name;
            // Without a plan window the title is set but no rows are collected.
            if (Main) {
                eintraege_ = RankingAusPlan(Main->Plan(), n, rezepte);
                quelle_ = Anzeigename(Main->Dateiname());
            }
        }
    }
    // Only Sammle rebuilds bild_; painting and copying read it as it stands.
    bild_ = BaueRanking(eintraege_, RadioButton2->isChecked(), titel, quelle_);
}

void TGrafikFormN::Zeige() {
    // The height covers all bars and is at least the visible area less 20, so a short chart fills
    // the view.
    ImageN->resize(RankingBildbreite, Rankinghoehe(bild_, ScrollBox1->viewport()->height()));
    ImageN->update();
}

void TGrafikFormN::ComboBox1Change() {
    Sammle();
    Zeige();
}

void TGrafikFormN::FileListBox1Click() {
    ausDateien_ = true;
    // Choosing files again forgets the earlier answers, so unknown codes are asked about afresh.
    Antworten().clear();
    Sammle();
    Zeige();
}

void TGrafikFormN::DrawSign() {
    // In file mode the plan window's redraw does not concern the chosen files, so only the
    // painting is renewed.
    if (!ausDateien_) Sammle();
    Zeige();
}

QImage TGrafikFormN::Bildkopie() const {
    // Same size as the screen picture, at 96 dpi.
    return Rankingbild96(bild_, RankingBildbreite, Rankinghoehe(bild_, ScrollBox1->viewport()->height()));
}

void TGrafikFormN::Button1Click() {
    QGuiApplication::clipboard()->setImage(Bildkopie());
    ZeigeMeldung(Text(462));
}

void TGrafikFormN::PrintClick() {
    QPrinter drucker(QPrinter::HighResolution);
    // At 600 dpi the chart at scale 7 is as wide as an A4 page's text.
    drucker.setResolution(600);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    if (!Dlg().DruckenMit(drucker, Text(621))) return;
    // A printer that cannot be started after the dialog was confirmed is reported as an error
    // rather than skipped silently.
    if (!DruckeRanking(drucker, bild_)) throw EinAusgabeFehler("The printer could not be started.");
}

}  // namespace kestrum
