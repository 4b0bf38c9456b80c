#pragma once

#include "foundation/decl/misctype.h"
#include "foundation/settings/RegComp.h"
#include "foundation/text/MxFont.h"

#include <QString>
#include <QStringList>

// The settings of the help authoring: the HTML editor, how long changed files stay marked, the names of the
// editing states and the look of notes. The states' colours belong to their number and cannot be changed.
class THelpOptions : public TRegComp
{
    MX_DECLARE_CLASS()
public:
    THelpOptions(TObject* owner, const QString& section, const QString& key);

    const TPropTable& PublishedProperties() const override;
    std::unique_ptr<TRegComp> NewInstance(TObject* owner, const QString& section,
                                          const QString& key) const override;
    void Init() override;

    QString HTMLEditor() const { return FHTMLEditor; }
    void SetHTMLEditor(const QString& value);
    QStringList HTMLEditors() const { return FHTMLEditors; }
    void SetHTMLEditors(const QStringList& value) { FHTMLEditors = value; }
    Extended FileChangeMarker() const { return FFileChangeMarker; }
    void SetFileChangeMarker(Extended value);
    QStringList EditStates() const { return FEditStates; }
    void SetEditStates(const QStringList& value);
    const TMxFont& NoteFont() const { return FNoteFont; }
    void SetNoteFont(const TMxFont& value);
    TColor NoteBgColor() const { return FNoteBgColor; }
    void SetNoteBgColor(TColor value);

    // White for a number that names no state.
    static TColor StateColor(int index);

    // Nothing here; the dialog that edits the options listens to the settings object's own change.
    virtual void DoChanged() {}

private:
    // The font as the settings keep it ("Tahoma (8) [WindowText]"); a text that is no font keeps the default.
    QString NoteFontText() const;
    void SetNoteFontText(const QString& text);

    QString FHTMLEditor;
    QStringList FHTMLEditors;
    Extended FFileChangeMarker = 1;
    QStringList FEditStates;
    TMxFont FNoteFont;
    TColor FNoteBgColor = clWindow;
};

// The one options object: made and loaded from the settings on first use.
THelpOptions& HelpOptions();
// Frees it (program end); the next use makes it anew.
void DoneHelpOptions();
