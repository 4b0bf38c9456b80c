#pragma once

#include "calc/items/CalcItem.h"
#include "calc/items/CalcParameter.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The parameter-information page: an HTML template with sections between "<!-- N Begin -->" and
// "<!-- N End -->" and placeholders in braces, filled from what is known about a field, its calc item and
// the calculation document. This layer works on plain descriptions; the window layer reads them from the
// controls and the document.

enum TEParamInfo
{
    piParamName,
    piParamShortCaption,
    piParamCaption,
    piParamDisplayCaption,
    piParamText,
    piParamDisplayText,
    piParamMessage,
    piParamNote,
    piParamComment,
    piControlName,
    piControlType,
    piHelpFileName,
    piParamUnit,
    piParamState
};
QString ParamInfoIdent(TEParamInfo info);
// Untranslated.
QString ParamInfoCaption(TEParamInfo info);

// What the page needs of a calc item.
struct TParamInfoItem
{
    QString Name;
    QString ShortCaption;
    QString Caption;
    QString Text;
    QString DisplayText;
    bool IsParameter = false;
    QString UnitName;
    QString CalcMessage;
    QString Note;
    QString Comment;
    tDisplayState DisplayState = dsNormal;
    tInputState InputState = isUser;
    tValueState ValueState = vsNormal;
    bool Overruled = false;
    bool Used = true;
    bool Utilized = true;
};

// What is known about the target of the page.
struct TParamInfoTarget
{
    std::optional<TParamInfoItem> Item;
    bool HasDocument = false;
    // The document's item of a name (letter case ignored), or none.
    std::function<std::optional<TParamInfoItem>(const QString& name)> ItemByName;
    bool InWindow = false;
    QString FileName;
};

// Template constructs.
void KeepSection(QString& text, const QString& name);
void DeleteSection(QString& text, const QString& name);
void FillPlaceholder(QString& text, const QString& placeholder, const QString& value);
// A value as it goes into the page: "&", "<" and ">" escaped (the Greek tokens spared), characters above 127
// as references, the Greek tokens as Symbol spans, trailing carriage returns dropped, the others as "<br>".
QString ConvertInfoValue(const QString& value);

// The state words of an item, translated, joined by ", ".
QString ParamStateText(const TParamInfoItem& item);
// The message without lines repeated (letter case ignored), as a text list.
QString BuildCorrectCalcMessage(const QString& message);
QString ParamDisplayCaption(const TParamInfoItem& item);

// The filled page; the template itself when it is empty.
QString FillInfoTemplate(const QString& templ, const TParamInfoTarget& target, const QDate& today);

// The template file to use: a name without a folder lies in the program folder.
QString InfoTemplatePath(const QString& fileName, const QString& programFolder);
// The first existing template in the folder for a document extension and language code; empty when none.
QString FindInfoTemplate(const QString& folder, const QString& extension, const QString& languageCode);

// The find-parameter list over plain entries.
enum TEParamListKind
{
    plkName,
    plkCaption,
    plkCaptionName
};
struct TParamListEntry
{
    QString Name;
    QString Caption;
    QString Headline;
};
struct TParamListLine
{
    QString Text;
    int Entry = -1;
};
QList<TParamListLine> ParamListLines(const QList<TParamListEntry>& entries, const QString& filter,
                                     TEParamListKind kind, bool sort, const QString& separator);
