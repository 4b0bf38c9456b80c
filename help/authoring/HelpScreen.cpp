/*
 * Converts the settings' colours and fonts to their Qt forms and back, and gives the authoring
 * window its small services for page files and dialogs. The functions keep no state between calls.
 * A colour is one number with red in the lowest byte, or a system colour that is resolved against
 * the application's palette at the moment of the call. File times and the present time are both
 * day counts, so callers can compare them directly.
 */
#include "help/authoring/HelpScreen.h"

#include "foundation/process/AtomicSave.h"
#include "foundation/stream/LumBinaryAttribute.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/project/UHelpOptions.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QApplication>
#include <QDialog>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QPushButton>
#include <QTextBrowser>

QColor ScreenColor(TColor color)
{
    const auto c = static_cast<quint32>(color);
    // Any bit in the top byte marks a system colour. One without a case below gets the window text
    // colour.
    if (c & 0xFF000000u) {
        const QPalette palette = QApplication::palette();
        switch (color) {
        case clWindow: return palette.color(QPalette::Base);
        case clBtnFace: return palette.color(QPalette::Button);
        case clWindowText: return palette.color(QPalette::Text);
        case clHighlight: return palette.color(QPalette::Highlight);
        case clHighlightText: return palette.color(QPalette::HighlightedText);
        case clInfoBk: return palette.color(QPalette::ToolTipBase);
        default: return palette.color(QPalette::WindowText);
        }
    }
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// Alpha is dropped and the top byte stays 0, so the result is a fixed colour: a system colour sent
// through ScreenColor and back no longer follows the palette.
TColor ColorOfScreen(const QColor& color)
{
    return static_cast<TColor>(static_cast<quint32>(color.red()) | (static_cast<quint32>(color.green()) << 8) |
                               (static_cast<quint32>(color.blue()) << 16));
}

QFont ScreenFont(const TMxFont& font)
{
    QFont f(font.Name);
    // Qt wants a size above 0, while the stored one may be negative or 0: -9 becomes 9, 0 becomes
    // 1.
    f.setPointSize(qMax(1, qAbs(font.Size)));
    f.setBold(font.HasStyle(fsBold));
    f.setItalic(font.HasStyle(fsItalic));
    f.setUnderline(font.HasStyle(fsUnderline));
    f.setStrikeOut(font.HasStyle(fsStrikeOut));
    return f;
}

TMxFont FontOfScreen(const QFont& font, TColor color)
{
    TMxFont f;
    f.Name = font.family();
    // Qt reports -1 for a font whose size was set in pixels; 8 is used then.
    f.Size = font.pointSize() > 0 ? font.pointSize() : 8;
    f.Color = color;
    f.Style = static_cast<TFontStyles>((font.bold() ? FontStyleBit(fsBold) : 0) | (font.italic() ? FontStyleBit(fsItalic) : 0) |
                                       (font.underline() ? FontStyleBit(fsUnderline) : 0) |
                                       (font.strikeOut() ? FontStyleBit(fsStrikeOut) : 0));
    return f;
}

double HelpFileDays(const QString& path)
{
    const QString file = path.isEmpty() ? QString() : ResolveHelpFile(path);
    return file.isEmpty() ? 0 : LumQDateTimeToDateTime(QFileInfo(file).lastModified());
}

double HelpNowDays() { return LumQDateTimeToDateTime(QDateTime::currentDateTime()); }

bool CopyFileOver(const QString& source, const QString& target, QString& error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return false;
    }
    // The source is opened first, so one that cannot be opened leaves the target untouched.
    return WriteFileAtomically(target, in.readAll(), error);
}

QColor HelpStateColor(int state) { return ScreenColor(THelpOptions::StateColor(state)); }

void ShowHelpPage(QTextBrowser* browser, const QString& file)
{
    QString text;
    if (file.isEmpty() || !ReadHelpText(file, text)) {
        browser->clear();
        return;
    }
    // Must precede setHtml, so that relative picture names are found when the page is laid out.
    browser->setSearchPaths({QFileInfo(file).path()});
    browser->setHtml(text);
}

QString HelpFileInLanguage(const QString& file, int language)
{
    const QString current = HlpInfos().HlpSourceDir(-1);
    // A path outside the current source folder comes back unchanged. The comparison is
    // case-sensitive.
    if (file.isEmpty() || !file.startsWith(current)) return file;
    // If the current folder were "a/" and the other language's "b/", "a/x/y.htm" would become
    // "b/x/y.htm".
    return HlpInfos().HlpSourceDir(language) + file.mid(current.size());
}

QDialogButtonBox* OkCancelButtons(QDialog& dialog)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Translate("Abbrechen"), QDialogButtonBox::RejectRole);
    // The dialog closes with the mr values instead of Qt's codes. Escape normally ends a dialog
    // with Qt's 0, so callers should test for mrOk, not for mrCancel.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog] { dialog.done(mrOk); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, [&dialog] { dialog.done(mrCancel); });
    return buttons;
}
