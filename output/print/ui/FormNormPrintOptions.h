#pragma once

#include "app/options/FOptionsDlg.h"
#include "foundation/decl/misctype.h"
#include "foundation/text/MxFont.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QUuid>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;
class QRadioButton;
class QToolButton;
class TFormDevavuMain;
class TFrameParamList;
class TFrameSelectGraphics;
class TNormPrintOptions;
class TNumEdit;

// One page of the preview, in pixels of the paint box: left, top, right and bottom as the page's edges.
struct TPreviewPage
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool LeftHand = false;
    bool operator==(const TPreviewPage&) const = default;
};
// The pages the preview draws into a box of width x height pixels for a sheet of paperWidth x paperHeight
// (any one unit); none when either paper length is 0 or less.
std::vector<TPreviewPage> PreviewPages(int width, int height, Extended paperWidth, Extended paperHeight,
                                       bool facing);

// The print options dialog: the pages of a calculation window's print layout over a working copy of the
// options. The pages "Abschnitte" and "Grafiken und Tabellen" are shown only with the module specials.
class TFormNormPrintOptions : public TFormOptionsDlg
{
    Q_OBJECT
public:
    explicit TFormNormPrintOptions(QWidget* owner = nullptr);
    ~TFormNormPrintOptions() override;

    void SetOptions(const TNormPrintOptions& options);
    // The working copy after every control is collected into it.
    TNormPrintOptions& GetOptions();
    // The options as the dialog, opened for the window and the calculation and closed with OK untouched,
    // would give them back: charts refreshed, the window's sections merged, values no control holds as the
    // controls return them. No dialog is built.
    static void MergeUnchanged(TNormPrintOptions& options, TFormDevavuMain* window, const QUuid& guid);
    void ApplyOptions();

    void SetWantApply(bool value);
    void SetWantModuleSpecials(bool value);
    void SetMxForm(TFormDevavuMain* form);
    void SetCalculationGUID(const QUuid& guid) { FCalculationGUID = guid; }
    Extended PaperWidth() const { return FWidth; }
    Extended PaperHeight() const { return FHeight; }

    // What opens the font and colour dialogs: true and the choice when the user accepts.
    std::function<bool(QFont& font)> ChooseFont;
    std::function<bool(QColor& color)> ChooseColor;
    // Apply pressed; the dialog stays open.
    std::function<void()> OnApply;

    // The pages in their order.
    enum TPage : int
    {
        tpContents,
        tpGraphics,
        tpSections,
        tpMargins,
        tpPaper,
        tpLayout,
        tpHeadFoot,
        tpCount
    };
    QWidget* Page(TPage page) const { return FPages[page]; }

    void ButtonStandardClick();
    // Row 0, 1 or 2 of the header (head) or footer designs.
    void EditScheme(int row, bool head);
    void EditFont(int which);
    void EditFillColor(bool notes);

    // The controls, by the names the options know them by.
    QCheckBox *CheckBoxCalculation = nullptr, *CheckBoxPrintEmpty = nullptr, *CheckBoxPrintSymbols = nullptr,
              *CheckBoxAddData = nullptr, *CheckBoxMessages = nullptr, *CheckBoxLegend = nullptr,
              *CheckBoxNotes = nullptr, *CheckBoxWantNoteFrame = nullptr, *CheckBoxComments = nullptr,
              *CheckBoxWantCommentFrame = nullptr, *CheckBoxGraphics = nullptr, *CheckBoxTables = nullptr,
              *CheckBoxOppositePages = nullptr, *CheckBoxHeadFoot = nullptr, *CheckBoxHeadFoot1 = nullptr,
              *CheckBoxHeadFoot2 = nullptr, *CheckBoxAutoHeight = nullptr;
    std::array<QRadioButton*, 3> RadioAddDataPos{};
    QListWidget *CheckListBoxMessageClasses = nullptr, *CheckListBoxNotesPos = nullptr,
                *CheckListBoxCommentsPos = nullptr;
    TFrameSelectGraphics* FrameSelectGraphics = nullptr;
    TFrameParamList* FrameParamList = nullptr;
    QPushButton *ButtonNoteFrameFillColor = nullptr, *ButtonCommentFrameFillColor = nullptr;
    QFrame *ShapeNoteFrameFillColor = nullptr, *ShapeCommentFrameFillColor = nullptr;
    TNumEdit *EditTop = nullptr, *EditBottom = nullptr, *EditLeft = nullptr, *EditRight = nullptr;
    QLabel *LabelLeft = nullptr, *LabelRight = nullptr;
    std::array<QRadioButton*, 4> RadioPages{}; // all, even, odd, "Seiten:"
    QLineEdit* EditPages = nullptr;
    QFrame *PaintBoxMargins = nullptr, *PaintBoxPaper = nullptr;
    QComboBox* ComboBoxPageFormat = nullptr;
    TNumEdit *EditWidth = nullptr, *EditHeight = nullptr;
    QRadioButton *RadioUpright = nullptr, *RadioHorizontal = nullptr;
    QLabel* ImageOrientation = nullptr;
    std::array<QLabel*, 6> PanelFonts{};
    std::array<QPushButton*, 6> ButtonFonts{};
    // Rows 0 to 2, header then footer.
    std::array<QLineEdit*, 3> EditHeadScheme{}, EditFootScheme{};
    std::array<QPushButton*, 3> ButtonHead{}, ButtonFoot{};
    std::array<TNumEdit*, 3> EditHeadHeight{}, EditFootHeight{};
    QPushButton *ButtonStandard = nullptr, *ButtonApply = nullptr;

    // The enable rules of the header and footer page and of the contents page.
    void RefreshHeadFootEnabled();
    void CheckBoxCalculationClick();
    void PaintPreview(QWidget& box, QPainter& canvas);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildContentsPage();
    void BuildGraphicsPage();
    void BuildSectionsPage();
    void BuildMarginsPage();
    void BuildPaperPage();
    void BuildLayoutPage();
    void BuildHeadFootPage();
    void FillPageFormats();
    void SelectPageFormat(const QString& name);
    void PageFormatChange();
    void PageSizeEdited();
    void OrientationChange();
    void FillSizeEdits();
    void OppositePagesClick();
    void RefreshPageRange();
    void RepaintPreviews();
    void ShowFonts();
    void ShowSchemes();
    void ShowColors();
    void FillSections();
    void CollectSections();
    void FillCharts();

    std::unique_ptr<TNormPrintOptions> FOptions;
    Extended FWidth = 0;
    Extended FHeight = 0;
    bool WantRefresh = true;
    bool FLoading = true;
    bool FWantApply = true;
    bool FWantModuleSpecials = false;
    QPointer<TFormDevavuMain> FMxForm;
    QUuid FCalculationGUID;
    std::array<TMxFont, 6> FFonts;
    std::array<QWidget*, tpCount> FPages{};
};
