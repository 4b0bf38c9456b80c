#pragma once

#include "app/calcwindow/ParamInfos.h"

class QTextBrowser;
class QWidget;
class TCalcItem;

// What the page shows of a calc item.
TParamInfoItem DescribeCalcItem(const TCalcItem& item);
// What is known about a control: its calc item and document, and the calculation window it lies in (whose
// current document then counts).
TParamInfoTarget TargetOfControl(QWidget* control);
TParamInfoTarget TargetOfCalcItem(TCalcItem* item);

// Fills the template into the browser for a control. A file name loads the cache from that file (a name
// without a folder lies in the program folder; a missing file empties the cache); an empty name uses the
// cache as it is. Without a control or a template the browser keeps its page.
void FillInfos(QWidget* control, QTextBrowser& browser, const QString& fileName, QString& templateCache);
