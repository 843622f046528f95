#pragma once
// Every module that owns globals registers how to put them back to their start values;
// tests call ResetGlobalState() so that one test cannot leak state into the next.
//
// A global's start value is written once, where the global is defined; a Startwerte object
// defined after the globals of its file takes copies of them and puts exactly those back on
// every reset:
//
//     std::string Anzeigemodus = "GA";
//     char GrafikOffen = 'n';
//     Startwerte startwerte(Anzeigemodus, GrafikOffen);
#include <cstddef>
#include <functional>
#include <tuple>
#include <utility>

namespace kestrum {

using ResetFunktion = std::function<void()>;

struct ResetRegistrierung {
    explicit ResetRegistrierung(ResetFunktion f);
};

void ResetGlobalState();

template <typename... T>
class Startwerte {
public:
    explicit Startwerte(T&... globale) : ziele_(&globale...), werte_(globale...) {
        ResetRegistrierung r([this] { Wiederherstellen(); });
    }
    Startwerte(const Startwerte&) = delete;
    Startwerte& operator=(const Startwerte&) = delete;

    // The globals back to their start values (also outside a reset: the new-plan defaults).
    void Wiederherstellen() const { Zurueck(std::index_sequence_for<T...>{}); }

private:
    template <std::size_t... I>
    void Zurueck(std::index_sequence<I...>) const {
        ((*std::get<I>(ziele_) = std::get<I>(werte_)), ...);
    }
    std::tuple<T*...> ziele_;
    std::tuple<T...> werte_;
};

}  // namespace kestrum
