#pragma once
// Every module that owns globals registers how to put them back to their start values;
// tests call ResetGlobalState() so that one test cannot leak state into the next.
namespace kestrum {

using ResetFunktion = void (*)();

struct ResetRegistrierung {
    explicit ResetRegistrierung(ResetFunktion f);
};

void ResetGlobalState();

}  // namespace kestrum
