#ifndef KALDER_FITSTATISTICTREEVIEW_H
#define KALDER_FITSTATISTICTREEVIEW_H

#include "FreeTextEditLink.h"

#include <QListWidget>
#include <QTextEdit>
#include <QTreeView>
#include <list>
#include <string>

class QAction;
class CLFitStatisticRepository;
class CLFitStatisticItemModel;

// Refills `list` with the names of `objects` (null entries skipped) and makes the one named
// `ThisOne` current when `UseThisOne`, else the first; answers that object, or null.
template <typename T>
T* fillNameList(QListWidget* list, const std::list<T*>& objects, const std::string& ThisOne, bool UseThisOne)
{
    T* remembered = nullptr;
    int row = -1;
    for (T* o : objects) {
        if (!o)
            continue;
        list->addItem(QString::fromStdString(o->name()));
        if (UseThisOne && row < 0 && o->name() == ThisOne) {
            row = list->count() - 1;
            remembered = o;
        }
    }
    if (list->count())
        list->setCurrentRow(row < 0 ? 0 : row);
    return remembered;
}

// The fit statistic editor: fills the form's list of statistics, shows the chosen one as rows,
// serves both context menus and keeps the notes editor and its HTML view on the shown statistic.
class CLFitStatisticTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit CLFitStatisticTreeView(QWidget* parent = nullptr);
    ~CLFitStatisticTreeView() override;

    // Refills the list; with `UseThisOne` the statistic named `ThisOne` becomes current, else the first.
    void addRepositoryStatistic(CLFitStatisticRepository* rep, std::string ThisOne, bool UseThisOne);
    CLFitStatisticRepository* repository() const;
    void setListOfFitStatisticsWidget(QListWidget* list);
    void setNotesTextEdits(QTextEdit* xNotesTextEdit, QTextEdit* xHtmlNotesTextEdit);
    void refreshEditorOptions();

Q_SIGNALS:
    void pleaseReloadStatistics();
    void repositoryChanged();
    void invalidMemo(const QString&);
    void spinboxFormatUpdated(QWidget*);

public Q_SLOTS:
    void showCustomContextMenuRequested(const QPoint& pos);
    void showCustomContextMenuRequestedForWidget(const QPoint& pos);
    void onCurrentChanged(QListWidgetItem* item);
    void onSetRowHidden(int row, const QModelIndex& parent, bool on);
    void onStatisticNameChanged(std::string PrevNa, std::string NewNa);
    void removeFitStatistic();
    void addNewFitStatistic();
    void cloneFitStatistic();
    void removeRealParameter();
    void addNewRealParameter();
    void removeIntegerParameter();
    void addNewIntegerParameter();
    void updateStatisticNotesTextEdit();

protected Q_SLOTS:
    void onStatisticNotesTextChanged();

private:
    void createActions();
    void createConnections();
    CLFitStatisticItemModel* statisticModel() const;
    // Acts only for the action's own menu, and only with the name the menu put into it.
    void removeParameter(QAction* act, void (CLFitStatisticItemModel::*remove)(std::string));
    // Fills both notes editors without storing anything.
    void showNotes(const QString& text);

    QListWidget* ListOfFitStatisticsWidget = nullptr;
    QTextEdit* NotesTextEdit = nullptr;
    QTextEdit* HtmlNotesTextEdit = nullptr;
    CLFreeTextEditLink NotesLink;
    QAction* RemoveFitStatisticAct = nullptr;
    QAction* AddNewFitStatisticAct = nullptr;
    QAction* CloneFitStatisticAct = nullptr;
    QAction* AddNewRealParameterAct = nullptr;
    QAction* RemoveRealParameterAct = nullptr;
    QAction* AddNewIntParameterAct = nullptr;
    QAction* RemoveIntParameterAct = nullptr;
};

#endif
