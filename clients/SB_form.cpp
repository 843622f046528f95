/*
 * Form-letter dialog kept as a single window through Einzelfenster. Zeige stores the client keys,
 * the letter context and the database path, then FormCreate sets the captions and fills both
 * lists. Creating letters reads the chosen template, joins its lines, loads each chosen client,
 * fills in the template for each through Serienbrief, and joins the results with VerbindeBriefe
 * into Dokument for ZeigeRtf. New writes a skeleton into Dokument instead. Edit hands the template
 * to the configured word processor and falls back to the built-in editor.
 */
#include "clients/SB_form.h"

#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Zustand.h"
#include "fenster/RichText.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Programme.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {

// On reset, the single instance is removed.
ResetRegistrierung reset([] { Einzelfenster<TSB_form>::Entferne(); });

// Returns the raw key bytes kept in the item data, not the shown text, so a key reaches the
// database exactly as it was stored, whatever the CP1252 decoding makes of it.
std::string Schluessel(const QListWidgetItem* it) {
    QByteArray b = it->data(Qt::UserRole).toByteArray();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

}  // namespace

// Builds the widgets and the layout only; captions and list contents come from FormCreate, which
// Zeige calls.
TSB_form::TSB_form() : Fenster("TSB_form", QSize(620, 460)) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowTitle(Beschriftung(436, "Form letters").remove(QLatin1Char('&')));
    sb_group = new QGroupBox(this);
    FileListBox_sb = new QListWidget(sb_group);
    (new QVBoxLayout(sb_group))->addWidget(FileListBox_sb);
    ds_group = new QGroupBox(this);
    ListBox_ds = new QListWidget(ds_group);
    // Extended selection lets several clients be chosen with Ctrl or Shift.
    ListBox_ds->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(ds_group))->addWidget(ListBox_ds);
    Serienbrief_erstellen = new QPushButton(this);
    sb_neu = new QPushButton(this);
    sb_aendern = new QPushButton(this);
    BitBtn1 = new QPushButton(this);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);

    auto* listen = new QHBoxLayout;
    // With equal stretch, the two lists share the width evenly.
    listen->addWidget(sb_group, 1);
    listen->addWidget(ds_group, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Serienbrief_erstellen);
    knoepfe->addWidget(sb_neu);
    knoepfe->addWidget(sb_aendern);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addLayout(listen, 1);
    l->addLayout(knoepfe);

    Verbinde(Serienbrief_erstellen, &QPushButton::clicked, this, [this](bool) { Serienbrief_erstellenClick(); });
    Verbinde(sb_neu, &QPushButton::clicked, this, [this](bool) { sb_neuClick(); });
    Verbinde(sb_aendern, &QPushButton::clicked, this, [this](bool) { sb_aendernClick(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { close(); });
}

TSB_form* TSB_form::Zeige(const std::vector<std::string>& schluessel, const Briefkontext& ctx,
                          const std::string& datenbank) {
    // The same window may come back from an earlier call; its keys, context and database are
    // replaced, and FormCreate refills it from them.
    TSB_form* w = Einzelfenster<TSB_form>::Zeige();
    w->schluessel_ = schluessel;
    w->ctx_ = ctx;
    w->datenbank_ = datenbank;
    w->FormCreate();
    return w;
}

void TSB_form::FormCreate() {
    sb_group->setTitle(Beschriftung(436, "Form letters").remove(QLatin1Char('&')));
    ds_group->setTitle(Beschriftung(0, "Records"));
    Serienbrief_erstellen->setText(Beschriftung(54, "&Create letters"));
    sb_neu->setText(Beschriftung(502, "&New"));
    sb_aendern->setText(Beschriftung(437, "&Edit template"));
    BitBtn1->setText(Beschriftung(0, "&Close"));
    Label1->setText(Beschriftung(438, "Choose a letter template and one or more clients (hold Ctrl to choose "
                                      "several), then click Create letters. New makes a skeleton that lists every "
                                      "placeholder."));

    // Both lists are cleared first, so calling this again does not add duplicate entries.
    FileListBox_sb->clear();
    QDir ordner(VonDateisystem(Programmordner));
    ordner.setFilter(QDir::Files);
    ordner.setSorting(QDir::Name | QDir::IgnoreCase);
    // The pattern is case-sensitive, so only files ending in lower-case ".rtf" are listed; working
    // files are left out.
    for (const QString& f : ordner.entryList({QStringLiteral("*.rtf")}, QDir::Files | QDir::CaseSensitive, QDir::Name))
        if (!IstArbeitsdatei(QFile::encodeName(f).toStdString())) FileListBox_sb->addItem(f);
    ListBox_ds->clear();
    for (const std::string& s : schluessel_) {
        // The list shows the key decoded from CP1252 and keeps the original bytes for Schluessel.
        auto* it = new QListWidgetItem(VonCp1252(s), ListBox_ds);
        it->setData(Qt::UserRole, QByteArray(s.data(), static_cast<qsizetype>(s.size())));
    }
}

std::string TSB_form::Vorlage() const {
    QListWidgetItem* it = FileListBox_sb->currentItem();
    // An item that is current but not selected counts as no template; callers take the empty path
    // to mean none was chosen.
    if (!it || !it->isSelected()) return {};
    // The name as the file system holds it: the listing's decoding reversed.
    return Programmordner + InsDateisystem(it->text());
}

void TSB_form::Serienbrief_erstellenClick() {
    const std::string vorlage = Vorlage();
    std::vector<std::string> gewaehlt;
    for (int i = 0; i < ListBox_ds->count(); ++i)
        if (ListBox_ds->item(i)->isSelected()) gewaehlt.push_back(Schluessel(ListBox_ds->item(i)));
    if (vorlage.empty() || gewaehlt.empty()) {
        ZeigeMeldung(TextOder(441, "Please choose a letter template and at least one client first."));
        return;
    }
    Klientendatenbank db(datenbank_);
    // The database is loaded again on each click, so the letters use the records as they are on
    // disk at that moment.
    db.Laden(true);
    const std::string text = VerbindeVorlagenzeilen(LiesDateiText(vorlage));
    std::vector<std::string> briefe;
    for (const std::string& s : gewaehlt) {
        std::optional<klient_typ> k = db.Lies(s);
        // A key that is no longer in the database is skipped without a message; if every key is
        // skipped, Dokument becomes empty.
        if (!k) continue;
        briefe.push_back(Serienbrief(text, BaueNamenstabelle(*k, ctx_)));
    }
    Dokument = VerbindeBriefe(briefe);
    ZeigeRtf();
}

void TSB_form::sb_neuClick() {
    // The skeleton replaces whatever letters Dokument held before.
    Dokument = Briefgeruest(ctx_);
    ZeigeRtf();
}

void TSB_form::sb_aendernClick() {
    const std::string vorlage = Vorlage();
    if (vorlage.empty()) {
        ZeigeMeldung(TextOder(442, "Please choose the letter template to edit first."));
        return;
    }
    // The file name goes to the word processor as one argument; no shell sees it.
    const std::string& programm = Einstellungen.textprogramm;
    // An empty word-processor setting or a failed start both lead to the built-in editor on the
    // same template path.
    if (programm.empty() || !StarteProgramm(programm, {vorlage}, Programmordner)) {
        ZeigeMeldung(TextOder(24, "The word processor could not be started. The document is shown in the built-in editor."));
        ZeigeEditor(vorlage);
    }
}

}  // namespace kestrum
