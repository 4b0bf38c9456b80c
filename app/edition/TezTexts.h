#pragma once

// The edition maker's own value tables: trim types, constructions and modes of operation of its segmented
// ball valves. The tables hold the program's texts (English); a reader that shows them translates them.

#include <QStringList>

const QStringList& TezTrimTypeTexts();
const QStringList& TezConstructionTexts();
const QStringList& TezOperationModeTexts();

// A table through the translation dictionary, in the current language.
QStringList TranslatedTezTexts(const QStringList& texts);
