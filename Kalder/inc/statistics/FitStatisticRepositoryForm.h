#ifndef KALDER_FITSTATISTICREPOSITORYFORM_H
#define KALDER_FITSTATISTICREPOSITORYFORM_H

#include "ui_FitStatisticRepositoryForm.h"

#include <QMdiSubWindow>

class CLFitStatisticRepository;
class QCloseEvent;

// The window of a statistic repository opened by itself. It never reads or writes a file; the
// main window clears its change mark after a save.
class CLFitStatisticRepositoryForm : public QMdiSubWindow, public Ui::StatisticRepositoryForm {
    Q_OBJECT

public:
    CLFitStatisticRepositoryForm(QWidget* parent, const char* name, Qt::WidgetAttribute attribute);
    ~CLFitStatisticRepositoryForm() override;

    void addRepository(CLFitStatisticRepository* rep);
    // The fit statistic view's repository: the form keeps none of its own.
    CLFitStatisticRepository* repository() const;
    void refreshName();
    void checkRepository();
    bool repositoryChangedSinceTheLastSave() const { return RepositoryChangedSinceTheLastSave; }
    void setRepositoryChangedSinceTheLastSave(bool on) { RepositoryChangedSinceTheLastSave = on; }
    void reload() { addRepository(repository()); }
    void refreshEditorOptions();

Q_SIGNALS:
    void invalidMemo(const QString&);
    void spinboxFormatUpdated(QWidget*);

protected Q_SLOTS:
    void reloadRecommendedStatistics();
    void reloadRecommendedSDGs();
    void fillDefaultFitStatisticComboBox();
    void onDefaultStatisticChanged(const QString& text);
    void onRepositoryChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool RepositoryChangedSinceTheLastSave = false;
};

#endif
