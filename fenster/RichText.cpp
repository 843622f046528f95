/*
 * A rich-text editor window with an indent ruler. Lineal draws the first-line, left and right
 * indent markers and lets the user drag them; on release it emits EinzuegeGeaendert, which
 * TMainForm applies to the current paragraph. TMainForm wraps a QTextEdit. Laden reads a file,
 * parses it as RTF and fills the text document, keeping only the page size and margins in seite_.
 * Speichern writes the document back as RTF with those page values, or as plain text.
 * AuswahlAnzeigen mirrors the cursor's formats into the toolbar and the ruler; aktualisiere_ is
 * set meanwhile so the font widgets' change signals do not apply formats back. A static
 * initializer registers ZeigeEditor as the built-in editor.
 */
#include "fenster/RichText.h"
#include "fenster/Fenster.h"
#include "core/Dokumentausgabe.h"
#include "core/Global.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include <QAction>
#include <QCloseEvent>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextOption>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace kestrum {

namespace {
// Qt dialog filter syntax: entries separated by ";;", so the dialogs offer RTF first and plain
// text second.
const char* const kFilter = "Rich Text Files (*.RTF *.rtf);;Text Files (*.TXT *.txt)";
// The name_ of a document without a file; FileSave treats it like an empty name and goes to Save
// As.
const char* const kUnbenannt = "Untitled";
}  // namespace

// ---------------------------------------------------------------------------------------
// Ruler

Lineal::Lineal(QWidget* parent) : QWidget(parent) {
    // Matches the height of sizeHint, so the ruler never shrinks below its markers.
    setMinimumHeight(26);
    setMouseTracking(false);
}

QSize Lineal::sizeHint() const { return {600, 26}; }

void Lineal::SetzeEinzuege(double erste, double links, double rechts, double breite) {
    erste_ = erste;
    links_ = links;
    rechts_ = rechts;
    // A width of zero or less falls back to 600, so painting and the clamp in mouseMoveEvent
    // always have a positive range.
    breite_ = breite > 0 ? breite : 600;
    update();
}

void Lineal::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.fillRect(QRectF(Rand, 4, breite_, height() - 8), Qt::white);
    p.setPen(Qt::darkGray);
    // A tick every 1/8 inch of the screen, longer at half inch and inch.
    for (int i = 0; Rand + i * 12 <= Rand + breite_; ++i) {
        double x = Rand + i * 12;
        int lang = i % 8 == 0 ? 8 : (i % 4 == 0 ? 5 : 2);
        p.drawLine(QPointF(x, height() / 2.0 - lang / 2.0), QPointF(x, height() / 2.0 + lang / 2.0));
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::lightGray);
    // The upper marker hangs down from the top edge; the lower markers point up from the bottom
    // edge.
    auto dreieck = [&](double x, bool oben) {
        QPolygonF d;
        if (oben) d << QPointF(x - 4, 0) << QPointF(x + 4, 0) << QPointF(x, 7);
        else d << QPointF(x - 4, height() - 1) << QPointF(x + 4, height() - 1) << QPointF(x, height() - 8);
        p.drawPolygon(d);
    };
    dreieck(Rand + erste_, true);
    dreieck(Rand + links_, false);
    // The right indent is stored as a distance from the right end, so its marker sits at breite_ -
    // rechts_.
    dreieck(Rand + breite_ - rechts_, false);
}

// Hit test with a 5-pixel tolerance. The upper half prefers the first-line marker and the lower
// half prefers left, then right. Failing those, first-line or left is taken in either half. The
// right marker is only grabbed in the lower half. Example: a click in the upper half that is 3 px
// from the left marker and far from the first-line marker grabs Links.
void Lineal::mousePressEvent(QMouseEvent* e) {
    double x = e->position().x();
    bool oben = e->position().y() < height() / 2.0;
    auto nah = [&](double m) { return std::abs(x - (Rand + m)) <= 5; };
    if (oben && nah(erste_)) ziehe_ = Marke::Erste;
    else if (!oben && nah(links_)) ziehe_ = Marke::Links;
    else if (!oben && std::abs(x - (Rand + breite_ - rechts_)) <= 5) ziehe_ = Marke::Rechts;
    else if (nah(erste_)) ziehe_ = Marke::Erste;
    else if (nah(links_)) ziehe_ = Marke::Links;
    else ziehe_ = Marke::Keine;
}

void Lineal::mouseMoveEvent(QMouseEvent* e) {
    // Keeps every marker within 0..breite_; dragging past either end pins the marker there.
    double x = std::clamp(e->position().x() - Rand, 0.0, breite_);
    switch (ziehe_) {
        case Marke::Erste: erste_ = x; break;
        case Marke::Links: links_ = x; break;
        case Marke::Rechts: rechts_ = breite_ - x; break;
        // No marker was grabbed: nothing moves and nothing repaints.
        default: return;
    }
    update();
}

void Lineal::mouseReleaseEvent(QMouseEvent* e) {
    // Only a release that ends a drag reports anything. The release position is applied first, so
    // the emitted values are those of the drop point.
    if (ziehe_ == Marke::Keine) return;
    mouseMoveEvent(e);
    ziehe_ = Marke::Keine;
    emit EinzuegeGeaendert(erste_, links_, rechts_);
}

// ---------------------------------------------------------------------------------------
// Window

TMainForm::TMainForm(const std::string& pfad, QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Editor"));
    // A report page wide and most of the screen high; the screen bounds it.
    new Fenstergeometrie(this, "TMainForm", QSize(1000, 900));
    auto* mitte = new QWidget(this);
    auto* layout = new QVBoxLayout(mitte);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Ruler = new Lineal(mitte);
    Ruler->setStatusTip(QStringLiteral("Indents"));
    RichEdit1 = new QTextEdit(mitte);
    RichEdit1->setAcceptRichText(true);
    layout->addWidget(Ruler);
    layout->addWidget(RichEdit1, 1);
    setCentralWidget(mitte);
    // Creates the status bar, so the actions' status tips have a place to show.
    statusBar();

    // Helper for menu actions: owned by the window, with an optional status tip, and connected
    // through Verbinde.
    auto aktion = [this](const char* text, const char* hinweis, auto fn) {
        auto* a = new QAction(QString::fromLatin1(text), this);
        if (hinweis) a->setStatusTip(QString::fromLatin1(hinweis));
        Verbinde(a, &QAction::triggered, this, fn);
        return a;
    };
    FileNewItem = aktion("&New", "New", [this] { FileNew(); });
    FileOpenItem = aktion("&Open...", "Open", [this] { FileOpen(); });
    FileSaveItem = aktion("&Save", "Save", [this] { FileSave(); });
    FileSaveAsItem = aktion("Save &as...", "Save as", [this] { FileSaveAs(); });
    FilePrintItem = aktion("&Print", "Print", [this] { FilePrint(); });
    FileExitItem = aktion("E&xit", "Exit", [this] { close(); });
    EditUndoItem = aktion("&Undo", "Undo", [this] { RichEdit1->undo(); });
    EditCutItem = aktion("Cu&t", "Cut", [this] { RichEdit1->cut(); });
    EditCopyItem = aktion("&Copy", "Copy", [this] { RichEdit1->copy(); });
    EditPasteItem = aktion("&Paste", "Paste", [this] { RichEdit1->paste(); });
    miEditFont = aktion("&Font...", "Font", [this] {
        bool ok = false;
        // Cancelling the font dialog changes nothing.
        QFont f = QFontDialog::getFont(&ok, RichEdit1->currentFont(), this);
        if (!ok) return;
        QTextCharFormat cf;
        cf.setFont(f);
        ZeichenAnwenden(cf);
    });
    FileNewItem->setShortcut(QKeySequence::New);
    FileOpenItem->setShortcut(QKeySequence::Open);
    FileSaveItem->setShortcut(QKeySequence::Save);
    FilePrintItem->setShortcut(QKeySequence::Print);
    EditUndoItem->setShortcut(QKeySequence::Undo);
    EditCutItem->setShortcut(QKeySequence::Cut);
    EditCopyItem->setShortcut(QKeySequence::Copy);
    EditPasteItem->setShortcut(QKeySequence::Paste);

    QMenu* datei = menuBar()->addMenu(QStringLiteral("&File"));
    datei->addAction(FileNewItem);
    datei->addAction(FileOpenItem);
    datei->addAction(FileSaveItem);
    datei->addAction(FileSaveAsItem);
    datei->addSeparator();
    datei->addAction(FilePrintItem);
    datei->addSeparator();
    datei->addAction(FileExitItem);
    QMenu* bearbeiten = menuBar()->addMenu(QStringLiteral("&Edit"));
    bearbeiten->addAction(EditUndoItem);
    bearbeiten->addSeparator();
    bearbeiten->addAction(EditCutItem);
    bearbeiten->addAction(EditCopyItem);
    bearbeiten->addAction(EditPasteItem);
    bearbeiten->addSeparator();
    bearbeiten->addAction(miEditFont);

    // Helper for checkable toolbar actions; triggered passes the new check state to fn.
    auto umschalter = [this](const char* text, const char* hinweis, auto fn) {
        auto* a = new QAction(QString::fromLatin1(text), this);
        a->setCheckable(true);
        a->setStatusTip(QString::fromLatin1(hinweis));
        a->setToolTip(QString::fromLatin1(hinweis));
        Verbinde(a, &QAction::triggered, this, fn);
        return a;
    };
    BoldButton = umschalter("B", "Bold", [this](bool an) {
        QTextCharFormat f;
        f.setFontWeight(an ? QFont::Bold : QFont::Normal);
        ZeichenAnwenden(f);
    });
    ItalicButton = umschalter("I", "Italic", [this](bool an) {
        QTextCharFormat f;
        f.setFontItalic(an);
        ZeichenAnwenden(f);
    });
    UnderlineButton = umschalter("U", "Underline", [this](bool an) {
        QTextCharFormat f;
        f.setFontUnderline(an);
        ZeichenAnwenden(f);
    });
    {
        QFont f = BoldButton->font();
        f.setBold(true);
        BoldButton->setFont(f);
        f = ItalicButton->font();
        f.setItalic(true);
        ItalicButton->setFont(f);
        f = UnderlineButton->font();
        f.setUnderline(true);
        UnderlineButton->setFont(f);
    }
    // The alignment toggles ignore their check state. Ausrichten ends in AuswahlAnzeigen, which
    // re-derives all three checks from the paragraph.
    LeftAlign = umschalter("Left", "Left align", [this] { Ausrichten(Qt::AlignLeft); });
    CenterAlign = umschalter("Center", "Center align", [this] { Ausrichten(Qt::AlignHCenter); });
    RightAlign = umschalter("Right", "Right align", [this] { Ausrichten(Qt::AlignRight); });
    BulletsButton = umschalter("Bullets", "Bullets", [this](bool an) { Aufzaehlung(an); });

    FontName = new QFontComboBox(this);
    FontName->setStatusTip(QStringLiteral("Font"));
    FontSize = new QSpinBox(this);
    // Point sizes 4 to 200; the default of 12 matches the typewriter face chosen below.
    FontSize->setRange(4, 200);
    FontSize->setValue(12);
    FontSize->setStatusTip(QStringLiteral("Font size"));
    Verbinde(FontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        // Set while AuswahlAnzeigen shows the cursor's format. Without this check, merely showing
        // a format would apply it to the word under the cursor.
        if (aktualisiere_) return;
        QTextCharFormat cf;
        cf.setFontFamilies(QStringList{f.family()});
        ZeichenAnwenden(cf);
    });
    Verbinde(FontSize, &QSpinBox::valueChanged, this, [this](int n) {
        if (aktualisiere_) return;
        QTextCharFormat cf;
        cf.setFontPointSize(n);
        ZeichenAnwenden(cf);
    });

    QToolBar* leiste = addToolBar(QStringLiteral("Tools"));
    leiste->setMovable(false);
    // Toolbar entries are separate actions that trigger the menu actions. The shortcuts therefore
    // exist only once, on the menu actions.
    auto knopf = [&](QAction* a, const char* text, const char* hinweis) {
        auto* k = new QAction(QString::fromLatin1(text), this);
        k->setStatusTip(QString::fromLatin1(hinweis));
        k->setToolTip(QString::fromLatin1(hinweis));
        connect(k, &QAction::triggered, a, &QAction::trigger);
        leiste->addAction(k);
    };
    knopf(FileNewItem, "New", "New");
    knopf(FileOpenItem, "Open", "Open");
    knopf(FileSaveItem, "Save", "Save");
    knopf(FilePrintItem, "Print", "Print");
    leiste->addSeparator();
    knopf(EditUndoItem, "Undo", "Undo");
    knopf(EditCutItem, "Cut", "Cut");
    knopf(EditCopyItem, "Copy", "Copy");
    knopf(EditPasteItem, "Paste", "Paste");
    leiste->addSeparator();
    leiste->addWidget(FontName);
    leiste->addWidget(FontSize);
    leiste->addSeparator();
    leiste->addAction(BoldButton);
    leiste->addAction(ItalicButton);
    leiste->addAction(UnderlineButton);
    leiste->addSeparator();
    leiste->addAction(LeftAlign);
    leiste->addAction(CenterAlign);
    leiste->addAction(RightAlign);
    leiste->addSeparator();
    leiste->addAction(BulletsButton);

    // Both signals are needed: moving the cursor, and a format change at an unmoved cursor.
    Verbinde(RichEdit1, &QTextEdit::cursorPositionChanged, this, [this] { AuswahlAnzeigen(); });
    Verbinde(RichEdit1, &QTextEdit::currentCharFormatChanged, this, [this] { AuswahlAnzeigen(); });
    // The title gains or loses its " *" whenever the modified flag flips.
    Verbinde(RichEdit1->document(), &QTextDocument::modificationChanged, this, [this] { Titel(); });
    // Resizes of the viewport reach eventFilter, which recomputes the ruler width.
    RichEdit1->viewport()->installEventFilter(this);  // the ruler follows the text width
    Verbinde(Ruler, &Lineal::EinzuegeGeaendert, this,
            [this](double e, double l, double r) { EinzuegeAnwenden(e, l, r); });

    // Typing into an empty document starts in a typewriter face, as office programs used to.
    for (const QString& f : QFontDatabase::families()) {
        if (f.contains(QStringLiteral("Courier"), Qt::CaseInsensitive)) {
            QTextCharFormat cf;
            cf.setFontFamilies(QStringList{f});
            cf.setFontPointSize(12);
            RichEdit1->setCurrentCharFormat(cf);
            break;
        }
    }
    name_ = kUnbenannt;
    if (!pfad.empty()) {
        Laden(pfad);
        // With the name cleared, Save goes to Save As with the program folder as its suggestion. A
        // shown report is therefore never written over silently.
        name_.clear();  // a shown report has no name of its own until it is saved
    }
    Titel();
    AuswahlAnzeigen();
}

void TMainForm::Titel() {
    // Only the file-name part appears in the title.
    QString n = name_.empty() ? QString() : QString::fromLocal8Bit(std::filesystem::path(name_).filename().string().c_str());
    QString t = QStringLiteral("Editor");
    if (!n.isEmpty()) t += QStringLiteral(" - ") + n;
    if (Geaendert()) t += QStringLiteral(" *");
    setWindowTitle(t);
}

bool TMainForm::Geaendert() const { return RichEdit1->document()->isModified(); }

bool TMainForm::Laden(const std::string& pfad) {
    try {
        Bytes b = LiesDateiBytes(pfad);
        RtfDokument d = LiesRtf(std::string(b.begin(), b.end()));
        RtfInTextDokument(d, *RichEdit1->document());
        // A table reads across: its own tab stops, and no wrapping of its rows.
        bool tabelle = d.klartext && SetzeTabellenTabs(*RichEdit1->document());
        // Also resets wrapping to widget width for a file without a table, so a non-table file is
        // not left unwrapped.
        RichEdit1->setLineWrapMode(tabelle ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
        // Starts from a default record, so only the page fields of the loaded document are kept.
        seite_ = RtfDokument{};
        seite_.papierBreite = d.papierBreite;
        seite_.papierHoehe = d.papierHoehe;
        seite_.randLinks = d.randLinks;
        seite_.randRechts = d.randRechts;
        seite_.randOben = d.randOben;
        seite_.randUnten = d.randUnten;
        // Filling the document counts as an edit; clearing the flag here keeps the title unstarred
        // and keeps DarfVerwerfen from asking.
        RichEdit1->document()->setModified(false);
        RichEdit1->moveCursor(QTextCursor::Start);
        Titel();
        return true;
    } catch (const Fehler& f) {
        RichEdit1->clear();
        RichEdit1->document()->setModified(false);
        ZeigeFehler(f.what());
        return false;
    }
}

void TMainForm::Speichern(const std::string& pfad) {
    std::string endung = std::filesystem::path(pfad).extension().string();
    // The extension is lower-cased, so "REPORT.TXT" is saved as plain text too.
    for (auto& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (endung == ".txt") {
        // A table stays a table for the spreadsheet: plain text, one line per paragraph.
        QString t = RichEdit1->document()->toPlainText();
        // Soft line breaks become newlines, so they end lines too. Each line is converted to
        // Windows-1252 and ended with CRLF. Example: paragraphs "a\tb" and "c" give
        // "a\tb\r\nc\r\n".
        t.replace(QChar(QChar::LineSeparator), QStringLiteral("\n"));
        std::string inhalt;
        for (const QString& z : t.split('\n')) inhalt += ZuCp1252(z) + "\r\n";
        SchreibeDateiSicher(pfad, inhalt);
        RichEdit1->document()->setModified(false);
        Titel();
        return;
    }
    // Any other extension is saved as RTF, carrying the page size and margins of the loaded
    // document (defaults after New).
    RtfDokument d = TextDokumentInRtf(*RichEdit1->document());
    d.papierBreite = seite_.papierBreite;
    d.papierHoehe = seite_.papierHoehe;
    d.randLinks = seite_.randLinks;
    d.randRechts = seite_.randRechts;
    d.randOben = seite_.randOben;
    d.randUnten = seite_.randUnten;
    SchreibeDateiSicher(pfad, SchreibeRtf(d));
    // Reached only when the write did not throw, so a failed save leaves the document marked as
    // changed.
    RichEdit1->document()->setModified(false);
    Titel();
}

// Yes saves through FileSave, which may open Save As. Cancelling that dialog returns false, and
// the discard is called off as well.
bool TMainForm::DarfVerwerfen() {
    if (!Geaendert()) return true;
    std::string n = name_.empty() ? std::string(kUnbenannt) : std::filesystem::path(name_).filename().string();
    Knopf k = FrageJaNeinAbbrechen("Save changes to " + n + "?");
    if (k == Knopf::Abbrechen) return false;
    if (k == Knopf::Ja) return FileSave();
    return true;
}

void TMainForm::FileNew() {
    if (!DarfVerwerfen()) return;
    // The current character format survives the clear, so typing in the new document continues in
    // the same font.
    QTextCharFormat cf = RichEdit1->currentCharFormat();
    RichEdit1->clear();
    RichEdit1->setCurrentCharFormat(cf);
    seite_ = RtfDokument{};
    name_ = kUnbenannt;
    RichEdit1->document()->setModified(false);
    Titel();
}

void TMainForm::FileOpen() {
    if (!DarfVerwerfen()) return;
    auto pfad = Dlg().DateiOeffnen("Open", Programmordner, kFilter);
    if (!pfad) return;
    // The name changes only on a successful load. A failed load leaves an empty editor.
    if (Laden(*pfad)) name_ = *pfad;
    Titel();
}

bool TMainForm::FileSave() {
    // Both an empty name and "Untitled" mean the document has no file yet.
    if (name_.empty() || name_ == kUnbenannt) return FileSaveAs();
    Speichern(name_);
    return true;
}

bool TMainForm::FileSaveAs() {
    // Suggests the program folder for a document without a file, and otherwise its current path.
    std::string vorschlag = name_.empty() || name_ == kUnbenannt ? Programmordner : name_;
    auto pfad = Dlg().DateiSpeichern("Save as", vorschlag, kFilter);
    if (!pfad) return false;
    std::string p = *pfad;
    // A name without an extension gets ".rtf". An explicit ".txt" makes Speichern write plain
    // text.
    if (std::filesystem::path(p).extension().empty()) p += ".rtf";
    if (DateiExistiert(p)) {
        Knopf k = FrageJaNeinAbbrechen("OK to overwrite " + p);
        // Any answer but Yes aborts with false, which DarfVerwerfen treats as a cancel.
        if (k != Knopf::Ja) return false;
    }
    Speichern(p);
    // Set only after Speichern returned; if it throws, the old name stays.
    name_ = p;
    Titel();
    return true;
}

void TMainForm::FilePrint() {
    QPrinter drucker(QPrinter::HighResolution);
    std::string titel = name_.empty() ? std::string(kUnbenannt) : name_;
    if (!Dlg().DruckenMit(drucker, "Print")) return;
    // The document name is given to the printer only after the print dialog was accepted.
    drucker.setDocName(QString::fromLocal8Bit(titel.c_str()));
    // Prints the whole document, paginated by QTextDocument for the chosen printer.
    RichEdit1->document()->print(&drucker);
}

void TMainForm::closeEvent(QCloseEvent* e) {
    if (!DarfVerwerfen()) {
        // Ignoring the event keeps the window open with its edits.
        e->ignore();
        return;
    }
    e->accept();
}

bool TMainForm::eventFilter(QObject* o, QEvent* e) {
    // Only viewport resizes matter here; every event is still passed on to the base class.
    if (o == RichEdit1->viewport() && e->type() == QEvent::Resize) AuswahlAnzeigen();
    return QMainWindow::eventFilter(o, e);
}

void TMainForm::ZeichenAnwenden(const QTextCharFormat& f) {
    QTextCursor c = RichEdit1->textCursor();
    // Without a selection, the word under the cursor takes the format. mergeCurrentCharFormat also
    // sets it for further typing, and the focus returns from the toolbar to the text.
    if (!c.hasSelection()) c.select(QTextCursor::WordUnderCursor);
    c.mergeCharFormat(f);
    RichEdit1->mergeCurrentCharFormat(f);
    RichEdit1->setFocus();
}

void TMainForm::Ausrichten(Qt::Alignment a) {
    RichEdit1->setAlignment(a);
    AuswahlAnzeigen();
}

// On: the cursor's paragraph becomes a disc list, unless it already is in a list. Off: only the
// cursor's paragraph leaves its list. Its block indent is set to 0 so it returns to the margin.
void TMainForm::Aufzaehlung(bool an) {
    QTextCursor c = RichEdit1->textCursor();
    QTextList* liste = c.currentList();
    if (an && !liste) {
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListDisc);
        c.createList(lf);
    } else if (!an && liste) {
        QTextBlock b = c.block();
        liste->remove(b);
        QTextBlockFormat bf = c.blockFormat();
        bf.setIndent(0);
        c.setBlockFormat(bf);
    }
    AuswahlAnzeigen();
}

void TMainForm::EinzuegeAnwenden(double erste, double links, double rechts) {
    QTextCursor c = RichEdit1->textCursor();
    QTextBlockFormat bf;
    bf.setLeftMargin(links);
    // The ruler gives the first line as an absolute position, while Qt's text indent is relative
    // to the left margin. Example: first 30, left 50 gives an indent of -20, a hanging first line.
    bf.setTextIndent(erste - links);
    bf.setRightMargin(rechts);
    // The merge changes only the margins and indent of the cursor's or selection's paragraphs.
    c.mergeBlockFormat(bf);
    AuswahlAnzeigen();
}

void TMainForm::AuswahlAnzeigen() {
    aktualisiere_ = true;
    QTextCharFormat f = RichEdit1->currentCharFormat();
    // DemiBold and heavier count as bold.
    BoldButton->setChecked(f.fontWeight() >= QFont::DemiBold);
    ItalicButton->setChecked(f.fontItalic());
    UnderlineButton->setChecked(f.fontUnderline());
    QStringList fam = f.fontFamilies().toStringList();
    // The font and size widgets change only when the format names a family or size; otherwise they
    // keep their last value.
    if (!fam.isEmpty()) FontName->setCurrentFont(QFont(fam.first()));
    // Rounds to the nearest point: 10.5 shows as 11.
    if (f.fontPointSize() > 0) FontSize->setValue(static_cast<int>(f.fontPointSize() + 0.5));
    QTextBlockFormat bf = RichEdit1->textCursor().blockFormat();
    Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    LeftAlign->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
    CenterAlign->setChecked((a & Qt::AlignHCenter) != 0);
    RightAlign->setChecked((a & Qt::AlignRight) != 0);
    BulletsButton->setChecked(RichEdit1->textCursor().currentList() != nullptr);
    // The usable text width is the viewport minus the document margin on both sides. Example: an
    // 800-pixel viewport with a margin of 4 gives 792.
    double breite = RichEdit1->viewport()->width() - 2 * RichEdit1->document()->documentMargin();
    // The first-line marker is leftMargin + textIndent, the inverse of EinzuegeAnwenden.
    Ruler->SetzeEinzuege(bf.leftMargin() + bf.textIndent(), bf.leftMargin(), bf.rightMargin(), breite);
    aktualisiere_ = false;
}

bool SetzeTabellenTabs(QTextDocument& dokument) {
    // The font of the row's first fragment; an empty block falls back to the block's character
    // format.
    auto schrift = [](const QTextBlock& b) {
        QTextBlock::iterator it = b.begin();
        return it.atEnd() ? b.charFormat().font() : it.fragment().charFormat().font();
    };
    std::vector<double> breite;
    double abstand = 0;
    for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next()) {
        const QStringList zellen = b.text().split(QLatin1Char('\t'));
        // Lines with no TAB neither add column widths nor change the gap.
        if (zellen.size() < 2) continue;
        // Measures on the layout's paint device when there is one, so the widths are in the
        // editor's units.
        QFontMetricsF fm(schrift(b), dokument.documentLayout() ? dokument.documentLayout()->paintDevice() : nullptr);
        // The gap between columns is twice the widest average character width over all table rows.
        abstand = std::max(abstand, 2 * fm.averageCharWidth());
        // The last cell of a row needs no stop after it.
        for (qsizetype i = 0; i + 1 < zellen.size(); ++i) {
            if (breite.size() <= static_cast<size_t>(i)) breite.resize(static_cast<size_t>(i) + 1, 0);
            breite[static_cast<size_t>(i)] = std::max(breite[static_cast<size_t>(i)], fm.horizontalAdvance(zellen[i]));
        }
    }
    if (breite.empty()) return false;
    QList<QTextOption::Tab> stopps;
    // The stops accumulate. Example: column widths 80 and 120 with a gap of 10 give stops at 90
    // and 220.
    double x = 0;
    for (double b : breite) {
        x += b + abstand;
        stopps.append(QTextOption::Tab(x, QTextOption::LeftTab));
    }
    // Every paragraph gets the stops, lines without TABs included. A single edit block makes it
    // one undo step.
    QTextCursor c(&dokument);
    c.beginEditBlock();
    for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next()) {
        c.setPosition(b.position());
        QTextBlockFormat bf = b.blockFormat();
        bf.setTabPositions(stopps);
        c.setBlockFormat(bf);
    }
    c.endEditBlock();
    return true;
}

TMainForm* ZeigeEditor(const std::string& pfad) {
    auto* f = new TMainForm(pfad);
    // The window deletes itself once a close is accepted; the returned pointer is then no longer
    // valid.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    return f;
}

namespace {
// Reports and tables that no outside program shows come here.
const bool editorEingetragen = [] {
    // Runs during static initialization, so the editor is registered before any report is shown.
    SetzeEingebautenEditor([](const std::string& pfad) { ZeigeEditor(pfad); });
    return true;
}();
}  // namespace

}  // namespace kestrum
