#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class THelpProject;
class THelpTopic;

// The nodes of the authoring window's three node trees: what each node stands for, the topic file it has,
// and the column layout of each tree (tree tag 1 controls, 2 messages, 3 free help).

enum TEHlpTreeDataKind { htdkCtrl, htdkMsg, htdkFree, htdkNoId, htdkNoHelp };

enum TEColKind
{
    ckTitel, ckHtmlTitle, ckHtmlFileName, ckGeneral, ckTOC, ckExt, ckCtrlKind, ckContextId, ckCtrlName,
    ckFileStatus, ckCtrlStatus, ckDefSwitches, ckItemName
};
constexpr int ColKindCount = ckItemName + 1;

enum TEFileNameKind { fnkFileName, fnkFullPath, fnkRelPath, fnkFNFullPath, fnkFNRelPath };

// The column of a kind in a tree, -1 when the tree has none; the kind of a column (ckTitel for none).
int ColIndexOfKind(int treeTag, TEColKind kind);
TEColKind ColKindOfIndex(int treeTag, int column);
int ColumnCountOfTree(int treeTag);
QString ColumnHeader(int treeTag, TEColKind kind);
QString ColumnHint(TEColKind kind);

// The node colours.
inline const QColor clNodeWhite{255, 255, 255};
inline const QColor clNodeLightYellow{255, 255, 223};
inline const QColor clNodeLightGreen{223, 255, 223};
inline const QColor clNodeLightRed{241, 163, 163};

// The key of a control node ("Edit1.-1..-1") and of a message node ("_message_12").
QString CtrlNodeKey(const QString& controlName, int switchIndex, const QString& depSwitch, int depSwitchIndex);
QString MsgNodeKey(int messageNumber);

struct TCtrlData
{
    TCtrlData();
    ~TCtrlData();
    TCtrlData(const TCtrlData&) = delete;
    TCtrlData& operator=(const TCtrlData&) = delete;

    TEHlpTreeDataKind DataKind = htdkCtrl;
    QString Ident;
    QString Caption;
    QPointer<QWidget> WinControl;
    int SwitchIndex = -1;
    QString DepSwitch;
    int DepSwitchIndex = -1;
    QString FileTitle;
    QString FileName;
    bool FileExists = false;
    QString SubDir;
    bool IsTopic = false;
    QColor BgColorControl = clNodeWhite;
    QColor BgColorFile = clNodeWhite;
    int ImageIndex = -1;
    bool Changed = false;
    // Modification time of the topic file as a day count from 30.12.1899, 0 when the file is not found.
    double FileChanged = 0;
    std::unique_ptr<THelpTopic> HelpTopic;
    int HelpContext = 0;
};

// Copies the record; the target gets a topic of its own, made for the source topic's project.
void CopyCtrlData(const TCtrlData& source, TCtrlData& target);

// One node tree: nodes own their records and their children. The walk in tree order (depth first, a parent
// before its children) is what the window's operations use.
class THelpNodeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    struct TNode
    {
        TCtrlData Data;
        TNode* Parent = nullptr;
        std::vector<std::unique_ptr<TNode>> Children;
    };

    THelpNodeModel(int treeTag, QObject* parent = nullptr);
    ~THelpNodeModel() override;

    int Tag() const { return FTag; }
    void Clear();
    // A new last child of the parent (null: a top node).
    TNode* AddNode(TNode* parent);
    // A new child at a position among the parent's children.
    TNode* InsertNode(TNode* parent, int position);
    void DeleteNode(TNode* node);

    TNode* First() const;
    TNode* Next(const TNode* node) const;
    static TNode* Parent(const TNode* node) { return node ? node->Parent : nullptr; }
    int ChildCount(const TNode* node) const;
    TNode* Child(const TNode* node, int index) const;
    int NodeCount() const;

    QModelIndex IndexOf(const TNode* node, int column = 0) const;
    static TNode* NodeOf(const QModelIndex& index);
    // Tells the views that the node's record changed.
    void NodeChanged(const TNode* node);

    // From the start node on (null: the first), the primary node of the control (no dependent switch), by
    // the control itself or by its object name (case-sensitive).
    TNode* FindControl(const QWidget* control, const TNode* start = nullptr) const;
    TNode* FindControlByName(const QString& name, const TNode* start = nullptr) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const std::vector<std::unique_ptr<TNode>>& ChildrenOf(const TNode* node) const;
    int RowOf(const TNode* node) const;

    int FTag;
    std::vector<std::unique_ptr<TNode>> FTop;
};
