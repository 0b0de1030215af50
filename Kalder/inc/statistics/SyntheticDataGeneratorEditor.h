#ifndef KALDER_SYNTHETICDATAGENERATOREDITOR_H
#define KALDER_SYNTHETICDATAGENERATOREDITOR_H

#include "ErrorWarning.h"
#include "FreeTextEditLink.h"

#include "MatrixTableItemDelegate.h"

#include <QModelIndex>
#include <QStandardItemModel>
#include <QTreeView>
#include <string>

class QAction;
class QListWidget;
class QListWidgetItem;
class QTextEdit;
class CLFitStatisticRepository;
class CLSyntheticDataGenerator;

// One synthetic data generator as three rows: name, function name and help prefix.
class CLSyntheticDataGeneratorItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit CLSyntheticDataGeneratorItemModel(QObject* parent = nullptr);
    CLSyntheticDataGeneratorItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLSyntheticDataGeneratorItemModel() override;

    CLSyntheticDataGenerator* generator() const { return Generator; }
    CLFitStatisticRepository* repository() const { return StRepository; }
    // Rebuilds the rows; a null generator shows the repository's first.
    void addRepositoryGenerator(CLFitStatisticRepository* rep, CLSyntheticDataGenerator* xsda);
    // The new generator's name, or "" when none was added.
    std::string addNewSyntheticDataGenerator();
    std::string cloneSyntheticDataGenerator(std::string ThisOne);
    OrvaneNamespace::EnErrorWarning removeSyntheticDataGenerator(std::string thisone);
    void setName(std::string toThis);
    void setFunctionName(std::string ToThis);
    void setHelpPrefix(std::string toThis);

    QModelIndex NameStIndex;
    QModelIndex GenFuncNameIndex;
    QModelIndex HelpPrefixIndex;

Q_SIGNALS:
    void pleaseSetRowHidden(int, const QModelIndex&, bool);
    void pleaseExpand(const QModelIndex&);
    void syntheticDataGeneratorNameChanged(std::string, std::string);
    void repositoryChanged();

protected:
    QModelIndex buddy(const QModelIndex& index) const override;

private:
    bool bound() const { return StRepository && Generator; }
    // Adds a new generator under the first free name of `stem`; "" when the repository refused it.
    std::string addGenerator(const std::string& stem, const CLSyntheticDataGenerator* source);

    CLFitStatisticRepository* StRepository = nullptr;
    CLSyntheticDataGenerator* Generator = nullptr;
};

// Line editors for the three rows; the function name and help prefix are validated.
class CLSyntheticDataGeneratorItemDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    explicit CLSyntheticDataGeneratorItemDelegate(QObject* parent = nullptr);


    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// The generator editor: fills the form's list of generators, serves its context menu and keeps
// the notes editor and its HTML view on the shown generator.
class CLSyntheticDataGeneratorTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit CLSyntheticDataGeneratorTreeView(QWidget* parent = nullptr);
    ~CLSyntheticDataGeneratorTreeView() override;

    void addRepositoryGenerator(CLFitStatisticRepository* rep, std::string ThisOne, bool UseThisOne);
    CLFitStatisticRepository* repository() const;
    void setListOfSyntheticDataGeneratorsWidget(QListWidget* list);
    void setNotesTextEdits(QTextEdit* xNotesTextEdit, QTextEdit* xHtmlNotesTextEdit);
    void updateGeneratorNotesTextEdit();

Q_SIGNALS:
    void pleaseReloadSyntheticDataGenerators();
    void repositoryChanged();

public Q_SLOTS:
    void showCustomContextMenuRequestedForWidget(const QPoint& pos);
    void onCurrentChanged(QListWidgetItem* item);
    void onSetRowHidden(int row, const QModelIndex& parent, bool on);
    void onSyntheticDataGeneratorNameChanged(std::string PrevNa, std::string NewNa);
    void removeSyntheticDataGenerator();
    void addSyntheticDataGenerator();
    void cloneSyntheticDataGenerator();

protected Q_SLOTS:
    void onGeneratorNotesTextChanged();

private:
    void createActions();
    void createConnections();
    CLSyntheticDataGeneratorItemModel* generatorModel() const;
    void showNotes(const QString& text);

    QListWidget* ListOfSyntheticDataGeneratorsWidget = nullptr;
    QTextEdit* NotesTextEdit = nullptr;
    QTextEdit* HtmlNotesTextEdit = nullptr;
    CLFreeTextEditLink NotesLink;
    QAction* RemoveSyntheticDataGeneratorAct = nullptr;
    QAction* AddSyntheticDataGeneratorAct = nullptr;
    QAction* CloneSyntheticDataGeneratorAct = nullptr;
};

#endif
