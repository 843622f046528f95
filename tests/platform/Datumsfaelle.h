#pragma once
// Dates typed whole into the date pickers of the windows, and the keys and clicks of a user:
// the child window's and the survey's pickers are driven through the same cases.
#include "platform/Datum.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace kestrum::test {

// The date orders the settings allow, each with a separator of its own.
struct Datumsordnung {
    const char *ordnung, *trenner;
};
inline constexpr Datumsordnung Datumsordnungen[] = {{"dmy", "."}, {"mdy", "/"}, {"ymd", "-"}};

// Dates a picker held before: in months of 28, 29, 30 and 31 days.
inline constexpr Kalenderdatum Startdaten[] = {
    {2024, 2, 28}, {2023, 2, 28}, {2018, 2, 1}, {2024, 2, 29}, {2024, 4, 30}, {2026, 12, 16}};
// Dates typed whose day some start month lacks.
inline constexpr Kalenderdatum GetippteDaten[] = {{2024, 3, 31}, {2024, 5, 31}, {2019, 3, 30}, {2023, 9, 29},
                                                  {2019, 1, 30}, {2025, 12, 31}, {2024, 2, 29}};
// Texts of the date form that are no date: day, month and year as typed.
struct Datumsteile {
    int tag, monat, jahr;
};
inline constexpr Datumsteile KeineDaten[] = {{31, 2, 2024}, {29, 2, 2023}, {31, 4, 2024}, {0, 5, 2024}, {32, 1, 2024}};

// The text typed: the parts in the order, day and month with two digits, the year with four.
inline std::string Datumstext(const Datumsteile& d, const std::string& ordnung, const std::string& trenner) {
    auto zwei = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    std::string s;
    for (size_t i = 0; i < ordnung.size(); ++i) {
        if (i > 0) s += trenner;
        s += ordnung[i] == 'd' ? zwei(d.tag) : ordnung[i] == 'm' ? zwei(d.monat) : std::to_string(d.jahr);
    }
    return s;
}
inline std::string Datumstext(const Kalenderdatum& d, const std::string& ordnung, const std::string& trenner) {
    return Datumstext(Datumsteile{d.tag, d.monat, d.jahr}, ordnung, trenner);
}

// Compact forms of a date typed whole: the parts in the order with a year of two or of four
// digits, with or without the separators.
struct KompakteForm {
    bool vierstelligesJahr, mitTrenner;
};
inline constexpr KompakteForm KompakteFormen[] = {{false, false}, {true, false}, {false, true}, {true, true}};
inline constexpr Kalenderdatum KompakteDaten[] = {{2025, 5, 31}, {1999, 12, 31}, {2024, 1, 15}, {2005, 10, 3}};
inline std::string KompakterText(const Kalenderdatum& d, const std::string& ordnung, const std::string& trenner,
                                 const KompakteForm& f) {
    auto zwei = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    std::string s;
    for (size_t i = 0; i < ordnung.size(); ++i) {
        if (i > 0 && f.mitTrenner) s += trenner;
        s += ordnung[i] == 'd' ? zwei(d.tag) : ordnung[i] == 'm' ? zwei(d.monat)
             : f.vierstelligesJahr ? std::to_string(d.jahr) : zwei(d.jahr % 100);
    }
    return s;
}
// Dates beyond the years a two-digit year can name (up to next year): refused, as the compact
// "250531" once read in the year-first order (2505-03-01).
inline std::string SpaeterText(const std::string& ordnung, const std::string& trenner) {
    return Datumstext(Datumsteile{1, 3, 2505}, ordnung, trenner);
}

// A key as the window system gives it to the widget that has the focus.
inline void Taste(QWidget* w, int key, const QString& text = {}) {
    QWidget* ziel = w->focusProxy() ? w->focusProxy() : w;
    QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(ziel, &ev);
}
inline void Tippe(QWidget* w, const std::string& text) {
    for (char c : text) Taste(w, Qt::Key_unknown, QString(QChar::fromLatin1(c)));
}

// A click between the first two characters of part `teil` (0..2) of the text: the focus comes
// with it as a click brings it, then the press and the release.
inline void KlickeInTeil(QLineEdit* text, int teil, const QString& trenner) {
    int position = 0;
    for (int i = 0; i < teil; ++i) position = static_cast<int>(text->text().indexOf(trenner, position)) + trenner.size();
    const int ziel = position + 1;
    QPoint wo(-1, text->height() / 2);
    for (int x = 0; x < text->width() && wo.x() < 0; ++x)
        if (text->cursorPositionAt(QPoint(x, wo.y())) == ziel) wo.setX(x);
    if (wo.x() < 0) ADD_FAILURE() << "no place in " << text->text().toStdString() << " for part " << teil;
    text->setFocus(Qt::MouseFocusReason);
    QMouseEvent drueck(QEvent::MouseButtonPress, wo, text->mapToGlobal(wo), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(text, &drueck);
    QMouseEvent los(QEvent::MouseButtonRelease, wo, text->mapToGlobal(wo), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(text, &los);
}

}  // namespace kestrum::test
