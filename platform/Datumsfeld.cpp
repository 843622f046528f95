#include "platform/Datumsfeld.h"

#include "platform/Cp1252.h"
#include "platform/Dialoge.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace kestrum {

QDate AlsQDate(const Kalenderdatum& d) { return QDate(d.jahr, d.monat, d.tag); }
Kalenderdatum AlsKalenderdatum(const QDate& d) { return {d.year(), d.month(), d.day()}; }

QString Datumsanzeigeformat(const std::string& ordnung, const std::string& trenner) {
    const QString t = VonCp1252(trenner);
    if (ordnung == "mdy") return "MM" + t + "dd" + t + "yyyy";
    if (ordnung == "ymd") return "yyyy" + t + "MM" + t + "dd";
    return "dd" + t + "MM" + t + "yyyy";
}

Datumsfeld::Datumsfeld(const std::string& ordnung, const std::string& trenner, QWidget* parent)
    : QDateEdit(parent), ordnung_(ordnung == "mdy" || ordnung == "ymd" ? ordnung : std::string("dmy")),
      trenner_(VonCp1252(trenner)) {
    setCalendarPopup(true);
    setDisplayFormat(Datumsanzeigeformat(ordnung_, trenner));
    setMinimumDate(QDate(100, 1, 1));  // the earliest Qt shows
    setDate(QDate::currentDate());
    // A grid gives its editor the width of the cell; the whole date must still show.
    setMinimumWidth(sizeHint().width());
    ZumErstenTeil();
    connect(this, &QDateEdit::dateChanged, this, [this](QDate) {
        ohneDatum_ = false;
        DatumGeaendert(Datumstext());
    });
    lineEdit()->installEventFilter(this);
}

QString Datumsfeld::Datumstext() const { return VonCp1252(DatumAlsText(AlsKalenderdatum(date()))); }

void Datumsfeld::SetDatumstext(const QString& text) {
    const QSignalBlocker ruhe(this);
    Beende();
    const std::optional<Kalenderdatum> d = LiesDatum(ZuCp1252(text));
    const QDate neu = d ? AlsQDate(*d) : QDate::currentDate();
    if (neu == date()) ZeigeGehaltenes();
    else setDate(neu);
    ohneDatum_ = !d;
    ZumErstenTeil();
}

bool Datumsfeld::UebernimmGetippt() {
    if (!tippt_) return true;
    const QString text = Gelesen();
    // The message quotes what was typed: digits typed at one go as they were, not as the parts
    // split them ("2505031", never "2505-03-1").
    const QString getippt = nurZiffern_ && !ziffern_.isEmpty() ? ziffern_ : text;
    const int teil = teil_;
    Beende();
    const std::optional<Kalenderdatum> d = zuViel_ ? std::nullopt : LiesDatum(ZuCp1252(text));
    const QDate neu = d ? AlsQDate(*d) : QDate();
    if (neu.isValid() && neu >= minimumDate() && neu <= maximumDate()) {
        if (neu != date()) setDate(neu);
        // Over a cell without a date the picker shows today: today typed is still a date written.
        else if (ohneDatum_) {
            ohneDatum_ = false;
            DatumGeaendert(Datumstext());
        }
        ZeigeGehaltenes();  // "5.9.2025" typed over the same date shows as the date
        setSelectedSection(sectionAt(teil));
        return true;
    }
    ZeigeGehaltenes();
    setSelectedSection(sectionAt(teil));
    ZeigeFehler(KeinDatumMeldung(ZuCp1252(getippt)));
    if (BeiAblehnung) BeiAblehnung();
    return false;
}

QValidator::State Datumsfeld::validate(QString& input, int& pos) const {
    if (tippt_) return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void Datumsfeld::fixup(QString& input) const {
    if (!tippt_) QDateEdit::fixup(input);
}

void Datumsfeld::stepBy(int steps) {
    // The arrow keys and the wheel step from the date typed.
    if (!UebernimmGetippt()) return;
    QDateEdit::stepBy(steps);
}

void Datumsfeld::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    const bool mitTaste = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    const QString t = e->text();
    if (!isReadOnly() && !mitTaste) {
        if (t.size() == 1 && t[0].isPrint()) {
            Tippe(t[0]);
            return;
        }
        if (k == Qt::Key_Backspace || k == Qt::Key_Delete) {
            Loesche();
            return;
        }
    }
    if (tippt_) {
        switch (k) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return;
        case Qt::Key_Escape:
            Beende();
            ZeigeGehaltenes();
            setSelectedSection(sectionAt(teil_));
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (mitTaste) break;
            GeheZu(k == Qt::Key_Left ? teil_ - 1 : k == Qt::Key_Right ? teil_ + 1 : k == Qt::Key_Home ? 0 : 2);
            return;
        default:
            break;
        }
        if (!UebernimmGetippt()) return;
    }
    QDateEdit::keyPressEvent(e);
}

void Datumsfeld::mousePressEvent(QMouseEvent* e) {
    // The calendar opens on the date typed.
    if (!UebernimmGetippt()) {
        e->accept();
        return;
    }
    QDateEdit::mousePressEvent(e);
}

void Datumsfeld::showEvent(QShowEvent* e) {
    // In a grid the delegate filters the editor's keys and closes it on Enter or Tab before the
    // editor sees them; this filter, installed after the delegate's, runs first.
    installEventFilter(this);
    QDateEdit::showEvent(e);
}

bool Datumsfeld::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type art = e->type();
    if (o == this) {
        if (art == QEvent::FocusOut) {
            UebernimmGetippt();
        } else if (art == QEvent::KeyPress && tippt_) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab) &&
                !UebernimmGetippt())
                return true;  // refused: the typing goes on in the field
        } else if (art == QEvent::Hide && tippt_) {
            Beende();  // closed without Enter or leaving (Esc in a grid): the date held stays
            ZeigeGehaltenes();
        }
    } else if (o == lineEdit()) {
        // Only mouse events are cast: the line edit gets every other kind through here too.
        const auto maus = [e] { return static_cast<QMouseEvent*>(e); };
        switch (art) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // While typing, a click picks the part typing goes on in; Qt would read the text.
            if (tippt_) {
                if (maus()->button() == Qt::LeftButton)
                    GeheZu(TeilBei(lineEdit()->cursorPositionAt(maus()->position().toPoint())));
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (tippt_) return true;
            break;
        case QEvent::MouseButtonRelease:
            if (tippt_) return true;
            // The part clicked is selected: what is typed next replaces it.
            if (maus()->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()) setSelectedSection(currentSection());
            break;
        default:
            break;
        }
    } else if (tippt_ && art == QEvent::MouseButtonPress && o->isWidgetType()) {
        // A click elsewhere ends the typing, also on a button that takes no focus.
        auto* w = static_cast<QWidget*>(o);
        if (w != this && !isAncestorOf(w)) UebernimmGetippt();
    }
    return QDateEdit::eventFilter(o, e);
}

// ---- Typing ----------------------------------------------------------------------------------

void Datumsfeld::Beginne() {
    const QDate d = date();
    for (int i = 0; i < 3; ++i) {
        const char art = ordnung_[static_cast<size_t>(i)];
        const int wert = art == 'd' ? d.day() : art == 'm' ? d.month() : d.year();
        teile_[i] = QString::number(wert).rightJustified(Stellen(i), u'0');
    }
    const bool alles = lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text();
    teil_ = alles ? 0 : std::clamp(currentSectionIndex(), 0, 2);
    frisch_ = true;
    weitergerueckt_ = false;
    ziffern_.clear();
    nurZiffern_ = teil_ == 0;
    zuViel_ = false;
    tippt_ = true;
    qApp->installEventFilter(this);
}

void Datumsfeld::Beende() {
    if (!tippt_) return;
    tippt_ = false;
    qApp->removeEventFilter(this);
}

void Datumsfeld::Tippe(QChar c) {
    if (!tippt_) Beginne();
    if (c >= u'0' && c <= u'9') {
        if (nurZiffern_) ziffern_ += c;
        if (frisch_) {
            teile_[teil_].clear();
            frisch_ = false;
        }
        if (teile_[teil_].size() < Stellen(teil_)) teile_[teil_] += c;
        else zuViel_ = true;  // a digit with no room: what was typed is no date
        weitergerueckt_ = false;
        if (teil_ < 2 && Vollstaendig(teil_)) {
            ++teil_;
            frisch_ = true;
            weitergerueckt_ = true;
        }
    } else {
        // Any mark moves on, but not right after the digits that already did.
        nurZiffern_ = false;
        if (!weitergerueckt_ && teil_ < 2) {
            ++teil_;
            frisch_ = true;
        }
        weitergerueckt_ = false;
    }
    Zeige();
}

void Datumsfeld::Loesche() {
    if (!tippt_) Beginne();
    nurZiffern_ = false;
    zuViel_ = false;  // what is shown is what is typed again
    if (frisch_) {
        teile_[teil_].clear();
    } else if (!teile_[teil_].isEmpty()) {
        teile_[teil_].chop(1);
    } else if (teil_ > 0) {
        --teil_;
        teile_[teil_].chop(1);
    }
    frisch_ = false;
    weitergerueckt_ = false;
    Zeige();
}

void Datumsfeld::GeheZu(int teil) {
    nurZiffern_ = false;
    teil_ = std::clamp(teil, 0, 2);
    frisch_ = true;
    weitergerueckt_ = false;
    Zeige();
}

void Datumsfeld::Zeige() {
    const QSignalBlocker ruhe(lineEdit());  // Qt would read the text as its date
    lineEdit()->setText(Getippt());
    int anfang = 0;
    for (int i = 0; i < teil_; ++i) anfang += static_cast<int>(teile_[i].size() + trenner_.size());
    const int laenge = static_cast<int>(teile_[teil_].size());
    if (frisch_ && laenge > 0) lineEdit()->setSelection(anfang, laenge);
    else lineEdit()->setCursorPosition(anfang + laenge);
}

void Datumsfeld::ZeigeGehaltenes() {
    const QSignalBlocker ruhe(lineEdit());
    lineEdit()->setText(textFromDateTime(dateTime()));
}

QString Datumsfeld::Getippt() const { return teile_[0] + trenner_ + teile_[1] + trenner_ + teile_[2]; }

QString Datumsfeld::Gelesen() const {
    // Six digits typed at one go with the year first are a year of two digits, month and day, as
    // the survey grid reads them: the year part alone would take four of them (250531 as 2505-3-1).
    if (nurZiffern_ && ordnung_ == "ymd" && ziffern_.size() == 6)
        return ziffern_.left(2) + trenner_ + ziffern_.mid(2, 2) + trenner_ + ziffern_.mid(4, 2);
    return Getippt();
}

int Datumsfeld::Stellen(int teil) const { return ordnung_[static_cast<size_t>(teil)] == 'y' ? 4 : 2; }

// A part is complete with all its digits, or when no further digit could follow: a day from 4,
// a month from 2.
bool Datumsfeld::Vollstaendig(int teil) const {
    const QString& s = teile_[teil];
    if (s.size() >= Stellen(teil)) return true;
    const char art = ordnung_[static_cast<size_t>(teil)];
    if (s.size() != 1 || art == 'y') return false;
    return art == 'd' ? s[0] > u'3' : s[0] > u'1';
}

int Datumsfeld::TeilBei(int position) const {
    int ende = 0;
    for (int i = 0; i < 2; ++i) {
        ende += static_cast<int>(teile_[i].size());
        if (position <= ende) return i;
        ende += static_cast<int>(trenner_.size());
    }
    return 2;
}

void Datumsfeld::ZumErstenTeil() {
    setCurrentSectionIndex(0);
    setSelectedSection(sectionAt(0));
}

}  // namespace kestrum
