#pragma once
// Tables of the data model are 1-based (food, nutrient, group and text numbers) with a
// declared range; an index outside it throws the range error instead of reading past the end.
#include "platform/Fehler.h"
#include <array>
#include <string>

namespace kestrum {

template <typename T, int Von, int Bis>
class Feld {
    static_assert(Bis >= Von);
public:
    static constexpr int von = Von;
    static constexpr int bis = Bis;
    static constexpr int groesse = Bis - Von + 1;

    T& operator[](int i) { pruefe(i); return daten_[static_cast<size_t>(i - Von)]; }
    const T& operator[](int i) const { pruefe(i); return daten_[static_cast<size_t>(i - Von)]; }
    void fuellen(const T& wert) { daten_.fill(wert); }
    auto begin() { return daten_.begin(); }
    auto end() { return daten_.end(); }
    auto begin() const { return daten_.begin(); }
    auto end() const { return daten_.end(); }
    T* data() { return daten_.data(); }
    const T* data() const { return daten_.data(); }

private:
    static void pruefe(int i) {
        if (i < Von || i > Bis)
            throw BereichsFehler("Range check error: index " + std::to_string(i) + " outside " +
                                 std::to_string(Von) + ".." + std::to_string(Bis));
    }
    std::array<T, static_cast<size_t>(Bis - Von + 1)> daten_{};
};

}  // namespace kestrum
