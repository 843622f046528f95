#pragma once
// The commands of the survey window that make reports: the word-processor report through the
// report template, the spreadsheet report, and the blank data forms. Each reads the window's
// survey and the settings and hands its document to the document output.
#include "survey/Planung.h"

namespace kestrum {

class TAnthro_f;

// The template filled with the survey's figures, in the word processor (or the built-in
// rich-text window). Without the template: the message that it is missing, nothing else.
void ZeigeWortbericht(TAnthro_f& fenster);
// The fixed analysis script as a table for the spreadsheet; the window caption shows the step.
void ZeigeTabellenbericht(TAnthro_f& fenster);
// A blank data form as it stands; the message that it is missing when it is not there.
void ZeigeDatenformular(Datenformular formular);

}  // namespace kestrum
