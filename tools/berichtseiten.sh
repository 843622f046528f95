#!/bin/bash
# The plan report and the counselling letter's plan part for plans of every length from 1 to 40
# foods, under the default and the longest nutrient list, laid out by the office suite: no page
# may hold analysis rows without their heads, nor heads without a row. Runs the test that does
# this for two lengths over the whole range (needs soffice and pdftotext; takes some minutes).
#   bash tools/berichtseiten.sh [build folder] [lengths, e.g. 1-40 or 3,9]
# With KESTRUM_SEITEN_ORDNER set to a folder, the PDFs are kept there to look at.
set -e
build="${1:-$(dirname "$0")/../build}"
export KESTRUM_PLANLAENGEN="${2:-1-40}" QT_QPA_PLATFORM=offscreen
exec "$build/tests/test_plan" --gtest_filter='Berichtseiten.*OfficeSuite*'
